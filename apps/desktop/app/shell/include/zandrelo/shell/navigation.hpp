// zandrelo/shell/navigation.hpp — where the window's web view may go.
//
// The page lives at zandrelo://app/ and never leaves it. For every
// navigation, in the main frame or in a frame, the verdict is:
//   Allow           the application's own origin ("zandrelo://app" followed
//                   by nothing, "/", "?" or "#"), not in a new window;
//   Download        a blob: URL of the application's own origin (the page's
//                   generated files, such as the restored answer);
//   OpenExternally  a click with the primary button, without Alt or Meta,
//                   on a link that opens a new window (target "_blank") or
//                   made with Ctrl or Shift, whose URL the opener's scope
//                   admits (http, https, mailto, tel): the system's handler
//                   opens it, the web view stays;
//   Refuse          everything else: other origins and schemes (file: from a
//                   dropped file included), new windows, plain clicks on
//                   outside links.
//
//   decide_navigation({.uri = "https://example.org", .link_click = true,
//                      .new_window = true, .mouse_button = 1}, authority);  // OpenExternally
#pragma once

#include <string_view>

#include "zandrelo/shell/permissions.hpp"

namespace zandrelo::shell {

enum class NavigationVerdict { Allow, Download, OpenExternally, Refuse };

struct NavigationRequest {
  std::string_view uri;
  bool new_window = false;  // target "_blank", window.open
  bool link_click = false;  // the user clicked a link
  unsigned mouse_button = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
};

[[nodiscard]] bool is_app_uri(std::string_view uri);

[[nodiscard]] NavigationVerdict decide_navigation(const NavigationRequest& request,
                                                  const PermissionAuthority& authority);

}  // namespace zandrelo::shell
