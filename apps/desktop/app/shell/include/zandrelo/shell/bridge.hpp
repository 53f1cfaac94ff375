// zandrelo/shell/bridge.hpp — the names the page uses to reach the back end,
// and the routing every transport shares.
//
// The window's bridge and the development server carry the same calls: a
// name and the arguments' JSON text. A name under `kPlatformPrefix` is a
// platform operation (checked by the permission authority, then run by the
// transport's PlatformHost); every other name goes to the dispatcher, which
// answers the application's commands. Each call is answered exactly once.
// apps/desktop/app/BRIDGE.md tells the page's side of the same contract.
//
//   route_call(name, args_json, caller, services, [](Answer a) { reply(a); });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/shell/permissions.hpp"

namespace zandrelo::shell {

// The script-message handler: window.webkit.messageHandlers.zandrelo.
inline constexpr std::string_view kMessageHandlerName = "zandrelo";
// The message's fields: {cmd: text, args: JSON text}; the reply's: {ok, body}.
inline constexpr std::string_view kMessageCommandField = "cmd";
inline constexpr std::string_view kMessageArgumentsField = "args";
inline constexpr std::string_view kReplyOkField = "ok";
inline constexpr std::string_view kReplyBodyField = "body";

// The application's own origin: the custom scheme and its one host.
inline constexpr std::string_view kAppScheme = "zandrelo";
inline constexpr std::string_view kAppOrigin = "zandrelo://app";
inline constexpr std::string_view kAppStartUri = "zandrelo://app/index.html";

// The reserved prefix of the platform operations, and the operations.
inline constexpr std::string_view kPlatformPrefix = "platform.";
namespace platform {
inline constexpr std::string_view kOpenFile = "platform.open_file";          // path or null
inline constexpr std::string_view kSaveFile = "platform.save_file";          // path or null
inline constexpr std::string_view kMinimize = "platform.minimize";           // null
inline constexpr std::string_view kToggleMaximize = "platform.toggle_maximize";  // null
inline constexpr std::string_view kClose = "platform.close";                 // null
inline constexpr std::string_view kStartDragging = "platform.start_dragging";    // null
inline constexpr std::string_view kOpenUrl = "platform.open_url";            // null
inline constexpr std::string_view kAlert = "platform.alert";                 // null, at once
inline constexpr std::string_view kConfirm = "platform.confirm";             // true/false, when closed
// The paths of the files last dropped on the window, as a list (empty when
// none); the page asks on its drop event, since a web page never sees a path.
inline constexpr std::string_view kDroppedFiles = "platform.dropped_files";
}  // namespace platform

// Refusal texts of the transports (the dispatcher has its own), written
// with the shell's other texts in shell_errors.cpp.
extern const std::string_view kInvalidMessageText;       // "Messaggio non valido per il bridge."
extern const std::string_view kForeignOriginText;        // "Origine non autorizzata."
extern const std::string_view kOperationNotAllowedText;  // "Operazione non consentita: " + name
// "Argomenti non validi per " + name + "."
[[nodiscard]] std::string invalid_platform_arguments_text(std::string_view name);

[[nodiscard]] bool is_platform_operation(std::string_view name);

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot: "pdf"
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct OpenFileRequest {
  std::optional<std::string> title;
  std::vector<FileFilter> filters;
};

struct SaveFileRequest {
  std::optional<std::string> title;
  std::optional<std::string> default_name;
  std::vector<FileFilter> filters;
};

struct PromptRequest {
  std::string message;
  std::optional<std::string> title;
};

// What a transport does for the platform operations. Each function answers
// through its responder exactly once (the window's dialogs later, when they
// close). Only called after the authority allowed the call and the
// arguments were read.
class PlatformHost {
 public:
  virtual ~PlatformHost() = default;
  virtual void open_file(const OpenFileRequest& request, app::Responder respond) = 0;  // path or null
  virtual void save_file(const SaveFileRequest& request, app::Responder respond) = 0;  // path or null
  virtual void minimize() = 0;
  virtual void toggle_maximize() = 0;
  virtual void close() = 0;
  virtual void start_dragging() = 0;
  virtual void open_url(const std::string& url) = 0;
  virtual void alert(const PromptRequest& request) = 0;
  virtual void confirm(const PromptRequest& request, app::Responder respond) = 0;  // true or false
  virtual void dropped_files(app::Responder respond) = 0;                             // list of paths
};

// Who is calling: the window's label and whether the page is the
// application's own.
struct Caller {
  std::string_view window_label;
  bool from_application_pages = false;
};

// What a call may reach.
struct CallServices {
  const app::AppHandle* app = nullptr;
  app::ManagedStates* states = nullptr;
  const PermissionAuthority* authority = nullptr;
  PlatformHost* host = nullptr;
};

// Answers one call, once: a platform operation through the authority and
// the host, anything else through handle_command. A caller that is not the
// application's own page is refused before anything runs.
void route_call(std::string_view name, std::string_view arguments_json, const Caller& caller,
                const CallServices& services, app::Responder respond);

// A success answer of a JSON value written compactly.
[[nodiscard]] app::Answer success_answer(std::string body);
// A path as a JSON string, or null.
[[nodiscard]] app::Answer path_or_null(const std::optional<std::string>& path);
// Paths as a JSON array of strings.
[[nodiscard]] app::Answer path_list(const std::vector<std::string>& paths);

}  // namespace zandrelo::shell
