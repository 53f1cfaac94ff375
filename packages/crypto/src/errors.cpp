// Display texts of the signature errors.
#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {

std::string SignatureError::message() const {
  switch (kind) {
    case Kind::InvalidKey:
      return "Chiave non valida: " + text;
    case Kind::MalformedSignature:
      return "Firma malformata: " + text;
    case Kind::InvalidSignature:
      return "La firma non è valida per questo contenuto: il file potrebbe essere stato "
             "alterato o firmato da una chiave non autorizzata";
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::crypto
