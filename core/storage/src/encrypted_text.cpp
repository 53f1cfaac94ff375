// decrypt_text's own words for the steps of the encrypted-text form.
#include "zandrelo/storage/encrypted_text.hpp"

#include "encrypted_text_form.hpp"

namespace zandrelo::storage {

namespace {

PreferencesError text_failure(const FormFault& f) {
  using Step = FormFault::Step;
  using Kind = PreferencesError::Kind;
  switch (f.step) {
    case Step::Parts: return {Kind::Corrupt, "formato non riconosciuto"};
    case Step::NonceBase64: return {Kind::Corrupt, "nonce non decodificabile: " + f.base64.message()};
    case Step::NonceLength: return {Kind::Corrupt, "nonce di lunghezza errata"};
    case Step::CiphertextBase64: return {Kind::Corrupt, "contenuto non decodificabile: " + f.base64.message()};
    case Step::Decryption: return {Kind::CryptoFailed, "decifratura fallita"};
    case Step::Utf8: return {Kind::Corrupt, "contenuto non UTF-8: " + f.utf8};
  }
  return {Kind::Corrupt, "formato non riconosciuto"};  // only a cast can produce another step
}

}  // namespace

tl::expected<std::string, PreferencesError> encrypt_text(const crypto::Key& key, std::string_view text) {
  auto sealed = seal_text(key, text);
  if (!sealed) return tl::unexpected(PreferencesError{PreferencesError::Kind::CryptoFailed, sealed.error().message()});
  return std::move(*sealed);
}

tl::expected<std::string, PreferencesError> decrypt_text(const crypto::Key& key, std::string_view encrypted) {
  auto plain = open_encrypted_text(key, encrypted, Split::AtFirstPoint);
  if (!plain) return tl::unexpected(text_failure(plain.error()));
  return std::move(*plain);
}

}  // namespace zandrelo::storage
