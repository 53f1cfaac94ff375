// Where the window's web view may go, and what it hands to the system.
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/shell/navigation.hpp"

namespace {

using namespace zandrelo::shell;

// One row of the table. name becomes the test's suffix, so each name must be unique and usable as
// an identifier.
struct NavigationCase {
  std::string_view name;
  NavigationRequest request;
  NavigationVerdict verdict;
};

// Parameterised over NavigationCase, so GetsItsVerdict runs once for each row.
class Navigation : public ::testing::TestWithParam<NavigationCase> {};

// Each row is judged against a default-constructed authority, so only its default grants apply.
TEST_P(Navigation, GetsItsVerdict) {
  const PermissionAuthority authority;
  EXPECT_EQ(decide_navigation(GetParam().request, authority), GetParam().verdict);
}

// Short names for the verdicts the table uses most; Download appears once and is written in full.
constexpr auto kAllow = NavigationVerdict::Allow;
constexpr auto kRefuse = NavigationVerdict::Refuse;
constexpr auto kExternal = NavigationVerdict::OpenExternally;

INSTANTIATE_TEST_SUITE_P(
    Table, Navigation,
    ::testing::Values(
        NavigationCase{"start_page", {.uri = "zandrelo://app/index.html"}, kAllow},
        NavigationCase{"bare_origin", {.uri = "zandrelo://app"}, kAllow},
        NavigationCase{"route", {.uri = "zandrelo://app/documenti?x=1#y"}, kAllow},
        NavigationCase{"query_only", {.uri = "zandrelo://app?x"}, kAllow},
        NavigationCase{"own_link_click", {.uri = "zandrelo://app/guida", .link_click = true, .mouse_button = 1}, kAllow},
        NavigationCase{"own_origin_new_window", {.uri = "zandrelo://app/index.html", .new_window = true}, kRefuse},
        NavigationCase{"longer_host", {.uri = "zandrelo://app.evil/index.html"}, kRefuse},
        NavigationCase{"user_info_trick", {.uri = "zandrelo://app@evil/index.html"}, kRefuse},
        NavigationCase{"other_host", {.uri = "zandrelo://altro/index.html"}, kRefuse},
        NavigationCase{"upper_case_host", {.uri = "zandrelo://APP/index.html"}, kRefuse},
        NavigationCase{"other_origin", {.uri = "https://example.org/"}, kRefuse},
        NavigationCase{"dropped_file", {.uri = "file:///home/u/documento.pdf"}, kRefuse},
        NavigationCase{"data_url", {.uri = "data:text/html,<p>x</p>"}, kRefuse},
        NavigationCase{"about_blank", {.uri = "about:blank"}, kRefuse},
        NavigationCase{"javascript", {.uri = "javascript:alert(1)", .link_click = true, .mouse_button = 1}, kRefuse},
        NavigationCase{"own_blob", {.uri = "blob:zandrelo://app/5d0c7c1e-0000-4000-8000-000000000000"},
                       NavigationVerdict::Download},
        NavigationCase{"foreign_blob", {.uri = "blob:https://example.org/5d0c7c1e"}, kRefuse},
        NavigationCase{"blank_target_link",
                       {.uri = "https://zandrelo.it/", .new_window = true, .link_click = true, .mouse_button = 1},
                       kExternal},
        NavigationCase{"ctrl_click", {.uri = "https://zandrelo.it/", .link_click = true, .mouse_button = 1, .ctrl = true},
                       kExternal},
        NavigationCase{"shift_click_mail",
                       {.uri = "mailto:info@zandrelo.it", .link_click = true, .mouse_button = 1, .shift = true},
                       kExternal},
        NavigationCase{"blank_tel", {.uri = "tel:+39061234", .new_window = true, .link_click = true, .mouse_button = 1},
                       kExternal},
        NavigationCase{"plain_click_outside", {.uri = "https://zandrelo.it/", .link_click = true, .mouse_button = 1},
                       kRefuse},
        NavigationCase{"middle_button",
                       {.uri = "https://zandrelo.it/", .new_window = true, .link_click = true, .mouse_button = 2},
                       kRefuse},
        NavigationCase{"alt_click",
                       {.uri = "https://zandrelo.it/", .new_window = true, .link_click = true, .mouse_button = 1,
                        .alt = true},
                       kRefuse},
        NavigationCase{"meta_click",
                       {.uri = "https://zandrelo.it/", .link_click = true, .mouse_button = 1, .ctrl = true, .meta = true},
                       kRefuse},
        NavigationCase{"blank_file_link",
                       {.uri = "file:///etc/passwd", .new_window = true, .link_click = true, .mouse_button = 1},
                       kRefuse},
        NavigationCase{"script_window_open", {.uri = "https://zandrelo.it/", .new_window = true}, kRefuse},
        NavigationCase{"ftp_blank",
                       {.uri = "ftp://example.org/", .new_window = true, .link_click = true, .mouse_button = 1},
                       kRefuse}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
