/*
 * Turns a preferences failure into the user's Italian message: a fixed prefix chosen by the
 * failure's kind, followed by its own detail text.
 */
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

std::string PreferencesError::message() const {
  switch (kind) {
    case Kind::ReadFailed: return "Errore nella lettura delle preferenze: " + text;
    case Kind::WriteFailed: return "Errore nella scrittura delle preferenze: " + text;
    case Kind::CryptoFailed: return "Errore di cifratura/de-cifratura: " + text;
    case Kind::Corrupt: return "Preferenze corrotte o manomesse: " + text;
  }
  return text;  // only a cast can produce another kind
}

}  // namespace zandrelo::storage
