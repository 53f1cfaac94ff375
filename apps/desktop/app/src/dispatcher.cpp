// The dispatcher. Until the command groups are registered every name is
// unknown; the transports still answer once.
#include "zandrelo/app/dispatcher.hpp"

#include <string>
#include <utility>

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::app {

Answer failure_answer(std::string_view text) {
  Answer answer;
  json::write_json_string(text, answer.body);
  return answer;
}

bool dispatch_command(CommandRequest request, ManagedStates& states) {
  (void)states;
  (void)request;
  return false;
}

Answer handle_command(std::string_view name, std::string_view arguments_json, const AppHandle& app,
                      ManagedStates& states) {
  auto arguments = json::parse_value(arguments_json);
  if (!arguments) return failure_answer(std::string(kArgumentsNotJsonText) + arguments.error().text());
  Answer answer;
  bool answered = false;
  CommandRequest request{name, std::move(*arguments), &app, [&](Answer a) {
                           answer = std::move(a);
                           answered = true;
                         }};
  if (!dispatch_command(std::move(request), states) || !answered) {
    return failure_answer(std::string(kUnknownCommandText) + std::string(name));
  }
  return answer;
}

}  // namespace zandrelo::app
