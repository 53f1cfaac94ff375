/*
 * Turns a request path into an asset key and picks the embedded file that answers it.
 * asset_key_of_path decodes the path with percent_decoded and splits it into parts, and
 * resolve_request then tries four keys in order against the table. Each find unpacks a fresh copy
 * of its file. content_type_of matches the key's ending against a fixed list through
 * ends_with_ascii_ci, ignoring ASCII case. is_page is derived from that type, so the two never
 * disagree about what is HTML.
 */
#include "zandrelo/assets/asset_request.hpp"

#include <array>
#include <utility>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::assets {
namespace {

// Gives the value of one hex digit in either case, or -1, which makes the caller keep the "%" as
// written.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the "%". In "/a%2" the "%" sits at 2 of 4, and 2 + 2 is not below
    // 4, so "%2" is copied raw.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  // Bytes are decoded first and validated after, so escapes that together spell one multibyte
  // character still join. An ill-formed run becomes U+FFFD.
  return utf8::to_valid_lossy(out);
}

bool ends_with_ascii_ci(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::string_view tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string asset_key_of_path(std::string_view request_path) {
  std::string_view path = request_path;
  if (path.ends_with('/')) path.remove_suffix(1);
  std::string decoded = percent_decoded(path);
  if (decoded.empty()) decoded = "index.html";
  std::string key;
  std::size_t start = 0;
  // The <= lets the part that ends the text be taken. For "a/b.js" the parts end at 1 and 6; start
  // then passes 6 and the loop stops. Adjacent separators give end == start and add nothing.
  while (start <= decoded.size()) {
    std::size_t end = decoded.find_first_of("/\\", start);
    if (end == std::string::npos) end = decoded.size();
    if (end > start) {
      key.push_back('/');
      key.append(decoded, start, end - start);
    }
    start = end + 1;
  }
  // A path of separators only names no part; it is the bare origin again.
  return key.empty() ? std::string("/index.html") : key;
}

// Each candidate that is present costs a full decompression. The first hit comes back with its own
// key, so the caller picks the content type and policy by the file actually served.
std::optional<ResolvedAsset> resolve_request(const EmbeddedAssetTable& table, std::string_view request_path) {
  const std::string key = asset_key_of_path(request_path);
  const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html", "/index.html"};
  for (const std::string& candidate : candidates) {
    if (auto bytes = table.find(candidate)) return ResolvedAsset{candidate, std::move(*bytes)};
  }
  return std::nullopt;
}

std::string_view content_type_of(std::string_view key) {
  struct Type {
    std::string_view extension;
    std::string_view content_type;
  };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".wasm", "application/wasm"},
  };
  // The first match in table order wins. Only the key's letters are folded, so every extension
  // here must stay lowercase to match.
  for (const Type& type : kTypes) {
    if (ends_with_ascii_ci(key, type.extension)) return type.content_type;
  }
  return "application/octet-stream";
}

// By the content type, so that whatever is served as HTML gets the policy.
bool is_page(std::string_view key) { return content_type_of(key).starts_with("text/html"); }

}  // namespace zandrelo::assets
