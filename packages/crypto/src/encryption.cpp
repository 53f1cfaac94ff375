// The production encryption: a fresh random nonce per call, no AAD.
#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {

tl::expected<EncryptedPayload, InternalError> encrypt_aes256_gcm(
    const Key& key, std::span<const std::uint8_t> plaintext) {
  EncryptedPayload payload;
  // No counter and no fallback: a failed draw stops the encryption, since a
  // zero or repeated nonce under the same key would break GCM.
  if (auto drawn = random_bytes(payload.nonce); !drawn) return tl::unexpected(drawn.error());
  auto sealed = aes256_gcm_seal(key, payload.nonce, {}, plaintext);
  if (!sealed) return tl::unexpected(sealed.error());
  payload.ciphertext = std::move(*sealed);
  return payload;
}

tl::expected<std::vector<std::uint8_t>, DecryptionError> decrypt_aes256_gcm(
    const Key& key, const EncryptedPayload& payload) {
  return aes256_gcm_open(key, payload.nonce, {}, payload.ciphertext);
}

}  // namespace zandrelo::crypto
