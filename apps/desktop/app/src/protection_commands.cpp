// Protection, check and export commands: the protected text from its making
// to its export, and the restore of the AI's answer. The bodies are the
// protection operations; only `discard_session` is whole here.
#include <string>
#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/detection_sources.hpp"
#include "zandrelo/app/export_gate.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/app/restore_response.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/pipeline/final_check.hpp"

namespace zandrelo::app {

namespace {

// The argument names and their order here fix the tuple's order below. Any failure of protect_text
// is answered with its own message.
Answer protect_text_command(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"text"}, EntityList{"entities"}, Text{"mode"}, Sessions{"state"},
                             Storage{"storage"});
  if (!args) return failure_answer(args.error());
  // The bindings follow the order of the readers passed to read_arguments; reordering one side
  // without the other swaps arguments of the same type.
  auto& [text, entities, mode, sessions, storage] = *args;
  const auto result = protect_text(text, entities, mode, sessions.get(), storage.get());
  if (!result) return failure_answer(result.error().message());
  return record_answer(*result);
}

Answer restore_response_command(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"responseText"}, Text{"sessionId"}, OptionalText{"mappingCifrato"},
                             Sessions{"state"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [response_text, session_id, mapping_cifrato, sessions, storage] = *args;
  // A name-recognition setup is built on every call. When it has no provider, the raw pointer
  // handed on is null.
  const ner::NerProviderSetup names = ner::build_ner_provider(c.app);
  const auto result =
      restore_response(response_text, session_id, mapping_cifrato, sessions.get(), storage.get(), names.provider.get());
  // Every failure of restore_response is answered with kLockFailedText, whatever its cause.
  if (!result) return failure_answer(kLockFailedText);
  return record_answer(*result);
}

// The leak check as its own command. An unreadable personal vocabulary is silent here, and a
// failure to build the sources is an internal error rather than a failure answer.
Answer scan_leak(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"protectedText"}, Storage{"storage"}, Dictionaries{"dictState"});
  if (!args) return failure_answer(args.error());
  auto& [protected_text, storage, dictionaries] = *args;
  const auto sources = detection_sources(c.app, storage.get(), dictionaries.get(), UnreadableVocabulary::Silent);
  if (!sources) return internal_error_answer(sources.error().message());
  // The record is the final check's result over the protected text, whether blocked or not.
  return record_answer(pipeline::final_check(*sources, protected_text));
}

Answer export_document_command(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"text"}, Text{"title"}, Text{"format"}, Text{"path"}, Storage{"storage"},
                             Dictionaries{"dictState"});
  if (!args) return failure_answer(args.error());
  auto& [text, title, format, path, storage, dictionaries] = *args;
  const auto sources = detection_sources(c.app, storage.get(), dictionaries.get(), UnreadableVocabulary::Silent);
  if (!sources) return internal_error_answer(sources.error().message());
  // export_document runs the final check before it looks at the format, so a blocked text is
  // reported before an unknown format. On success nothing but a null answer goes back.
  const auto written = export_document(*sources, text, title, format, path);
  if (!written) return failure_answer(written.error().message());
  return null_answer();
}

// The document at `path` is reread and rewritten with the entities' placeholders into
// `destination`; the same detection sources drive the check on the rewritten file.
Answer export_original_document_command(const CommandContext& c) {
  auto args = read_arguments(c, Text{"path"}, EntityList{"entities"}, Text{"destination"}, Storage{"storage"},
                             Dictionaries{"dictState"});
  if (!args) return failure_answer(args.error());
  auto& [path, entities, destination, storage, dictionaries] = *args;
  const auto sources = detection_sources(c.app, storage.get(), dictionaries.get(), UnreadableVocabulary::Silent);
  if (!sources) return internal_error_answer(sources.error().message());
  const auto written = export_original_document(*sources, path, entities, destination);
  if (!written) return failure_answer(written.error().message());
  return null_answer();
}

// The removed session dies on leaving `remove`, its key wiped with it.
Answer discard_session(const CommandContext& c) {
  auto args = read_arguments(c, Text{"sessionId"}, Sessions{"state"});
  if (!args) return failure_answer(args.error());
  auto& [session_id, sessions] = *args;
  // The result has two levels. An error means the session lock was not taken, and false means no
  // session held the id.
  const auto removed = sessions.get().remove(session_id);
  if (!removed) return failure_answer(kLockFailedText);
  if (!*removed) return failure_answer(kSessionNotFoundText);
  return null_answer();
}

}  // namespace

// The table is static, so the span returned stays valid for the whole run. Each name is paired
// with the handler that answers it.
std::span<const CommandEntry> protection_commands() {
  static constexpr CommandEntry kEntries[] = {
      {"protect_text", &protect_text_command}, {"restore_response", &restore_response_command},
      {"scan_leak", &scan_leak},               {"export_document", &export_document_command},
      {"export_original_document", &export_original_document_command},
      {"discard_session", &discard_session},
  };
  return kEntries;
}

}  // namespace zandrelo::app
