// zandrelo/assets/asset_request.hpp — which embedded file answers a request
// path, and with which content type.
//
// The path (percent-escaped as it came, without query or fragment):
//   1. loses one trailing "/", then its percent-escapes are decoded as UTF-8
//      (an ill-formed sequence becomes U+FFFD; a "%" not followed by two hex
//      digits stays as it is);
//   2. empty, it becomes "index.html"; otherwise its leading "/" goes;
//   3. its parts ("/" and "\" both separate; empty parts are dropped) are
//      joined with "/" behind a "/": the asset key.
// Then the first of key, key + ".html", key + "/index.html", "/index.html"
// that the table gives bytes for answers. So a route of the single-page
// interface ("/documenti") is answered with the page, and so is a name that
// differs from a file's only in case. No path ever reaches the disk.
//
//   auto asset = resolve_request(table, "/assets/index-AbC.js");
//   // asset->key == "/assets/index-AbC.js", asset->bytes the unpacked file
//   content_type_of(asset->key);  // "text/javascript; charset=utf-8"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/assets/asset_table.hpp"

namespace zandrelo::assets {

struct ResolvedAsset {
  std::string key;  // the asset key that answered
  std::vector<std::uint8_t> bytes;
};

// Steps 1 to 3: the asset key a request path names.
[[nodiscard]] std::string asset_key_of_path(std::string_view request_path);

// Step 4: nothing only when not even "/index.html" is in the table.
[[nodiscard]] std::optional<ResolvedAsset> resolve_request(const EmbeddedAssetTable& table,
                                                           std::string_view request_path);

// By the key's extension; "application/octet-stream" when unknown. Texts
// carry "; charset=utf-8". Answers are sent with "nosniff", so the type is
// what the web view goes by.
[[nodiscard]] std::string_view content_type_of(std::string_view key);

// Whether the key names a page (".html" in any case, served as HTML), which
// gets the security policy.
[[nodiscard]] bool is_page(std::string_view key);

}  // namespace zandrelo::assets
