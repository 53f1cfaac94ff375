// zandrelo/storage/encrypted_text.hpp — the one text form of encrypted data.
//
// Every encrypted thing the system keeps or hands out (the encrypted files,
// the encrypted mapping, the encrypted database columns) is this ASCII text:
//
//   base64(nonce, 12 bytes: 16 characters) "." base64(ciphertext + 16-byte tag)
//
// Standard base64 with padding (base64.hpp). No prefix, no version, no white
// space, no line break; a plaintext of n bytes gives 17 + 4*ceil((n+16)/3)
// characters (41 for the empty text). The plaintext is UTF-8 text. Every
// encryption draws a fresh nonce, so one text never encrypts twice alike.
//
//   auto sealed = encrypt_text(key, R"({"mappings":[]})");   // "q1w2...==.Zx9..."
//   auto plain = decrypt_text(key, *sealed);                  // the JSON again
//   if (!plain) show(plain.error().message());
//   // "Preferenze corrotte o manomesse: nonce di lunghezza errata"
//
// decrypt_text, in this order; the first failure decides:
//   1. split at the first "." (later points belong to the ciphertext part)
//                                   Corrupt "formato non riconosciuto"
//   2. nonce part is base64         Corrupt "nonce non decodificabile: " + base64 fault
//   3. nonce is 12 bytes            Corrupt "nonce di lunghezza errata"
//   4. ciphertext part is base64    Corrupt "contenuto non decodificabile: " + base64 fault
//   5. it decrypts under the key    CryptoFailed "decifratura fallita"
//   6. the plaintext is UTF-8       Corrupt "contenuto non UTF-8: " + where
// Callers of the mapping treat every failure alike.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

// The encrypted text of `text` under a fresh nonce. Fails only when the
// random source does (CryptoFailed "sorgente casuale non disponibile"):
// nothing is encrypted under a nonce that might repeat.
[[nodiscard]] tl::expected<std::string, PreferencesError> encrypt_text(const crypto::Key& key,
                                                                       std::string_view text);

// The decrypted text, or the failure of the steps above.
[[nodiscard]] tl::expected<std::string, PreferencesError> decrypt_text(const crypto::Key& key,
                                                                       std::string_view encrypted);

}  // namespace zandrelo::storage
