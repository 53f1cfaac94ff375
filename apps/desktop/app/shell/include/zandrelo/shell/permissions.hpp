// zandrelo/shell/permissions.hpp — the one authority every platform
// operation of the window passes.
//
// The page reaches two kinds of operations through the bridge: the
// application's commands (the dispatcher; never checked here) and the
// platform operations of bridge.hpp (window controls, file dialogs,
// prompts, the URL opener). Each platform call is checked here first:
//   1. the operation must be in the grant table, or it is refused;
//   2. one of its grants must match the calling window's label (a glob
//      pattern, here exactly "main") and the call must come from the
//      application's own pages; no grant admits a remote origin;
//   3. for opening a URL, the URL must match one of the scope's allow
//      patterns ("mailto:*", "tel:*", "http://*", "https://*") and none of
//      its deny patterns (none).
// Everything not granted is refused: among others, every operation that
// moves, resizes, retitles, hides or re-decorates the window, opening a
// local path, and anything under the platform prefix we do not know.
//
//   const auto& authority = context.permissions;
//   authority.allows({.operation = "platform.minimize", .window_label = "main",
//                     .from_application_pages = true});                 // true
//   authority.allows({.operation = "platform.set_size", ...});          // false
//   authority.allows({.operation = "platform.open_url", ..., .url = "file:///etc/passwd"});  // false
//
// Built once with the context; constant afterwards.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace zandrelo::shell {

// One grant: where a call may come from.
struct Grant {
  std::string_view window_pattern;  // glob: "*" any text, "?" one byte
  bool local_only = true;           // the application's own pages only
};

struct GrantedOperation {
  std::string_view operation;
  std::span<const Grant> grants;
};

struct PlatformCall {
  std::string_view operation;
  std::string_view window_label;
  bool from_application_pages = false;
  std::optional<std::string_view> url;  // the URL opener's operations only
};

class PermissionAuthority {
 public:
  // The compiled-in grant table and URL scope.
  PermissionAuthority();

  // Steps 1 to 3.
  [[nodiscard]] bool allows(const PlatformCall& call) const;
  // Steps 1 and 2 alone (the URL is looked at once the arguments are read).
  [[nodiscard]] bool grants(const PlatformCall& call) const;
  // Step 3 alone.
  [[nodiscard]] bool url_in_scope(std::string_view url) const;
  [[nodiscard]] std::span<const GrantedOperation> granted() const { return granted_; }

 private:
  std::span<const GrantedOperation> granted_;
  std::span<const std::string_view> url_allow_;
  std::span<const std::string_view> url_deny_;
};

// Glob match over bytes: "*" any run (also empty), "?" one byte, all else
// literal.
[[nodiscard]] bool glob_matches(std::string_view pattern, std::string_view text);

}  // namespace zandrelo::shell
