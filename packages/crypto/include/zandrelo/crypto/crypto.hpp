// zandrelo/crypto/crypto.hpp — keys, authenticated encryption and signature
// checks for the whole system.
//
// What it does
//   * generate_key: a fresh 32-byte key from the random source.
//   * encrypt_aes256_gcm / decrypt_aes256_gcm: AES-256-GCM under such a key,
//     a fresh random 12-byte nonce for every encryption, no associated data,
//     the 16-byte tag after the encrypted bytes.
//   * verify_with_context: an Ed25519 signature over
//     context text || 0x00 || message, so a signature made for one domain
//     never verifies in another.
//   * Below these: random bytes and UUIDs (random.hpp), hex (hex.hpp),
//     SHA-256 and HKDF (digest.hpp), and the bare cipher and signature
//     primitives for vectors and tools (aes_gcm.hpp, ed25519.hpp), and base64
//     (base64.hpp), the text form of keys and encrypted texts, and wipe
//     (wipe.hpp), which zeroes a key before its memory is let go.
//   Nothing here keeps state, touches a file or logs; every call stands alone
//   and may run on any thread at the same time as any other.
//
// What it refuses
//   * To encrypt when the random source fails (InternalError
//     "sorgente casuale non disponibile"): never a zero or repeated nonce.
//   * To encrypt more than 2^36 bytes (InternalError
//     "cifratura fallita (non dovrebbe accadere)").
//   * To return any plaintext from a ciphertext that does not authenticate.
//   * Signatures whose key is not a curve point, whose text is not exactly
//     128 hex digits, or whose S is not below the group order.
//
// Example (namespace crypto = zandrelo::crypto)
//   auto key = crypto::generate_key();                       // Key or error
//   auto sealed = crypto::encrypt_aes256_gcm(*key, bytes);   // nonce inside
//   auto plain = crypto::decrypt_aes256_gcm(*key, *sealed);  // or DecryptionError
//   auto ok = crypto::verify_with_context(crypto::SigningContext::Dictionaries,
//                                         trusted_key, package, signature_hex);
//   if (!ok) show(ok.error().message());  // "Firma malformata: Odd number of digits"
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/aes_gcm.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/crypto/digest.hpp"
#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/crypto/errors.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/crypto/key.hpp"
#include "zandrelo/crypto/random.hpp"
#include "zandrelo/crypto/wipe.hpp"

namespace zandrelo::crypto {

// ---------------------------------------------------------------------------
// Authenticated encryption

// The result of one encryption, owned by the caller. Its text form belongs to
// the caller's storage format, not to this library.
struct EncryptedPayload {
  // The encrypted bytes (as many as the plaintext had), then the 16-byte tag.
  std::vector<std::uint8_t> ciphertext;
  // Drawn from the random source for this one encryption.
  Nonce nonce{};

  friend bool operator==(const EncryptedPayload&, const EncryptedPayload&) = default;
};

// Encrypts `plaintext` under a new random nonce. Fails only when the random
// source fails (RandomSourceUnavailable) or the plaintext is longer than
// 2^36 bytes (CipherFailed); nothing is encrypted then.
[[nodiscard]] tl::expected<EncryptedPayload, InternalError> encrypt_aes256_gcm(
    const Key& key, std::span<const std::uint8_t> plaintext);

// The plaintext, or DecryptionError for a wrong key, a wrong nonce, an altered
// ciphertext or tag, or a ciphertext shorter than 16 bytes.
[[nodiscard]] tl::expected<std::vector<std::uint8_t>, DecryptionError> decrypt_aes256_gcm(
    const Key& key, const EncryptedPayload& payload);

// ---------------------------------------------------------------------------
// Signatures under a context

// The domain a signature is made for. Each member owns a fixed ASCII context
// text; the package-signing tool must use the same one (it calls
// signing_message).
enum class SigningContext : std::uint8_t {
  Dictionaries,  // dictionary packages: "zandrelo/dizionari/v1" (21 bytes)
};

// The context text of a member.
[[nodiscard]] std::string_view context_text(SigningContext context);

// The bytes that are signed: the context text, one 0x00 byte, then `message`,
// built in one allocation of exactly that length.
[[nodiscard]] std::vector<std::uint8_t> signing_message(SigningContext context,
                                                        std::span<const std::uint8_t> message);

// Checks `signature_hex` over signing_message(context, message) under
// `public_key`. The checks run in this order and the first failure decides:
//   1. the key decompresses (edwards_point_decompresses) — else InvalidKey;
//   2. the text is hex (hex_decode) — else MalformedSignature, decoder text;
//   3. it is 64 bytes — else MalformedSignature "lunghezza diversa da 64 byte";
//   4. ed25519_verify over the context-prefixed bytes — else InvalidSignature.
// The dictionary package check calls this once per trusted key and stops at
// the first success.
[[nodiscard]] tl::expected<void, SignatureError> verify_with_context(
    SigningContext context, const Ed25519PublicKey& public_key,
    std::span<const std::uint8_t> message, std::string_view signature_hex);

}  // namespace zandrelo::crypto
