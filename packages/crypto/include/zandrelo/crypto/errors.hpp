// zandrelo/crypto/errors.hpp — the failure values of the crypto library.
//
// Three kinds, each returned as the error side of a tl::expected:
//   InternalError    something no input can cause went wrong (random source,
//                    cipher, signer, key derivation); callers report it as a
//                    fault.
//   DecryptionError  a ciphertext did not authenticate; one value, no detail.
//   SignatureError   why a signature was refused: bad key, malformed
//                    signature text, or a signature that does not verify.
#pragma once

#include <cstdint>
#include <string>

namespace zandrelo::crypto {

// A fault that no caller input provokes. The kind names the fault, never a
// key or a plaintext; message() gives its text (the library's texts are in
// src/errors.cpp).
struct InternalError {
  enum class Kind : std::uint8_t {
    // The random source failed: "sorgente casuale non disponibile". Nothing
    // is encrypted and no key is handed out then: a zero or repeated nonce
    // would give the key away.
    RandomSourceUnavailable,
    // The cipher refused to work (a plaintext longer than 2^36 bytes, or
    // OpenSSL failing to allocate its state):
    // "cifratura fallita (non dovrebbe accadere)".
    CipherFailed,
    // OpenSSL could not set up an Ed25519 key or signature (allocation
    // only): "firma fallita (non dovrebbe accadere)".
    SigningFailed,
    // HKDF was asked for 0 or more than 255 * 32 bytes, or OpenSSL failed:
    // "derivazione della chiave fallita (non dovrebbe accadere)".
    KeyDerivationFailed,
  };

  Kind kind = Kind::CipherFailed;

  // The text of the kind, as above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const InternalError&, const InternalError&) = default;
};

// The one decryption failure. A wrong key, a wrong nonce, an altered ciphertext
// or tag, and a ciphertext shorter than the tag all give this same value:
// telling them apart would only help someone probing the cipher. Each caller
// gives it its own words.
struct DecryptionError {
  friend bool operator==(const DecryptionError&, const DecryptionError&) = default;
};

// Why verify_with_context refused a signature. The kinds are listed in the
// order the checks run; the first failing check decides.
struct SignatureError {
  enum class Kind : std::uint8_t {
    // The 32 public-key bytes are not a point of the curve. `text` is
    // "signature error: Cannot decompress Edwards point".
    InvalidKey,
    // The signature text is not hexadecimal or not 64 bytes. `text` is the
    // hex decoder's message (see hex.hpp) or "lunghezza diversa da 64 byte".
    MalformedSignature,
    // The signature does not verify for this key, context and message.
    // `text` is empty.
    InvalidSignature,
  };

  Kind kind = Kind::InvalidSignature;
  std::string text;

  // The display text (Italian), e.g. "Firma malformata: Odd number of digits".
  [[nodiscard]] std::string message() const;

  friend bool operator==(const SignatureError&, const SignatureError&) = default;
};

}  // namespace zandrelo::crypto
