// Loading and saving the vocabulary through the encrypted files of storage.
#include "zandrelo/vocabulary/vocabulary_file.hpp"

#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::vocabulary {

using records::Vocabolario;
using storage::PreferencesError;

tl::expected<std::optional<Vocabolario>, PreferencesError> load_vocabulary_file(const std::filesystem::path& path,
                                                                                 const crypto::Key& key,
                                                                                 storage::FileSystem& files) {
  auto plaintext = storage::read_encrypted_file(path, key, files);
  if (!plaintext) return tl::unexpected(plaintext.error());
  if (!*plaintext) return std::optional<Vocabolario>();
  auto vocabulary = Vocabolario::from_json_text(**plaintext);
  if (!vocabulary) {
    return tl::unexpected(
        PreferencesError{PreferencesError::Kind::Corrupt, "Contenuto non interpretabile: " + vocabulary.error().text()});
  }
  return std::optional<Vocabolario>(std::move(*vocabulary));
}

tl::expected<void, PreferencesError> save_vocabulary_file(const std::filesystem::path& path, const crypto::Key& key,
                                                          const Vocabolario& vocabulary, storage::FileSystem& files) {
  std::string json;
  vocabulary.to_json(json);
  // The writer copies texts byte for byte; a text that is not UTF-8 would
  // make a file that never reads back and so blocks every later edit.
  if (!utf8::is_valid(json)) {
    return tl::unexpected(PreferencesError{PreferencesError::Kind::WriteFailed, "Serializzazione fallita: testo non UTF-8"});
  }
  return storage::write_encrypted_file(path, key, json, files);
}

tl::expected<Vocabolario, std::string> load_personal_vocabulary(const std::optional<crypto::Key>& key,
                                                                const std::optional<std::filesystem::path>& vocabulary_path,
                                                                storage::FileSystem& files) {
  if (!key) return tl::unexpected(std::string(kNoLocalKey));
  if (!vocabulary_path) return tl::unexpected(std::string(kNoVocabularyPath));
  auto loaded = load_vocabulary_file(*vocabulary_path, *key, files);
  if (!loaded) return tl::unexpected(loaded.error().message());
  if (!*loaded) return Vocabolario{};  // no file yet: schema version 1, no entries
  return std::move(**loaded);
}

tl::expected<void, std::string> save_personal_vocabulary(const std::optional<crypto::Key>& key,
                                                         const std::optional<std::filesystem::path>& vocabulary_path,
                                                         const Vocabolario& vocabulary, storage::FileSystem& files) {
  if (!key) return tl::unexpected(std::string(kNoLocalKey));
  if (!vocabulary_path) return tl::unexpected(std::string(kNoVocabularyPath));
  auto saved = save_vocabulary_file(*vocabulary_path, *key, vocabulary, files);
  if (!saved) return tl::unexpected(saved.error().message());
  return {};
}

}  // namespace zandrelo::vocabulary
