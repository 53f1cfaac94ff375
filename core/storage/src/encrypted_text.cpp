// Encrypted texts, with decrypt_text's own words for the steps of the form.
#include "zandrelo/storage/encrypted_text.hpp"

#include "encrypted_text_form.hpp"
#include "error_texts.hpp"

namespace zandrelo::storage {

tl::expected<std::string, PreferencesError> encrypt_text(const crypto::Key& key, std::string_view text) {
  auto sealed = seal_text(key, text);
  // A sealing failure is always reported as CryptoFailed, carrying the crypto layer's message, and
  // never as Corrupt.
  if (!sealed) return tl::unexpected(PreferencesError{PreferencesError::Kind::CryptoFailed, sealed.error().message()});
  return std::move(*sealed);
}

tl::expected<std::string, PreferencesError> decrypt_text(const crypto::Key& key, std::string_view encrypted) {
  // With AtFirstPoint, any further '.' stays in the ciphertext part handed to the decoder, unlike
  // decrypt_field's ExactlyTwoParts.
  auto plain = open_encrypted_text(key, encrypted, Split::AtFirstPoint);
  // The wording comes from kTextFormTexts, so the same fault reads differently here than from a
  // file or a field.
  if (!plain) return tl::unexpected(form_fault_error(plain.error(), kTextFormTexts));
  return std::move(*plain);
}

}  // namespace zandrelo::storage
