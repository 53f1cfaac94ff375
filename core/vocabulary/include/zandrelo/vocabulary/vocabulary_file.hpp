// zandrelo/vocabulary/vocabulary_file.hpp — `vocabolario.enc`, the
// personal vocabulary's encrypted file.
//
// The plaintext is the compact JSON of a Vocabolario, encrypted under the
// local key like every file of local storage. Nothing keeps the vocabulary
// in memory: every command loads the file afresh, and every edit saves the
// whole vocabulary back.
//
// Invariants:
//   1. A missing file is an empty vocabulary (schema version 1, no entries);
//      loading never creates it. The first save does.
//   2. Loading never writes. A file that cannot be read, decrypted or parsed
//      is an error and is left as it is; since every edit loads before it
//      saves, no edit overwrites such a file.
//   3. `schema_version` is neither checked nor changed: a file of version 3
//      loads as 3 and is saved back as 3.
//   4. A save replaces the file whole through a temporary beside it, so an
//      interrupted save leaves the old file or the new one, never a mix.
//
// The failures are VocabularyFileError values; their texts (message()) name
// the vocabulary (a file failure is a PreferencesError, shown by its
// vocabulary_message()):
//   NoLocalKey                   "Chiave locale non disponibile."
//   NoVocabularyPath             "Percorso del vocabolario non disponibile."
//   File, plaintext not a Vocabolario
//                                "Vocabolario corrotto o manomesso: Contenuto non interpretabile: "
//                                + the reader's text ("missing field `voci` at line 1 column 20")
//   File, text that is not UTF-8 "Errore nella scrittura del vocabolario: Serializzazione fallita: "
//                                + "testo non UTF-8" (it could never be read back)
//   File, any other read, decrypt or write failure: PreferencesError::vocabulary_message.
// The key is checked before the path, and neither file is touched when one
// is missing.
//
//   auto v = load_personal_vocabulary(state.key, state.vocabulary_path);
//   if (!v) return answer_error(v.error().message());
//   if (auto e = add_vocabulary_entry(v->voci, entry); !e) return answer_error(e.error().message());
//   if (auto s = save_personal_vocabulary(state.key, state.vocabulary_path, *v); !s) return answer_error(s.error().message());
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/records/vocabulary.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::vocabulary {

// Why the personal vocabulary could not be loaded or saved.
struct VocabularyFileError {
  enum class Kind : std::uint8_t {
    NoLocalKey,        // storage has no local key
    NoVocabularyPath,  // storage has no vocabulary path
    File,              // the file failed: `file` says how
  };

  Kind kind = Kind::File;
  storage::PreferencesError file;  // File only

  // The display text (Italian), as listed above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const VocabularyFileError&, const VocabularyFileError&) = default;
};

// The vocabulary of the storage state's key and path (both fixed after
// start-up; either is absent when storage could not be set up), or why not.
[[nodiscard]] tl::expected<records::Vocabolario, VocabularyFileError> load_personal_vocabulary(
    const std::optional<crypto::Key>& key, const std::optional<std::filesystem::path>& vocabulary_path,
    storage::FileSystem& files = storage::system_file_system());

[[nodiscard]] tl::expected<void, VocabularyFileError> save_personal_vocabulary(
    const std::optional<crypto::Key>& key, const std::optional<std::filesystem::path>& vocabulary_path,
    const records::Vocabolario& vocabulary, storage::FileSystem& files = storage::system_file_system());

// Below them, on a path and a key. Nothing (no file), the vocabulary, or
// the failure.
[[nodiscard]] tl::expected<std::optional<records::Vocabolario>, storage::PreferencesError> load_vocabulary_file(
    const std::filesystem::path& path, const crypto::Key& key,
    storage::FileSystem& files = storage::system_file_system());

[[nodiscard]] tl::expected<void, storage::PreferencesError> save_vocabulary_file(
    const std::filesystem::path& path, const crypto::Key& key, const records::Vocabolario& vocabulary,
    storage::FileSystem& files = storage::system_file_system());

}  // namespace zandrelo::vocabulary
