/*
 * The authority keeps spans over constant tables of grants and allowed URL patterns. grants finds
 * the operation by exact name and accepts the call when any of its grants matches the window label
 * by glob and, for a local-only grant, the call comes from the application's pages. allows adds
 * the URL scope check for open_url alone.
 */
#include "zandrelo/shell/permissions.hpp"

#include <algorithm>
#include <array>

#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::shell {
namespace {

// Every granted operation has this one grant: the window "main", local pages.
constexpr std::array<Grant, 1> kMainWindowOnly = {{{"main", true}}};

// The platform operations the window offers, all granted to "main"; the
// page reaches nothing else of the platform.
constexpr std::array<GrantedOperation, 10> kGranted = {{
    {platform::kMinimize, kMainWindowOnly},
    {platform::kToggleMaximize, kMainWindowOnly},
    {platform::kClose, kMainWindowOnly},
    {platform::kStartDragging, kMainWindowOnly},
    {platform::kOpenFile, kMainWindowOnly},
    {platform::kSaveFile, kMainWindowOnly},
    {platform::kAlert, kMainWindowOnly},
    {platform::kConfirm, kMainWindowOnly},
    {platform::kOpenUrl, kMainWindowOnly},
    {platform::kDroppedFiles, kMainWindowOnly},
}};

// There is no deny table; url_deny_ stays an empty span, so none_of always holds.
constexpr std::array<std::string_view, 4> kUrlAllow = {"mailto:*", "tel:*", "http://*", "https://*"};

}  // namespace

bool glob_matches(std::string_view pattern, std::string_view text) {
  // Iterative match with one backtrack point: linear in practice, never
  // exponential.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && pattern[p] == text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

PermissionAuthority::PermissionAuthority() : granted_(kGranted), url_allow_(kUrlAllow), url_deny_() {}

bool PermissionAuthority::url_in_scope(std::string_view url) const {
  const auto matches = [&](std::string_view pattern) { return glob_matches(pattern, url); };
  return std::any_of(url_allow_.begin(), url_allow_.end(), matches) &&
         std::none_of(url_deny_.begin(), url_deny_.end(), matches);
}

bool PermissionAuthority::allows(const PlatformCall& call) const {
  if (!grants(call)) return false;
  // An open_url call without a URL is refused even when granted.
  if (call.operation == platform::kOpenUrl) return call.url && url_in_scope(*call.url);
  return true;
}

bool PermissionAuthority::grants(const PlatformCall& call) const {
  const auto entry = std::find_if(granted_.begin(), granted_.end(),
                                  [&](const GrantedOperation& g) { return g.operation == call.operation; });
  if (entry == granted_.end()) return false;
  return std::any_of(entry->grants.begin(), entry->grants.end(), [&](const Grant& grant) {
    // A local-only grant admits no call from outside the application's pages; a grant with
    // local_only false would admit any origin.
    return glob_matches(grant.window_pattern, call.window_label) && (!grant.local_only || call.from_application_pages);
  });
}

}  // namespace zandrelo::shell
