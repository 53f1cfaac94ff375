// Which file answers a request path, against the fixture table.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/assets/asset_request.hpp"

namespace zandrelo::assets {
// Declared here so the cases resolve against the fixture table, whose files are known, rather than
// against the front end this build embeds.
const EmbeddedAssetTable& fixture_assets();
}

namespace {

using namespace zandrelo;

// name becomes the test's suffix through the generator that ends the instantiation; answered_by is
// the key expected to win.
struct RequestCase {
  std::string_view name;
  std::string_view path;
  std::string_view answered_by;
};

class Request : public ::testing::TestWithParam<RequestCase> {};

// Besides checking the winning key, the test requires the bytes to equal a direct find of that
// key, so resolve_request hands back that same unpacked file.
TEST_P(Request, IsAnsweredByTheRightFile) {
  const auto asset = assets::resolve_request(assets::fixture_assets(), GetParam().path);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->key, GetParam().answered_by);
  EXPECT_EQ(asset->bytes, *assets::fixture_assets().find(asset->key));
}

// "/guida//" loses one slash and keeps the part "guida"; "/guida" misses, so "/guida.html"
// answers. "/sub/../index.html" keeps ".." as a plain part, matches none of the first three
// candidates and falls back to the page. "/%ZZ" keeps its escape and falls back too. An escaped
// slash or backslash is decoded before splitting, so it separates parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, Request,
    ::testing::Values(
        RequestCase{"bare_origin", "", "/index.html"},
        RequestCase{"root", "/", "/index.html"},
        RequestCase{"page", "/index.html", "/index.html"},
        RequestCase{"file", "/assets/app-X1.js", "/assets/app-X1.js"},
        RequestCase{"trailing_slash_dropped_once", "/assets/app-X1.js/", "/assets/app-X1.js"},
        RequestCase{"two_trailing_slashes", "/guida//", "/guida.html"},
        RequestCase{"html_added", "/guida", "/guida.html"},
        RequestCase{"folder_page", "/sub", "/sub/index.html"},
        RequestCase{"folder_page_with_slash", "/sub/", "/sub/index.html"},
        RequestCase{"nested_html_added", "/sub/nested/page", "/sub/nested/page.html"},
        RequestCase{"route_of_the_interface", "/documenti", "/index.html"},
        RequestCase{"case_changed_bundle", "/assets/App-X1.js", "/index.html"},
        RequestCase{"percent_escapes", "/caff%C3%A8%20e%20t%C3%A8.txt", "/caff\xC3\xA8 e t\xC3\xA8.txt"},
        RequestCase{"lower_case_escapes", "/caff%c3%a8%20e t%c3%a8.txt", "/caff\xC3\xA8 e t\xC3\xA8.txt"},
        RequestCase{"escaped_apostrophe", "/l%27apostrofo.txt", "/l'apostrofo.txt"},
        RequestCase{"escaped_slash", "/assets%2Fapp-X1.js", "/assets/app-X1.js"},
        RequestCase{"backslash_separates", "/assets\\app-X1.js", "/assets/app-X1.js"},
        RequestCase{"escaped_backslash", "/deep%5Ca%5Cb%5Clogo.svg", "/deep/a/b/logo.svg"},
        RequestCase{"empty_parts_dropped", "//assets///app-X1.js", "/assets/app-X1.js"},
        RequestCase{"parent_steps_name_no_file", "/sub/../index.html", "/index.html"},
        RequestCase{"bad_escape_kept", "/%ZZ", "/index.html"},
        RequestCase{"invalid_utf8_escape", "/%FF", "/index.html"},
        RequestCase{"empty_file", "/vuoto.txt", "/vuoto.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
  std::string_view name;
  std::string_view path;
  std::string_view key;
};

// Tests the key alone, with no table, so it shows keys that resolution might still replace.
// Examples are a NUL byte kept from "%00", which is why that expectation is a sized string_view,
// and a lone "%".
TEST(AssetKey, IsFormedByTheRules) {
  const KeyCase cases[] = {
      {"empty", "", "/index.html"},
      {"slash", "/", "/index.html"},
      {"separators_only", "///", "/index.html"},
      {"plain", "/a/b.js", "/a/b.js"},
      {"no_leading_slash", "a/b.js", "/a/b.js"},
      {"ill_formed_becomes_replacement", "/%E2%82%41", "/\xEF\xBF\xBD" "A"},
      {"raw_ill_formed_byte", "/\xFF", "/\xEF\xBF\xBD"},
      {"short_escape_kept", "/a%2", "/a%2"},
      {"lone_percent", "/%", "/%"},
      {"escaped_nul", "/a%00b", std::string_view("/a\0b", 4)},
  };
  // The case name is streamed so that a failure says which case broke.
  for (const auto& c : cases) EXPECT_EQ(assets::asset_key_of_path(c.path), c.key) << c.name;
}

// Only the final extension counts: ".gz" is not listed, so the tar archive gets the fallback type,
// while uppercase "TXT" still matches.
TEST(ContentType, FollowsTheExtension) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-AbC.js", "text/javascript; charset=utf-8"},
      {"/assets/index-AbC.css", "text/css; charset=utf-8"},
      {"/favicon.svg", "image/svg+xml"},
      {"/assets/inter-latin-400-normal-X.woff2", "font/woff2"},
      {"/assets/inter-latin-400-normal-X.woff", "font/woff"},
      {"/logo.png", "image/png"},
      {"/LEGGIMI.TXT", "text/plain; charset=utf-8"},
      {"/senza-estensione", "application/octet-stream"},
      {"/archivio.tar.gz", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(assets::content_type_of(key), type) << key;
}

// A page key must end in ".html": "/html" has no dot and is not a page.
TEST(ContentType, WhateverIsServedAsHtmlIsAPage) {
  EXPECT_TRUE(assets::is_page("/index.html"));
  EXPECT_TRUE(assets::is_page("/GUIDA.HTML"));
  EXPECT_FALSE(assets::is_page("/assets/index.js"));
  EXPECT_FALSE(assets::is_page("/html"));
}

}  // namespace
