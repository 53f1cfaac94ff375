/*
 * Saves and loads Preferenze as JSON inside an encrypted file. The record helpers convert the
 * record to and from JSON, while save_preferences and load_preferences pass the text through
 * write_encrypted_file and read_encrypted_file.
 */
#include "zandrelo/storage/preferences.hpp"

#include "error_texts.hpp"
#include "zandrelo/storage/encrypted_file.hpp"

namespace zandrelo::storage {

void Preferenze::to_json(std::string& out) const { records::write_record(*this, out); }

tl::expected<Preferenze, json::Error> Preferenze::from_json_text(std::string_view text) {
  return records::read_record_text<Preferenze>(text);
}

tl::expected<Preferenze, json::Error> Preferenze::read_json(json::TextReader& reader) {
  return records::read_record<Preferenze>(reader);
}

tl::expected<void, PreferencesError> save_preferences(const std::filesystem::path& path, const crypto::Key& key,
                                                      const Preferenze& preferences, FileSystem& files) {
  // Writing JSON into memory cannot fail, so there is no serialisation
  // failure to report here.
  std::string json;
  preferences.to_json(json);
  // Every failure comes from write_encrypted_file and is passed on unchanged.
  return write_encrypted_file(path, key, json, files);
}

tl::expected<std::optional<Preferenze>, PreferencesError> load_preferences(const std::filesystem::path& path,
                                                                          const crypto::Key& key,
                                                                          FileSystem& files) {
  auto text = read_encrypted_file(path, key, files);
  if (!text) return tl::unexpected(text.error());
  // When read_encrypted_file gives no text, the result is an empty optional rather than an error.
  if (!*text) return std::optional<Preferenze>();
  auto record = Preferenze::from_json_text(**text);
  // Text that decrypted but does not read as a record is Corrupt, with the JSON reader's message
  // after kUnreadableContentText.
  if (!record)
    return tl::unexpected(
        PreferencesError{PreferencesError::Kind::Corrupt, std::string(kUnreadableContentText) + record.error().text()});
  return std::optional<Preferenze>(std::move(*record));
}

}  // namespace zandrelo::storage
