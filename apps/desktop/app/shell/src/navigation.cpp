/*
 * Checks each request in order against four cases: the application's origin, a blob URL of that
 * origin, an opener click the URL scope admits, and refusal of everything else.
 */
#include "zandrelo/shell/navigation.hpp"

#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::shell {

bool is_app_uri(std::string_view uri) {
  if (!uri.starts_with(kAppOrigin)) return false;
  const std::string_view rest = uri.substr(kAppOrigin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

NavigationVerdict decide_navigation(const NavigationRequest& request, const PermissionAuthority& authority) {
  // The application's origin in a new window is refused rather than opened.
  if (is_app_uri(request.uri)) return request.new_window ? NavigationVerdict::Refuse : NavigationVerdict::Allow;
  constexpr std::string_view kBlob = "blob:";
  if (request.uri.starts_with(kBlob) && is_app_uri(request.uri.substr(kBlob.size()))) {
    return NavigationVerdict::Download;
  }
  const bool opener_click = request.link_click && request.mouse_button == 1 && !request.alt && !request.meta &&
                            (request.new_window || request.ctrl || request.shift);
  // The call is built as if from the "main" window and the application's pages, so only the URL
  // scope decides.
  if (opener_click && authority.allows(PlatformCall{platform::kOpenUrl, "main", true, request.uri})) {
    return NavigationVerdict::OpenExternally;
  }
  return NavigationVerdict::Refuse;
}

}  // namespace zandrelo::shell
