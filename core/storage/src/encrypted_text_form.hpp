// The encrypted-text form, shared by the three readers that give it their
// own texts: decrypt_text, read_encrypted_file and decrypt_field.
//
//   <base64 of the 12-byte nonce> "." <base64 of ciphertext and 16-byte tag>
//
// Nothing is trimmed; the steps run in the order of `Fault`, and the first
// failing one is reported.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

// Where the form is cut into its two parts.
enum class Split : std::uint8_t {
  AtFirstPoint,      // everything after the first "." is the ciphertext part
  ExactlyTwoParts,   // exactly one "." in the whole text
};

struct FormFault {
  enum class Step : std::uint8_t {
    Parts,               // no "." (or, ExactlyTwoParts, not exactly one)
    NonceBase64,         // `base64` tells why
    NonceLength,         // decoded, but not 12 bytes
    CiphertextBase64,    // `base64` tells why
    Decryption,          // wrong key, altered text, ciphertext shorter than the tag
    Utf8,                // `utf8` tells where
  };
  Step step = Step::Parts;
  crypto::Base64Error base64{};
  std::string utf8;
};

// The plaintext of an encrypted text, or the step that failed.
[[nodiscard]] tl::expected<std::string, FormFault> open_encrypted_text(const crypto::Key& key,
                                                                      std::string_view text, Split split);

struct FormFaultTexts;

// The failed step in one reader's words (a table in storage_error.cpp),
// with the base64 error's or the UTF-8 fault's text after its prefix.
[[nodiscard]] std::string form_fault_text(const FormFault& fault, const FormFaultTexts& texts);

// The encrypted files' and texts' error: CryptoFailed for Decryption,
// Corrupt for every other step.
[[nodiscard]] PreferencesError form_fault_error(const FormFault& fault, const FormFaultTexts& texts);

// A fresh nonce, then the form. Fails only when the random source does.
[[nodiscard]] tl::expected<std::string, crypto::InternalError> seal_text(const crypto::Key& key,
                                                                        std::string_view plaintext);

}  // namespace zandrelo::storage
