// Sealing and opening a session's mapping under the session's own key.
#include <span>
#include <string>
#include <string_view>

#include "zandrelo/app/session_state.hpp"

namespace zandrelo::app {

// Serialises the mapping to JSON text and encrypts those bytes with AES-256-GCM under the given
// key. An internal error from the crypto layer is passed through unchanged.
tl::expected<crypto::EncryptedPayload, crypto::InternalError> encrypt_entity_mapping(
    const records::EntityMapping& mapping, const crypto::Key& key) {
  std::string json;
  mapping.to_json(json);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(json.data());
  return crypto::encrypt_aes256_gcm(key, std::span<const std::uint8_t>(bytes, json.size()));
}

// A failed decryption (wrong key or altered payload) and JSON that does not parse both give the
// same MappingUnreadable, so callers cannot tell the two apart.
tl::expected<records::EntityMapping, MappingUnreadable> decrypt_entity_mapping(const crypto::EncryptedPayload& payload,
                                                                               const crypto::Key& key) {
  const auto plain = crypto::decrypt_aes256_gcm(key, payload);
  if (!plain) return tl::unexpected(MappingUnreadable{});
  const std::string_view text(reinterpret_cast<const char*>(plain->data()), plain->size());
  auto mapping = records::EntityMapping::from_json_text(text);
  if (!mapping) return tl::unexpected(MappingUnreadable{});
  return std::move(*mapping);
}

}  // namespace zandrelo::app
