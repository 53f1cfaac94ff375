// zandrelo/crypto/ed25519.hpp — bare Ed25519 (RFC 8032), no signing context.
//
// Exposed so that published vectors can run against it and so that the
// package-signing tool can sign. Product code verifies only through
// verify_with_context (crypto.hpp), which puts the context text in front of
// the message. No private key is built into the product: signing takes the
// seed from its caller.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {

using Ed25519PublicKey = std::array<std::uint8_t, 32>;
using Ed25519Seed = std::array<std::uint8_t, 32>;  // the RFC 8032 private key
using Ed25519Signature = std::array<std::uint8_t, 64>;

struct Ed25519KeyPair {
  Ed25519Seed seed{};
  Ed25519PublicKey public_key{};
};

// Whether the 32 bytes decode as a compressed Edwards point. y is taken as the
// low 255 bits reduced mod 2^255-19 (so non-canonical y is accepted), and the
// point exists when (y^2-1)/(d*y^2+1) is a square mod p. The sign bit never
// makes a key invalid, not even for x = 0, and points of small order pass.
[[nodiscard]] bool edwards_point_decompresses(const Ed25519PublicKey& encoded);

// RFC 8032 verification, non-strict: S must be below the group order l and
// the encoding of [S]B - [k]A must equal R byte for byte; keys and R of small
// order are not refused for that. Any failure, including a key that does not
// decompress, gives false.
[[nodiscard]] bool ed25519_verify(const Ed25519PublicKey& public_key,
                                  std::span<const std::uint8_t> message,
                                  const Ed25519Signature& signature);

// The public key of a seed (SigningFailed only when OpenSSL cannot set up).
[[nodiscard]] tl::expected<Ed25519PublicKey, InternalError> ed25519_public_key(
    const Ed25519Seed& seed);

// A deterministic RFC 8032 signature of `message` (SigningFailed only when
// OpenSSL cannot set up).
[[nodiscard]] tl::expected<Ed25519Signature, InternalError> ed25519_sign(
    const Ed25519Seed& seed, std::span<const std::uint8_t> message);

// A new key pair from the random source (RandomSourceUnavailable when it
// fails).
[[nodiscard]] tl::expected<Ed25519KeyPair, InternalError> ed25519_keypair();

}  // namespace zandrelo::crypto
