// Personal vocabulary commands. The vocabulary is never kept in memory:
// each command reads `vocabolario.enc` afresh and every edit writes it back
// whole, so an unreadable file is never overwritten (the load fails first).
#include <optional>
#include <string>
#include <utility>

#include "zandrelo/app/civil_date.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/crypto/random.hpp"
#include "zandrelo/records/vocabulary.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/suggestions.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app {

namespace {

using records::Vocabolario;

// Passes the key and path exactly as the storage state holds them, including when they are absent.
tl::expected<Vocabolario, vocabulary::VocabularyFileError> load(const StorageState& storage) {
  return vocabulary::load_personal_vocabulary(storage.key(), storage.vocabulary_path());
}

// Load, change, save, answer; `edit` gives the VocabularyError or nothing.
// The data folder's lock is held from the load to the save, so an edit made
// by another instance in between is never lost.
template <class Edit>
Answer edit_vocabulary(const StorageState& storage, Edit&& edit, Answer on_success) {
  // When the key or path is missing, no lock is taken and the steps go on without one.
  std::optional<storage::DataFolderLock> lock;
  if (storage.key() && storage.vocabulary_path()) {
    // The lock is taken on the folder that holds the vocabulary file.
    auto taken = storage::DataFolderLock::acquire(storage.vocabulary_path()->parent_path());
    if (!taken) return failure_answer(storage::edit_lock_failure(taken.error()).vocabulary_message());
    lock.emplace(std::move(*taken));
  }
  auto loaded = load(storage);
  if (!loaded) return failure_answer(loaded.error().message());
  // The edit changes `loaded->voci` in place. If the edit fails, nothing is saved, so the file on
  // disk stays as it was.
  if (auto edited = edit(loaded->voci); !edited) return failure_answer(edited.error().message());
  // The whole loaded record is written back, not only the entries list.
  if (auto saved = vocabulary::save_personal_vocabulary(storage.key(), storage.vocabulary_path(), *loaded); !saved) {
    return failure_answer(saved.error().message());
  }
  // `on_success` was built before the edit ran, since it is an argument, and it is returned
  // unchanged.
  return on_success;
}

// A read-only command: it takes no lock and writes nothing.
Answer list_vocabulary(const CommandContext& c) {
  auto args = read_arguments(c, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto loaded = load(std::get<0>(*args));
  if (!loaded) return failure_answer(loaded.error().message());
  return record_answer(*loaded);
}

// Builds the new entry here rather than from the caller's record: a fresh UUID, always active,
// zero detections, normalised matching, and creation and modification dates both set to today.
Answer add_vocabulary_term(const CommandContext& c) {
  auto args = read_arguments(c, Record<records::NuovaVoce>{"voce"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [voce, storage] = *args;

  // A UUID failure ends the command before any file is locked or read.
  auto id = crypto::uuid_v4();
  if (!id) return failure_answer(internal_error_text(id.error().message()));
  records::VoceVocabolario entry;
  entry.id = std::move(*id);
  entry.termine = std::move(voce.termine);
  entry.alias = std::move(voce.alias);
  entry.categoria = voce.categoria;
  entry.lingua = std::move(voce.lingua);
  entry.priorita = voce.priorita;
  entry.note = std::move(voce.note);
  entry.attivo = true;
  entry.creato_il = current_civil_date();
  entry.modificato_il = entry.creato_il;
  entry.provenienza = voce.provenienza;
  entry.modalita = records::ModalitaConfronto::Normalizzata;
  entry.parola_intera = voce.parola_intera;
  entry.rilevamenti = 0;

  // The answer returns the entry exactly as built, including the generated id and dates.
  return edit_vocabulary(
      storage.get(), [&](vocabulary::Entries& list) { return vocabulary::add_vocabulary_entry(list, entry); },
      record_answer(entry));
}

Answer update_vocabulary_term(const CommandContext& c) {
  auto args = read_arguments(c, Record<records::VoceVocabolario>{"voce"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [voce, storage] = *args;
  // The modification date is always set here, replacing any date the caller sent.
  voce.modificato_il = current_civil_date();
  // The id is copied first because `voce` is moved into the call, and the order in which function
  // arguments are evaluated is unspecified.
  const std::string id = voce.id;
  return edit_vocabulary(
      storage.get(),
      [&id, &voce = voce](vocabulary::Entries& list) { return vocabulary::update_vocabulary_entry(list, id, std::move(voce)); },
      null_answer());
}

Answer delete_vocabulary_term(const CommandContext& c) {
  auto args = read_arguments(c, Text{"id"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [id, storage] = *args;
  return edit_vocabulary(
      storage.get(), [&id = id](vocabulary::Entries& list) { return vocabulary::delete_vocabulary_entry(list, id); },
      null_answer());
}

Answer set_vocabulary_term_enabled(const CommandContext& c) {
  auto args = read_arguments(c, Text{"id"}, Boolean{"enabled"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [id, enabled, storage] = *args;
  return edit_vocabulary(
      storage.get(),
      [&id = id, enabled = enabled](vocabulary::Entries& list) {
        return vocabulary::set_vocabulary_entry_enabled(list, id, enabled);
      },
      null_answer());
}

// Read-only, like listing; `max` is passed through to collect_term_suggestions as given.
Answer suggest_vocabulary_terms(const CommandContext& c) {
  auto args = read_arguments(c, LimitedText{"text"}, Unsigned{"max"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [text, max, storage] = *args;
  auto loaded = load(storage.get());
  if (!loaded) return failure_answer(loaded.error().message());
  const auto suggestions = vocabulary::collect_term_suggestions(loaded->voci, text, max);
  std::string body;
  records::TermSuggestion::list_to_json(suggestions, body);
  return success_answer(std::move(body));
}

}  // namespace

std::span<const CommandEntry> vocabulary_commands() {
  // The static array lives for the whole program, so the returned span never dangles.
  static constexpr CommandEntry kEntries[] = {
      {"list_vocabulary", &list_vocabulary},
      {"add_vocabulary_term", &add_vocabulary_term},
      {"update_vocabulary_term", &update_vocabulary_term},
      {"delete_vocabulary_term", &delete_vocabulary_term},
      {"set_vocabulary_term_enabled", &set_vocabulary_term_enabled},
      {"suggest_vocabulary_terms", &suggest_vocabulary_terms},
  };
  return kEntries;
}

}  // namespace zandrelo::app
