// zandrelo/storage/preferences_error.hpp — the error of the encrypted files
// and of the encrypted mapping.
//
// One type for the preferences file, the vocabulary file and the encrypted
// mapping alike: the member says which step failed, `text` says how, and
// `message()` puts the member's Italian prefix before it:
//
//   ReadFailed    "Errore nella lettura delle preferenze: "   the file could not be read
//   WriteFailed   "Errore nella scrittura delle preferenze: " the file, its temporary or its
//                                                              folder could not be written, or
//                                                              the content could not become JSON
//   CryptoFailed  "Errore di cifratura/de-cifratura: "        wrong key, or altered nonce,
//                                                              ciphertext or tag
//   Corrupt       "Preferenze corrotte o manomesse: "         not a well-formed encrypted text,
//                                                              a plaintext that is not UTF-8, or
//                                                              decrypted JSON that does not read
#pragma once

#include <cstdint>
#include <string>

namespace zandrelo::storage {

struct PreferencesError {
  enum class Kind : std::uint8_t { ReadFailed, WriteFailed, CryptoFailed, Corrupt };

  Kind kind = Kind::Corrupt;
  std::string text;

  // The member's prefix followed by `text`.
  [[nodiscard]] std::string message() const;
  // The same for the vocabulary file, whose failures name the vocabulary:
  //   ReadFailed    "Errore nella lettura del vocabolario: "
  //   WriteFailed   "Errore nella scrittura del vocabolario: "
  //   CryptoFailed  "Errore di cifratura/de-cifratura del vocabolario: "
  //   Corrupt       "Vocabolario corrotto o manomesso: "
  [[nodiscard]] std::string vocabulary_message() const;

  friend bool operator==(const PreferencesError&, const PreferencesError&) = default;
};

}  // namespace zandrelo::storage
