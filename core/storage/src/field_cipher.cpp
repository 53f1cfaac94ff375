// The encrypted columns: the same form as every encrypted text, with the
// database's own splitting rule and texts.
#include "encrypted_text_form.hpp"
#include "error_texts.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

tl::expected<std::string, StorageError> encrypt_field(const crypto::Key& key, std::string_view text) {
  auto sealed = seal_text(key, text);
  if (!sealed) return tl::unexpected(StorageError{StorageError::Kind::Cifratura, sealed.error().message()});
  return std::move(*sealed);
}

tl::expected<std::string, StorageError> decrypt_field(const crypto::Key& key, std::string_view encrypted) {
  auto plain = open_encrypted_text(key, encrypted, Split::ExactlyTwoParts);
  if (!plain)
    return tl::unexpected(StorageError{StorageError::Kind::Cifratura, form_fault_text(plain.error(), kFieldFormTexts)});
  return std::move(*plain);
}

}  // namespace zandrelo::storage
