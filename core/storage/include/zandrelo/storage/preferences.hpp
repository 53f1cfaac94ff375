// zandrelo/storage/preferences.hpp — the user's preferences and their file.
//
// `Preferenze` lives in `preferenze.enc` in the data folder, an encrypted
// file (encrypted_file.hpp) under the local key. In practice it carries the
// ids of the active dictionaries: the setup hook reads it to restore them,
// and the command that sets them loads it, replaces `dizionari_attivi` and
// saves it whole. The language and theme fields keep their defaults.
//
// The file's plaintext is the record's compact JSON, keys in this order:
//   {"schema_version":1,"dizionari_attivi":[],"lingua_interfaccia":"it",
//    "lingua_analisi":"it","tema":"automatico"}
// A value-initialised `Preferenze{}` is the default record. Reading has no
// defaults: all five keys must be there (object form), or all five values
// in order (array form); undeclared keys are skipped and dropped by the next
// save; null is refused everywhere.
//
//   auto prefs = load_preferences(path, key);            // nothing: no file yet
//   if (!prefs) show(prefs.error().message());
//   Preferenze p = prefs && *prefs ? **prefs : Preferenze{};
//   p.dizionari_attivi = {"sanita"};
//   if (auto saved = save_preferences(path, key, p); !saved) show(saved.error().message());
//
// Loading: the failures of read_encrypted_file as they are; then JSON that
// does not read is Corrupt "Contenuto non interpretabile: " + the reader's
// text with its position ("missing field `tema` at line 1 column 85").
// Saving: the failures of write_encrypted_file as they are; a failed save
// leaves the old file whole. Loading never writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

// The preferences file in the data folder.
inline constexpr std::string_view kPreferencesFileName = "preferenze.enc";

struct Preferenze {
  std::uint32_t schema_version = 1;
  std::vector<std::string> dizionari_attivi;  // in the order given; repeats kept
  std::string lingua_interfaccia = "it";
  std::string lingua_analisi = "it";
  std::string tema = "automatico";

  bool operator==(const Preferenze&) const = default;

  void to_json(std::string& out) const;
  // The whole text is one record, white space around it allowed.
  [[nodiscard]] static tl::expected<Preferenze, json::Error> from_json_text(std::string_view text);
  // One record at the reader's position, object or array form.
  [[nodiscard]] static tl::expected<Preferenze, json::Error> read_json(json::TextReader& reader);

  static constexpr records::FieldTable kFields{
      "struct Preferenze",
      records::field("schema_version", &Preferenze::schema_version),
      records::field("dizionari_attivi", &Preferenze::dizionari_attivi),
      records::field("lingua_interfaccia", &Preferenze::lingua_interfaccia),
      records::field("lingua_analisi", &Preferenze::lingua_analisi),
      records::field("tema", &Preferenze::tema)};
};

[[nodiscard]] tl::expected<void, PreferencesError> save_preferences(const std::filesystem::path& path,
                                                                    const crypto::Key& key,
                                                                    const Preferenze& preferences,
                                                                    FileSystem& files = system_file_system());

// No preferences when the file does not exist.
[[nodiscard]] tl::expected<std::optional<Preferenze>, PreferencesError> load_preferences(
    const std::filesystem::path& path, const crypto::Key& key, FileSystem& files = system_file_system());

}  // namespace zandrelo::storage
