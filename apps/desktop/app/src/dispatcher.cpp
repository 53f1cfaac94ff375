// The dispatcher: select by exact name, run the handler to completion,
// answer once. It keeps no state of its own.
#include "zandrelo/app/dispatcher.hpp"

#include <string>
#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::app {

namespace {

// Used when a transport has no handle to give: no resources, no data folder.
const AppHandle kNoFolders{};

}  // namespace

Answer failure_answer(std::string_view text) {
  Answer answer;
  // A JSON text must be UTF-8; only a command name from a transport can
  // bring other bytes this far.
  if (utf8::is_valid(text)) {
    json::write_json_string(text, answer.body);
  } else {
    json::write_json_string(utf8::to_valid_lossy(text), answer.body);
  }
  return answer;
}

const CommandEntry* find_command(std::string_view name) {
  for (const CommandGroup group : kCommandGroups) {
    for (const CommandEntry& entry : group()) {
      if (entry.name == name) return &entry;
    }
  }
  return nullptr;
}

bool is_known_command(std::string_view name) { return find_command(name) != nullptr; }

bool dispatch_command(CommandRequest request, ManagedStates& states) {
  const CommandEntry* entry = find_command(request.name);
  if (entry == nullptr) return false;
  const CommandContext context{entry->name, request.arguments, request.app ? *request.app : kNoFolders, states};
  Answer answer = entry->handler(context);
  if (request.responder) request.responder(std::move(answer));
  return true;
}

Answer handle_command(std::string_view name, std::string_view arguments_json, const AppHandle& app,
                      ManagedStates& states) {
  if (!is_known_command(name)) return failure_answer(std::string(kUnknownCommandText) + std::string(name));
  auto arguments = json::parse_value(arguments_json);
  if (!arguments) return failure_answer(std::string(kArgumentsNotJsonText) + italian_reader_text(arguments.error()));
  Answer answer;
  CommandRequest request{name, std::move(*arguments), &app, [&](Answer a) { answer = std::move(a); }};
  (void)dispatch_command(std::move(request), states);
  return answer;
}

}  // namespace zandrelo::app
