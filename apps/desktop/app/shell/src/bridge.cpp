/*
 * Answers each bridge call exactly once. route_call refuses any caller outside the application's
 * pages, sends names without the platform prefix to handle_command, and passes the rest to
 * route_platform. route_platform asks the authority twice: grants before the arguments are parsed,
 * then allows once an open_url call's URL is known. ArgumentReader then reads the JSON arguments
 * into request structs, which go to the PlatformHost. Dialogs and dropped_files take the moved
 * responder and answer later; the other operations are answered here.
 */
#include "zandrelo/shell/bridge.hpp"

#include <memory>
#include <utility>

#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::shell {
namespace {

using app::Answer;
using app::failure_answer;

// Reading the platform operations' arguments: an absent field is fine where
// it is optional, a field of the wrong type is not.
struct ArgumentReader {
  const json::Value& object;
  // Starts true and only ever turns false, so a caller can read every field first and check ok
  // once afterwards.
  bool ok = true;

  // An absent or null field gives nullopt and keeps ok; a number, object or other non-string gives
  // nullopt and clears ok.
  std::optional<std::string> optional_text(std::string_view key) {
    const json::Value* v = object.find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_string()) {
      ok = false;
      return std::nullopt;
    }
    return v->as_string();
  }

  // A missing field counts as invalid here, as does one of the wrong type; the empty text returned
  // is never used once ok is false.
  std::string required_text(std::string_view key) {
    const json::Value* v = object.find(key);
    if (v == nullptr || !v->is_string()) {
      ok = false;
      return {};
    }
    return v->as_string();
  }

  // Any malformed item drops the filters read so far. For example,
  // [{"name":"PDF","extensions":["pdf"]}] gives one filter with extensions {"pdf"}, while the same
  // with "extensions":"pdf" gives none and clears ok.
  std::vector<FileFilter> filters() {
    std::vector<FileFilter> out;
    const json::Value* v = object.find("filters");
    if (v == nullptr || v->is_null()) return out;
    if (!v->is_array()) {
      ok = false;
      return out;
    }
    for (const json::Value& item : v->as_array()) {
      const json::Value* name = item.find("name");
      const json::Value* extensions = item.find("extensions");
      if (name == nullptr || !name->is_string() || extensions == nullptr || !extensions->is_array()) {
        ok = false;
        return {};
      }
      FileFilter filter{name->as_string(), {}};
      for (const json::Value& extension : extensions->as_array()) {
        if (!extension.is_string()) {
          ok = false;
          return {};
        }
        filter.extensions.push_back(extension.as_string());
      }
      out.push_back(std::move(filter));
    }
    return out;
  }
};

void route_platform(std::string_view name, std::string_view arguments_json, const Caller& caller,
                    const CallServices& services, app::Responder respond) {
  const Answer refused = failure_answer(std::string(kOperationNotAllowedText) + std::string(name));
  const Answer invalid = failure_answer(invalid_platform_arguments_text(name));
  // The authority first: what is not granted is refused whatever it carries.
  PlatformCall call{name, caller.window_label, caller.from_application_pages, std::nullopt};
  // Only steps 1 and 2 run here, since the URL is not read yet; an ungranted call is refused
  // before its arguments are parsed, so bad JSON in it never shows as invalid.
  if (!services.authority->grants(call)) return respond(refused);
  const auto arguments = json::parse_value(arguments_json);
  // Every platform operation needs an object, even those that take no fields: "null" or "[]" is
  // invalid for platform.minimize too.
  if (!arguments || !arguments->is_object()) return respond(invalid);
  ArgumentReader read{*arguments};
  // Lives outside the branch because call.url views it, and host.open_url reads it after the
  // branch ends.
  std::string url;
  if (name == platform::kOpenUrl) {
    url = read.required_text("url");
    if (!read.ok) return respond(invalid);
    call.url = url;
  }
  if (!services.authority->allows(call)) return respond(refused);
  PlatformHost& host = *services.host;
  const Answer null_answer = success_answer("null");

  if (name == platform::kOpenFile) {
    // Braced initialisation reads the fields left to right, and all of them before ok is tested.
    OpenFileRequest request{read.optional_text("title"), read.filters()};
    if (!read.ok) return respond(invalid);
    return host.open_file(request, std::move(respond));
  }
  if (name == platform::kSaveFile) {
    SaveFileRequest request{read.optional_text("title"), read.optional_text("defaultName"), read.filters()};
    if (!read.ok) return respond(invalid);
    return host.save_file(request, std::move(respond));
  }
  if (name == platform::kAlert || name == platform::kConfirm) {
    PromptRequest request{read.required_text("message"), read.optional_text("title")};
    if (!read.ok) return respond(invalid);
    // Confirm hands the responder to the host, which answers true or false later; alert is
    // answered with null at once, after host.alert returns.
    if (name == platform::kConfirm) return host.confirm(request, std::move(respond));
    host.alert(request);
    return respond(null_answer);
  }
  if (name == platform::kDroppedFiles) return host.dropped_files(std::move(respond));
  if (name == platform::kOpenUrl) {
    host.open_url(url);
    return respond(null_answer);
  }
  // The window operations take no arguments; the reply goes first, since
  // closing may end the page before it could be delivered.
  respond(null_answer);
  // Only the four window operations can still reach this point, because every other granted name
  // returned above.
  if (name == platform::kMinimize) host.minimize();
  else if (name == platform::kToggleMaximize) host.toggle_maximize();
  else if (name == platform::kClose) host.close();
  else if (name == platform::kStartDragging) host.start_dragging();
}

}  // namespace

// Any name with the prefix counts, known or not; for example "platform.set_size" goes to
// route_platform and is refused there because the grant table lacks it.
bool is_platform_operation(std::string_view name) { return name.starts_with(kPlatformPrefix); }

Answer success_answer(std::string body) { return Answer{true, std::move(body)}; }

Answer path_or_null(const std::optional<std::string>& path) {
  if (!path) return success_answer("null");
  std::string body;
  json::write_json_string(*path, body);
  return success_answer(std::move(body));
}

// A comma goes before each path once the body holds more than the opening bracket, so {"a","b"}
// gives ["a","b"] and an empty list gives [].
Answer path_list(const std::vector<std::string>& paths) {
  std::string body = "[";
  for (const auto& path : paths) {
    if (body.size() > 1) body += ',';
    json::write_json_string(path, body);
  }
  body += ']';
  return success_answer(std::move(body));
}

void route_call(std::string_view name, std::string_view arguments_json, const Caller& caller,
                const CallServices& services, app::Responder respond) {
  // Checked before the name, so a foreign page reaches neither the application's commands nor the
  // platform.
  if (!caller.from_application_pages) return respond(failure_answer(kForeignOriginText));
  if (!is_platform_operation(name)) {
    // handle_command returns its Answer directly, so the responder is called before route_call
    // returns.
    return respond(app::handle_command(name, arguments_json, *services.app, *services.states));
  }
  route_platform(name, arguments_json, caller, services, std::move(respond));
}

}  // namespace zandrelo::shell
