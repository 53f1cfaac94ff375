// The compiled-in configuration: the security policy's directives and their
// order, the hashes it takes, the window and the product.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/shell/configuration.hpp"

namespace zandrelo::assets {
// The table of embedded assets that the context and page-policy tests read.
const EmbeddedAssetTable& fixture_assets();
}

namespace {

using namespace zandrelo;
using assets::PolicyHash;
using assets::PolicyHashKind;

// Checks the joined text and, separately, that kSecurityPolicy holds exactly ten directives in
// this order.
TEST(SecurityPolicy, IsTheTenDirectivesInOrder) {
  EXPECT_EQ(shell::security_policy(),
            "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
            "font-src 'self' data:; connect-src 'self'; object-src 'none'; base-uri 'self'; form-action 'none'; "
            "frame-ancestors 'none'");
  const char* order[] = {"default-src", "script-src", "style-src",   "img-src",     "font-src",
                         "connect-src", "object-src", "base-uri", "form-action", "frame-ancestors"};
  ASSERT_EQ(shell::kSecurityPolicy.size(), std::size(order));
  for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(shell::kSecurityPolicy[i].name, order[i]);
}

// Hashes are appended after the directive's fixed sources in input order. Script hashes (AAAA,
// then CCCC) go to script-src and the style hash goes to style-src after 'unsafe-inline'. Every
// other directive stays as in the base policy.
TEST(SecurityPolicy, HashesJoinTheirOwnDirectiveOnly) {
  const PolicyHash hashes[] = {
      {PolicyHashKind::Script, "'sha256-AAAA'"},
      {PolicyHashKind::Style, "'sha256-BBBB'"},
      {PolicyHashKind::Script, "'sha256-CCCC'"},
  };
  EXPECT_EQ(shell::page_security_policy(hashes),
            "default-src 'self'; script-src 'self' 'sha256-AAAA' 'sha256-CCCC'; "
            "style-src 'self' 'unsafe-inline' 'sha256-BBBB'; img-src 'self' data:; font-src 'self' data:; "
            "connect-src 'self'; object-src 'none'; base-uri 'self'; form-action 'none'; frame-ancestors 'none'");
}

// Each shared hash must first appear before "; style-src", that is, inside script-src of the
// policy built for /index.html.
TEST(SecurityPolicy, APageNamesTheTableScriptHashes) {
  const auto& table = assets::fixture_assets();
  const std::string policy = shell::page_security_policy(table.policy_hashes("/index.html"));
  const std::string directive_start = "script-src 'self' ";
  const auto at = policy.find(directive_start);
  ASSERT_NE(at, std::string::npos);
  for (const auto& hash : table.shared_hashes) {
    const auto found = policy.find(hash.text);
    ASSERT_NE(found, std::string::npos) << hash.text;
    EXPECT_LT(found, policy.find("; style-src")) << "the hash must sit in script-src";
  }
}

// Accepts exactly three dot-separated decimal numbers. Empty parts, a fourth part, leading zeros
// such as "01", letters, signs and a trailing space all fail, while a lone "0" part is accepted.
TEST(SemanticVersion, ParsesOnlyPlainVersions) {
  shell::SemanticVersion v;
  ASSERT_TRUE(shell::parse_semantic_version("0.1.0", v));
  EXPECT_EQ(v, (shell::SemanticVersion{0, 1, 0}));
  ASSERT_TRUE(shell::parse_semantic_version("12.0.345", v));
  EXPECT_EQ(v, (shell::SemanticVersion{12, 0, 345}));
  for (const char* bad : {"", "0.1", "0.1.0.2", "01.1.0", "0.1.x", "-1.0.0", "0.1.0 ", "+1.0.0", "0..0"}) {
    EXPECT_FALSE(shell::parse_semantic_version(bad, v)) << bad;
  }
}

// context.policy is the base policy with no page hashes. The icon holds 1024 bytes, which is 16 ×
// 16 pixels at the four bytes per pixel that the WindowIcon test indexes.
TEST(AppContext, HoldsTheCompiledInValues) {
  const auto& table = assets::fixture_assets();
  const shell::AppContext context = shell::build_app_context(table);
  EXPECT_EQ(context.identifier, "it.zandrelo.desktop");
  EXPECT_EQ(context.window.label, "main");
  EXPECT_EQ(context.window.title, "Zandrelo");
  EXPECT_EQ(context.window.page, "index.html");
  EXPECT_EQ(context.window.width, 1440);
  EXPECT_EQ(context.window.height, 900);
  EXPECT_EQ(context.window.min_width, 1280);
  EXPECT_EQ(context.window.min_height, 720);
  EXPECT_TRUE(context.window.resizable);
  EXPECT_FALSE(context.window.decorated);
  EXPECT_FALSE(context.window.private_profile);
  EXPECT_EQ(context.policy, shell::security_policy());
  EXPECT_EQ(context.assets, &table);
  EXPECT_EQ(context.product.name, "Zandrelo");
  EXPECT_EQ(context.product.version, (shell::SemanticVersion{0, 1, 0}));
  EXPECT_EQ(context.product.package_name, "zandrelo-desktop");
  EXPECT_EQ(context.product.description,
            "Zandrelo \xE2\x80\x94 protegge i dati personali prima di inviarli a un sistema AI");
  ASSERT_NE(context.icon, nullptr);
  EXPECT_EQ(context.icon->size(), 1024u);
}

TEST(WindowIcon, IsOpaqueInTheMiddleAndClearInTheCorner) {
  const auto& px = shell::window_icon_pixels();
  // Reads the fourth byte of pixel (x, y) in a row-major layout 16 pixels wide. For (8, 8) that is
  // byte (8·16+8)·4+3 = 547.
  const auto alpha = [&](int x, int y) { return px[static_cast<std::size_t>((y * 16 + x) * 4 + 3)]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(8, 8), 255);
}

}  // namespace
