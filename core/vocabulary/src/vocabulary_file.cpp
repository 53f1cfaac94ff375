// Loading and saving the vocabulary through the encrypted files of storage.
#include "zandrelo/vocabulary/vocabulary_file.hpp"

#include "error_texts.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::vocabulary {

using records::Vocabolario;
using storage::PreferencesError;

// There are three outcomes. A storage error is passed on unchanged; no content from storage gives
// an empty optional; otherwise the parsed vocabulary is returned. Content that does not parse
// becomes Corrupt, with the reader's text after kUnreadableContent as its detail.
tl::expected<std::optional<Vocabolario>, PreferencesError> load_vocabulary_file(const std::filesystem::path& path,
                                                                                 const crypto::Key& key,
                                                                                 storage::FileSystem& files) {
  auto plaintext = storage::read_encrypted_file(path, key, files);
  if (!plaintext) return tl::unexpected(plaintext.error());
  // No content is not an error here; load_personal_vocabulary turns it into an empty vocabulary.
  if (!*plaintext) return std::optional<Vocabolario>();
  auto vocabulary = Vocabolario::from_json_text(**plaintext);
  if (!vocabulary) {
    return tl::unexpected(
        PreferencesError{PreferencesError::Kind::Corrupt, std::string(kUnreadableContent) + vocabulary.error().text()});
  }
  return std::optional<Vocabolario>(std::move(*vocabulary));
}

// Serialises fully and checks the result first, so a failed UTF-8 check returns before anything
// reaches storage.
tl::expected<void, PreferencesError> save_vocabulary_file(const std::filesystem::path& path, const crypto::Key& key,
                                                          const Vocabolario& vocabulary, storage::FileSystem& files) {
  std::string json;
  vocabulary.to_json(json);
  // The writer copies texts byte for byte; a text that is not UTF-8 would
  // make a file that never reads back and so blocks every later edit.
  if (!utf8::is_valid(json)) {
    return tl::unexpected(PreferencesError{PreferencesError::Kind::WriteFailed, std::string(kNotUtf8Serialisation)});
  }
  return storage::write_encrypted_file(path, key, json, files);
}

namespace {

// An error of a non-File kind carries a default PreferencesError; message() reads `file` only for
// Kind::File.
tl::unexpected<VocabularyFileError> missing(VocabularyFileError::Kind kind) {
  return tl::unexpected(VocabularyFileError{kind, {}});
}

tl::unexpected<VocabularyFileError> file_failed(PreferencesError error) {
  return tl::unexpected(VocabularyFileError{VocabularyFileError::Kind::File, std::move(error)});
}

}  // namespace

// The key is checked before the path, so NoLocalKey is reported when both are absent; storage
// errors come back wrapped as Kind::File.
tl::expected<Vocabolario, VocabularyFileError> load_personal_vocabulary(
    const std::optional<crypto::Key>& key, const std::optional<std::filesystem::path>& vocabulary_path,
    storage::FileSystem& files) {
  if (!key) return missing(VocabularyFileError::Kind::NoLocalKey);
  if (!vocabulary_path) return missing(VocabularyFileError::Kind::NoVocabularyPath);
  auto loaded = load_vocabulary_file(*vocabulary_path, *key, files);
  if (!loaded) return file_failed(std::move(loaded.error()));
  if (!*loaded) return Vocabolario{};  // no file yet: schema version 1, no entries
  return std::move(**loaded);
}

// Checks in the same order as loading. A failed UTF-8 check or a failed write also arrives as
// Kind::File.
tl::expected<void, VocabularyFileError> save_personal_vocabulary(
    const std::optional<crypto::Key>& key, const std::optional<std::filesystem::path>& vocabulary_path,
    const Vocabolario& vocabulary, storage::FileSystem& files) {
  if (!key) return missing(VocabularyFileError::Kind::NoLocalKey);
  if (!vocabulary_path) return missing(VocabularyFileError::Kind::NoVocabularyPath);
  auto saved = save_vocabulary_file(*vocabulary_path, *key, vocabulary, files);
  if (!saved) return file_failed(std::move(saved.error()));
  return {};
}

}  // namespace zandrelo::vocabulary
