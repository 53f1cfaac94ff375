#include <string>

#include "zandrelo/dictionaries/compiled.hpp"

namespace zandrelo::dictionaries {

std::string DictionaryError::message() const {
  // The dash is U+2014 with one blank on each side.
  switch (kind) {
    case Kind::InvalidJson: return "dizionario '" + dictionary + "': JSON non valido \u2014 " + reason;
    case Kind::UnknownCategory:
      return "dizionario '" + dictionary + "', pattern '" + pattern + "': la categoria '" + category +
             "' non esiste nella tassonomia";
    case Kind::InvalidRegex:
      return "dizionario '" + dictionary + "', pattern '" + pattern + "': regex non compilabile \u2014 " + reason;
    case Kind::LoadedTwice: return "il dizionario '" + dictionary + "' \u00e8 stato caricato due volte";
  }
  return {};
}

}  // namespace zandrelo::dictionaries
