// The encrypted columns: the same form as every encrypted text, with the
// database's own splitting rule and texts.
#include "encrypted_text_form.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

namespace {

std::string field_failure_text(const FormFault& f) {
  using Step = FormFault::Step;
  switch (f.step) {
    case Step::Parts: return "Formato non valido";
    case Step::NonceBase64: return "Decodifica nonce fallita: " + f.base64.message();
    case Step::NonceLength: return "Nonce con lunghezza errata";
    case Step::CiphertextBase64: return "Decodifica ciphertext fallita: " + f.base64.message();
    case Step::Decryption: return "Decrittazione fallita";
    case Step::Utf8: return "Conversione UTF-8 fallita: " + f.utf8;
  }
  return "Formato non valido";  // only a cast can produce another step
}

}  // namespace

tl::expected<std::string, StorageError> encrypt_field(const crypto::Key& key, std::string_view text) {
  auto sealed = seal_text(key, text);
  if (!sealed) return tl::unexpected(StorageError{StorageError::Kind::Cifratura, sealed.error().message()});
  return std::move(*sealed);
}

tl::expected<std::string, StorageError> decrypt_field(const crypto::Key& key, std::string_view encrypted) {
  auto plain = open_encrypted_text(key, encrypted, Split::ExactlyTwoParts);
  if (!plain) return tl::unexpected(StorageError{StorageError::Kind::Cifratura, field_failure_text(plain.error())});
  return std::move(*plain);
}

}  // namespace zandrelo::storage
