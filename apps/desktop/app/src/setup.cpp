// Start-up loading: the signed dictionary packages into the dictionary
// state, the name-recognition report, the active dictionaries from the
// preferences. Nothing here stops start-up: each problem is one line on
// stderr (L1 to L10 below) or nothing.
#include "zandrelo/app/setup.hpp"


#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/loaded.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/ner/location.hpp"
#include "zandrelo/records/dictionary_package.hpp"
#include "zandrelo/storage/preferences.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDictionariesVariable = "ZANDRELO_DICTIONARIES_DIR";
constexpr std::string_view kPackageSuffix = ".pkg.json";

bool is_existing_directory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The variable, when set to UTF-8, decides alone: an existing folder or no
// dictionary at all. Otherwise `dictionaries` among the resources.
std::optional<fs::path> dictionaries_folder(const AppHandle& app) {
  const char* variable = std::getenv(std::string(kDictionariesVariable).c_str());
  if (variable != nullptr && utf8::is_valid(variable)) {
    fs::path folder(variable);
    if (is_existing_directory(folder)) return folder;
    return std::nullopt;
  }
  if (!app.resources) return std::nullopt;
  fs::path folder = *app.resources / "dictionaries";
  if (is_existing_directory(folder)) return folder;
  return std::nullopt;
}

// The part after the last dot is exactly "json"; a name whose only dot is
// its first character has no extension.
bool is_candidate(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  return std::string_view(name).substr(dot + 1) == "json";
}

// The whole file as UTF-8, or nothing: a folder, a file that cannot be
// opened or read, bytes that are not UTF-8. Only regular files are read,
// so a pipe or a device in the folder cannot hold start-up.
std::optional<std::string> read_text_file(const fs::path& path) {
  auto bytes = files::read_regular_file(path);
  if (!bytes || !utf8::is_valid(*bytes)) return std::nullopt;
  return std::move(*bytes);
}

// "description" of the source when it is a JSON string, else empty.
std::string description_of(std::string_view content) {
  const auto value = json::parse_value(content);
  if (!value) return {};
  const json::Value* description = value->find("description");
  if (description == nullptr || !description->is_string()) return {};
  return description->as_string();
}

// Steps 1 to 3: the accepted packages in enumeration order.
std::vector<dictionaries::LoadedDictionary> load_packages(const AppHandle& app,
                                                          std::span<const crypto::Ed25519PublicKey> trusted_keys) {
  std::vector<dictionaries::LoadedDictionary> loaded;
  const auto folder = dictionaries_folder(app);
  if (!folder) return loaded;
  std::error_code error;
  fs::directory_iterator entries(*folder, error);
  if (error) return loaded;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    const std::string name = entries->path().filename().string();
    if (!is_candidate(name)) continue;
    const fs::path path = *folder / name;
    const std::string shown = path.string();

    const auto text = read_text_file(path);
    if (!text) continue;
    if (!std::string_view(shown).ends_with(kPackageSuffix)) {
      diagnostic_line(unsigned_dictionary_line(shown));  // L1
      continue;
    }
    auto package = records::PacchettoDizionario::from_json_text(*text);
    if (!package) {
      diagnostic_line(package_unreadable_line(shown, package.error().text()));  // L2
      continue;
    }
    if (auto verified = dictionaries::verify_dictionary_package(*package, trusted_keys, dictionaries::APP_VERSION,
                                                                /*allow_unsigned=*/false);
        !verified) {
      diagnostic_line(dictionary_refused_line(shown, verified.error().message()));  // L3
      continue;
    }
    auto compiled = dictionaries::parse_dictionary_source(package->contenuto);
    if (!compiled) {
      diagnostic_line(dictionary_ignored_line(shown, compiled.error().message()));  // L4
      continue;
    }
    auto info = dictionaries::dictionary_info(*compiled, description_of(package->contenuto));
    loaded.push_back(dictionaries::LoadedDictionary{std::move(info), std::move(*compiled)});
  }
  return loaded;
}

// Step 6: one line on the sidecar; the location itself is dropped.
void report_name_recognition(const AppHandle& app) {
  const auto where = ner::locate_ner_sidecar(app);
  if (const auto* found = std::get_if<ner::NerSidecarLocation::Located>(&where.value)) {
    diagnostic_line(names_active_line(ner::name_of(found->kind), found->program));  // L7
  } else if (const auto* absent = std::get_if<ner::NerSidecarLocation::ExpectedButAbsent>(&where.value)) {
    diagnostic_line(names_absent_line(absent->reason));  // L8
  } else {
    diagnostic_line(kNamesNotExpectedLine);  // L9
  }
}

// Step 8: the active ids of the preferences, or nothing to restore.
std::optional<std::vector<std::string>> preferred_ids(const StorageState* storage) {
  if (storage == nullptr || !storage->key() || !storage->preferences_path()) return std::nullopt;
  auto preferences = storage::load_preferences(*storage->preferences_path(), *storage->key());
  if (!preferences) {
    diagnostic_line(preferences_unreadable_line(preferences.error().message()));  // L10
    return std::nullopt;
  }
  if (!*preferences) return std::nullopt;
  return std::move((*preferences)->dizionari_attivi);
}

}  // namespace

void setup_app(const AppHandle& app, ManagedStates& states, std::span<const crypto::Ed25519PublicKey> trusted_keys) {
  dictionaries::DictionaryState* dictionary_state = states.dictionaries;

  // 1. to 5.
  auto loaded = load_packages(app, trusted_keys);
  dictionaries::sort_dictionaries(loaded);
  if (loaded.empty()) {
    diagnostic_line(kNoDictionaryLine);  // L5
  } else {
    diagnostic_line(dictionaries_loaded_line(loaded.size()));  // L6
    report_name_recognition(app);                                            // 6.
  }
  if (dictionary_state == nullptr) return;

  // 7. A lock that failed cannot be set: the commands report it.
  (void)dictionary_state->with_dictionaries([&](auto& dictionaries) { dictionaries = std::move(loaded); });

  // 8. to 10.
  const auto preferred = preferred_ids(states.storage);
  auto known = dictionary_state->with_dictionaries([](const auto& dictionaries) {
    std::vector<std::string> ids;
    for (std::string_view id : dictionaries::ids_of(dictionaries)) ids.emplace_back(id);
    return ids;
  });
  if (!known) return;
  std::vector<std::string> active;
  if (preferred) {
    const std::vector<std::string_view> views(known->begin(), known->end());
    active = dictionaries::present_dictionary_ids(*preferred, views);
  } else {
    active = std::move(*known);
  }
  (void)dictionary_state->with_active_ids([&](auto& ids) { ids = std::move(active); });
}

}  // namespace zandrelo::app
