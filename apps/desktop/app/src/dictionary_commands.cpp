// Dictionary commands: list the loaded dictionaries, choose the active ones
// and keep the choice in the preferences for the next start.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/app/command_table.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/preferences.hpp"

namespace zandrelo::app {

namespace {

Answer list_dictionaries(const CommandContext& c) {
  auto args = read_arguments(c, Dictionaries{"state"});
  if (!args) return failure_answer(args.error());
  dictionaries::DictionaryState& state = std::get<0>(*args);
  auto shown = state.with_both([](const auto& loaded, const auto& active) {
    return dictionaries::dictionary_summaries(loaded, active);
  });
  if (!shown) return internal_error_answer(shown.error().message());
  std::string body;
  records::DictionaryInfo::list_to_json(*shown, body);
  return success_answer(std::move(body));
}

// The selection for the next start. Without a key or a preferences path
// there is nothing to write to, and the selection holds for this run only
// (a line says so); a write that was tried and failed comes back, so the
// user is never told a choice was kept when it was not.
std::optional<std::string> save_selection(const StorageState& storage, const std::vector<std::string>& kept) {
  const auto& key = storage.key();
  const auto& path = storage.preferences_path();
  if (!key || !path) {
    diagnostic_line(selection_not_saved_line(!key ? kNoLocalKeyText : kNoPreferencesPathText));
    return std::nullopt;
  }
  // Held from the load to the save: another instance's change in between
  // would otherwise be lost.
  auto lock = storage::DataFolderLock::acquire(path->parent_path());
  if (!lock) return storage::edit_lock_failure(lock.error()).message();
  storage::Preferenze preferences;
  auto loaded = storage::load_preferences(*path, *key);
  if (!loaded) {
    diagnostic_line(preferences_unreadable_line(loaded.error().message()));
  } else if (*loaded) {
    preferences = std::move(**loaded);
  }
  preferences.dizionari_attivi = kept;
  if (auto saved = storage::save_preferences(*path, *key, preferences); !saved) return saved.error().message();
  return std::nullopt;
}

Answer set_active_dictionaries(const CommandContext& c) {
  auto args = read_arguments(c, TextList{"ids"}, Dictionaries{"state"}, Storage{"storage"});
  if (!args) return failure_answer(args.error());
  auto& [ids, state, storage] = *args;

  auto kept = state.get().with_dictionaries([&ids = ids](const auto& loaded) {
    std::vector<std::string> known = ids;
    dictionaries::filter_known_dictionary_ids(known, loaded);
    return known;
  });
  if (!kept) return internal_error_answer(kept.error().message());
  auto replaced = state.get().with_active_ids([&](auto& active) { active = *kept; });
  if (!replaced) return internal_error_answer(replaced.error().message());

  if (auto failure = save_selection(storage.get(), *kept)) {
    diagnostic_line(selection_not_saved_line(*failure));
    return failure_answer(selection_not_saved_text(*failure));
  }

  std::string body;
  json::write_string_list(*kept, body);
  return success_answer(std::move(body));
}

}  // namespace

std::span<const CommandEntry> dictionary_commands() {
  static constexpr CommandEntry kEntries[] = {
      {"list_dictionaries", &list_dictionaries},
      {"set_active_dictionaries", &set_active_dictionaries},
  };
  return kEntries;
}

}  // namespace zandrelo::app
