// zandrelo/devserver/scripted_platform.hpp — the platform operations of the
// development server: no window, no native dialog.
//
// The window operations and the URL opener do nothing. The dialogs take
// their answers from a queue that the test sets (POST /test/dialog): each
// answer is the JSON body the next dialog operation gives, in order (a path
// or null for open/save, true or false for confirm, a list of paths for the
// files dropped). With the queue empty, open and save answer null, confirm
// false and the dropped files an empty list. The alert takes nothing from
// the queue.
//
//   ScriptedPlatform platform;
//   platform.set_answers({json::Value::string("/tmp/a.txt")});
//   // the next platform.open_file answers "/tmp/a.txt"
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "zandrelo/json/value.hpp"
#include "zandrelo/shell/bridge.hpp"

namespace zandrelo::devserver {

class ScriptedPlatform final : public shell::PlatformHost {
 public:
  // Replaces the queue.
  void set_answers(std::vector<json::Value> answers);

  void open_file(const shell::OpenFileRequest& request, app::Responder respond) override;
  void save_file(const shell::SaveFileRequest& request, app::Responder respond) override;
  void minimize() override {}
  void toggle_maximize() override {}
  void close() override {}
  void start_dragging() override {}
  void open_url(const std::string&) override {}
  void alert(const shell::PromptRequest&) override {}
  void confirm(const shell::PromptRequest& request, app::Responder respond) override;
  void dropped_files(app::Responder respond) override;

 private:
  app::Answer next(std::string_view when_empty);

  std::deque<json::Value> answers_;
};

}  // namespace zandrelo::devserver
