// zandrelo/app/dispatcher.hpp — the one door from the front end to the
// back end.
//
// A transport (the window's bridge or the development server) receives a
// command name and its arguments as JSON text and calls `handle_command`,
// which parses the arguments, dispatches, and gives back exactly one answer:
//
//   Answer a = handle_command("list_dictionaries", "{}", app, states);
//   // a.ok == true,  a.body == R"([{"id":"sanita",...}])"
//   // a.ok == false, a.body == R"("Blocco mutex fallito")"  (always a JSON string)
//
// `dispatch_command` is the dispatcher proper: it answers a known command
// once through the request's responder and returns true, or releases an
// unknown one unanswered and returns false (the transport then answers
// `kUnknownCommandText`). Commands run one at a time, to completion, on the
// caller's thread.
//
// The commands live in groups, one source file each (command_table.hpp);
// command_args.hpp has what a group needs: the argument readers, the state
// lookup, the answers, and how to add a group.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "zandrelo/json/value.hpp"
#include "zandrelo/ner/location.hpp"

namespace zandrelo::dictionaries {
class DictionaryState;
}

namespace zandrelo::app {

class StorageState;
class SessionState;

// The application handle: the resource and application-data folders.
using AppHandle = ner::ApplicationFolders;

// The three managed states, found by type; a command whose state is absent
// answers the framework's state error naming its parameter.
struct ManagedStates {
  StorageState* storage = nullptr;
  dictionaries::DictionaryState* dictionaries = nullptr;
  SessionState* sessions = nullptr;
};

// One answer. `body` is JSON text: the success body, or on failure a JSON
// string holding the Italian text unchanged.
struct Answer {
  bool ok = false;
  std::string body;

  friend bool operator==(const Answer&, const Answer&) = default;
};

using Responder = std::function<void(Answer)>;

struct CommandRequest {
  std::string_view name;
  json::Value arguments;
  const AppHandle* app = nullptr;
  Responder responder;
};

// The framework's own texts, written with the layer's other texts in
// app_errors.cpp. The command layer's failures are these or the commands'
// own Italian texts.
extern const std::string_view kUnknownCommandText;    // "Comando sconosciuto: " + name
extern const std::string_view kArgumentsNotJsonText;  // "Argomenti non validi (JSON non leggibile): " + reader

// "Comando save_document: argomento doc mancante"
[[nodiscard]] std::string missing_argument_text(std::string_view command, std::string_view key);
// "Comando max: argomento max non valido: " + the JSON reader's message
// ("invalid value: integer `-1`, expected u64")
[[nodiscard]] std::string invalid_argument_text(std::string_view command, std::string_view key,
                                                std::string_view reader_message);
// "Comando save_document: stato non registrato per il parametro state"
[[nodiscard]] std::string state_not_registered_text(std::string_view command, std::string_view parameter);
// A lock of the dictionary state failed earlier: "Errore interno: mutex dizionari".
[[nodiscard]] std::string internal_error_text(std::string_view detail);

[[nodiscard]] bool dispatch_command(CommandRequest request, ManagedStates& states);

// Whether `name` is one of the commands of this build (byte for byte).
[[nodiscard]] bool is_known_command(std::string_view name);

// Answer once: an unknown name first (its arguments are never parsed), then
// arguments that are not JSON, then the command's own answer.
[[nodiscard]] Answer handle_command(std::string_view name, std::string_view arguments_json, const AppHandle& app,
                                    ManagedStates& states);

// A failure answer: `text` as a JSON string.
[[nodiscard]] Answer failure_answer(std::string_view text);

}  // namespace zandrelo::app
