#include "zandrelo/sign/sign.hpp"

namespace zandrelo::sign {

std::string SignError::message() const {
  switch (kind) {
    case Kind::KeyFormat: return "chiave privata non leggibile: " + detail;
    case Kind::ManifestInvalid: return "manifesto non valido: " + detail;
    case Kind::ContentNotUtf8: return "il contenuto non \u00e8 UTF-8 valido";
    case Kind::ContentRefused: return "contenuto rifiutato: " + detail;
    case Kind::PackageRefused: return "pacchetto rifiutato dalla verifica: " + detail;
    case Kind::SigningFailed: return "firma non riuscita: " + detail;
  }
  return {};
}

}  // namespace zandrelo::sign
