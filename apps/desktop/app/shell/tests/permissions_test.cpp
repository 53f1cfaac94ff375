// The permission authority's table: what the window "main" may do from the
// application's own pages, and everything it may not.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "zandrelo/shell/bridge.hpp"
#include "zandrelo/shell/permissions.hpp"

namespace {

using namespace zandrelo;
using shell::PlatformCall;

// Fields default to a local call from window "main" with no URL, expected to be refused, so the
// refusal rows state only what differs.
struct CallCase {
  std::string_view name;
  std::string_view operation;
  std::string_view window = "main";
  bool local = true;
  std::optional<std::string_view> url = std::nullopt;
  bool allowed = false;
};

class Authority : public ::testing::TestWithParam<CallCase> {};

// Builds the PlatformCall from the row; url is set only in the open_url rows.
TEST_P(Authority, DecidesAsTheTableSays) {
  const auto& c = GetParam();
  const shell::PermissionAuthority authority;
  EXPECT_EQ(authority.allows(PlatformCall{c.operation, c.window, c.local, c.url}), c.allowed);
}

// Matching is exact and case-sensitive for both operation and window, so "platform.Minimize", a
// missing prefix and "main2" are refused. open_url needs a URL whose scheme is lowercase https,
// http with "//", mailto or tel. File, javascript, the app's own origin, a relative path and a
// missing URL are refused, and no grant holds for a remote page.
INSTANTIATE_TEST_SUITE_P(
    Table, Authority,
    ::testing::Values(
        // Granted to "main" from the application's pages.
        CallCase{.name = "minimize", .operation = "platform.minimize", .allowed = true},
        CallCase{.name = "toggle_maximize", .operation = "platform.toggle_maximize", .allowed = true},
        CallCase{.name = "close", .operation = "platform.close", .allowed = true},
        CallCase{.name = "start_dragging", .operation = "platform.start_dragging", .allowed = true},
        CallCase{.name = "open_file", .operation = "platform.open_file", .allowed = true},
        CallCase{.name = "save_file", .operation = "platform.save_file", .allowed = true},
        CallCase{.name = "alert", .operation = "platform.alert", .allowed = true},
        CallCase{.name = "confirm", .operation = "platform.confirm", .allowed = true},
        CallCase{.name = "dropped_files", .operation = "platform.dropped_files", .allowed = true},
        CallCase{.name = "open_https", .operation = "platform.open_url", .url = "https://zandrelo.it/", .allowed = true},
        CallCase{.name = "open_http", .operation = "platform.open_url", .url = "http://example.org/a?b", .allowed = true},
        CallCase{.name = "open_mailto", .operation = "platform.open_url", .url = "mailto:info@example.org", .allowed = true},
        CallCase{.name = "open_tel", .operation = "platform.open_url", .url = "tel:+390612345678", .allowed = true},
        // Not in the table.
        CallCase{.name = "set_size", .operation = "platform.set_size"},
        CallCase{.name = "set_position", .operation = "platform.set_position"},
        CallCase{.name = "set_title", .operation = "platform.set_title"},
        CallCase{.name = "set_decorations", .operation = "platform.set_decorations"},
        CallCase{.name = "maximize_alone", .operation = "platform.maximize"},
        CallCase{.name = "unmaximize_alone", .operation = "platform.unmaximize"},
        CallCase{.name = "hide", .operation = "platform.hide"},
        CallCase{.name = "open_path", .operation = "platform.open_path"},
        CallCase{.name = "create_window", .operation = "platform.create_window"},
        CallCase{.name = "no_prefix", .operation = "minimize"},
        CallCase{.name = "case_changed", .operation = "platform.Minimize"},
        CallCase{.name = "empty", .operation = ""},
        // Granted operations from the wrong place.
        CallCase{.name = "other_window", .operation = "platform.minimize", .window = "secondo"},
        CallCase{.name = "window_label_prefix", .operation = "platform.close", .window = "main2"},
        CallCase{.name = "remote_page", .operation = "platform.minimize", .local = false},
        CallCase{.name = "remote_dialog", .operation = "platform.open_file", .local = false},
        // The opener's URL scope.
        CallCase{.name = "open_file_url", .operation = "platform.open_url", .url = "file:///etc/passwd"},
        CallCase{.name = "open_javascript", .operation = "platform.open_url", .url = "javascript:alert(1)"},
        CallCase{.name = "open_app_origin", .operation = "platform.open_url", .url = "zandrelo://app/index.html"},
        CallCase{.name = "open_upper_case_scheme", .operation = "platform.open_url", .url = "HTTPS://example.org"},
        CallCase{.name = "open_http_one_slash", .operation = "platform.open_url", .url = "http:/example.org"},
        CallCase{.name = "open_without_url", .operation = "platform.open_url"},
        CallCase{.name = "open_relative", .operation = "platform.open_url", .url = "/index.html"},
        CallCase{.name = "open_from_remote", .operation = "platform.open_url", .local = false,
                 .url = "https://example.org"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly ten operations are granted: the nine plain operations of the table above plus open_url.
// Each is a platform operation with a single grant, to window pattern "main" from local pages
// only, so adding an operation to the authority means updating this count.
TEST(Authority, GrantsEveryOperationOfTheBridgeToMainOnly) {
  const shell::PermissionAuthority authority;
  ASSERT_EQ(authority.granted().size(), 10u);
  for (const auto& operation : authority.granted()) {
    EXPECT_TRUE(shell::is_platform_operation(operation.operation)) << operation.operation;
    ASSERT_EQ(operation.grants.size(), 1u);
    EXPECT_EQ(operation.grants[0].window_pattern, "main");
    EXPECT_TRUE(operation.grants[0].local_only);
  }
}

// Glob rules: "*" matches any run of characters, including none, and "?" matches exactly one. An
// empty pattern matches only empty text, and "**" behaves as "*". The pattern must cover the whole
// text, so "main" does not match "mainx".
TEST(Glob, MatchesAsAGlob) {
  struct Case {
    std::string_view pattern, text;
    bool match;
  };
  const Case cases[] = {
      {"main", "main", true},       {"main", "mai", false},   {"main", "mainx", false},
      {"*", "", true},              {"*", "qualsiasi", true}, {"https://*", "https://", true},
      {"https://*", "https:/", false}, {"m?in", "main", true}, {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},   {"", "", true},           {"", "x", false},
      {"**", "x", true},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::glob_matches(c.pattern, c.text), c.match) << c.pattern << " " << c.text;
  // Many stars on a long text stay quick (no backtracking blow-up).
  EXPECT_FALSE(shell::glob_matches("*a*a*a*a*a*a*a*a*b", std::string(5000, 'a')));
}

}  // namespace
