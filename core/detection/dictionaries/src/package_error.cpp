/*
 * Turns a PackageError into the Italian text shown for it, choosing by kind: format and version
 * refusals quote the found and expected values, and a rejected signature passes on the signature
 * error's own message.
 */
#include <string>

#include "zandrelo/dictionaries/package.hpp"

namespace zandrelo::dictionaries {

std::string PackageError::message() const {
  switch (kind) {
    case Kind::UnsupportedFormat:
      return "Formato del pacchetto non supportato: trovato " + std::to_string(found_format) + ", atteso " +
             std::to_string(expected_format);
    case Kind::AppTooOld:
      return "Questo dizionario richiede Zandrelo " + required_version + " o successivo (versione corrente " +
             current_version + ")";
    case Kind::ContentAltered:
      return "Il contenuto del dizionario non corrisponde a quello dichiarato: il file \u00e8 stato alterato";
    case Kind::SignatureRejected: return signature.message();
    case Kind::Unsigned:
      return "Il dizionario non \u00e8 firmato e questa versione di Zandrelo accetta solo dizionari firmati";
  }
  // Reached only when kind holds none of the listed enumerators; the text is then empty.
  return {};
}

}  // namespace zandrelo::dictionaries
