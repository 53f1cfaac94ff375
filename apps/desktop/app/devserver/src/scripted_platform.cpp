/*
 * Answers the platform's dialog operations from a queue of JSON answers set by a test script.
 * Every operation takes the front answer, whatever its kind. With the queue empty, each operation
 * gives its own default text: null, false or [].
 */
#include "zandrelo/devserver/scripted_platform.hpp"

namespace zandrelo::devserver {

void ScriptedPlatform::set_answers(std::vector<json::Value> answers) {
  // Replaces any answers still queued instead of adding to them.
  answers_.assign(std::make_move_iterator(answers.begin()), std::make_move_iterator(answers.end()));
}

app::Answer ScriptedPlatform::next(std::string_view when_empty) {
  if (answers_.empty()) return shell::success_answer(std::string(when_empty));
  std::string body;
  json::write_value(answers_.front(), body);
  answers_.pop_front();
  return shell::success_answer(std::move(body));
}

void ScriptedPlatform::open_file(const shell::OpenFileRequest&, app::Responder respond) { respond(next("null")); }

void ScriptedPlatform::save_file(const shell::SaveFileRequest&, app::Responder respond) { respond(next("null")); }

void ScriptedPlatform::confirm(const shell::PromptRequest&, app::Responder respond) { respond(next("false")); }

void ScriptedPlatform::dropped_files(app::Responder respond) { respond(next("[]")); }

}  // namespace zandrelo::devserver
