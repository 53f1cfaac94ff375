// zandrelo/crypto/aes_gcm.hpp — AES-256-GCM with an explicit nonce.
//
// The bare cipher (NIST SP 800-38D, 96-bit nonce, 128-bit tag), exposed so
// that published test vectors can run against it. Production code never calls
// these: it uses encrypt_aes256_gcm / decrypt_aes256_gcm (crypto.hpp), which
// draw a fresh random nonce for every encryption and use no associated data.
// Reusing a nonce under one key reveals the XOR of the plaintexts and lets
// anyone forge tags.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"
#include "zandrelo/crypto/key.hpp"

namespace zandrelo::crypto {

inline constexpr std::size_t kGcmNonceSize = 12;
inline constexpr std::size_t kGcmTagSize = 16;
// Longest plaintext the cipher accepts.
inline constexpr std::uint64_t kGcmMaxPlaintextSize = std::uint64_t{1} << 36;

using Nonce = std::array<std::uint8_t, kGcmNonceSize>;

// Encrypts `plaintext` and authenticates it with `aad`. Gives the encrypted
// bytes followed by the 16-byte tag (plaintext length + 16 bytes).
// Fails with CipherFailed for a plaintext longer than kGcmMaxPlaintextSize
// (OpenSSL's own bound is 32 bytes lower) or when OpenSSL cannot set up.
[[nodiscard]] tl::expected<std::vector<std::uint8_t>, InternalError> aes256_gcm_seal(
    const Key& key, const Nonce& nonce, std::span<const std::uint8_t> aad,
    std::span<const std::uint8_t> plaintext);

// Checks the tag (the last 16 bytes of `ciphertext_and_tag`) and gives the
// plaintext. Any failure, including input shorter than the tag, gives the
// one DecryptionError; no decrypted byte leaves the function then (the
// buffer is wiped).
[[nodiscard]] tl::expected<std::vector<std::uint8_t>, DecryptionError> aes256_gcm_open(
    const Key& key, const Nonce& nonce, std::span<const std::uint8_t> aad,
    std::span<const std::uint8_t> ciphertext_and_tag);

}  // namespace zandrelo::crypto
