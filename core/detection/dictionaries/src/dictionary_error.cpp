// Every text of the dictionaries library: the display texts of a
// dictionary's, a package's and a lock's failures, and the line of a
// pattern that was not applied.
#include <string>

#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/dictionary_state.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::dictionaries {

// Each kind uses only its own fields. For example, UnknownCategory for dictionary "med", pattern
// "p1" and category "Foo" gives "dizionario 'med', pattern 'p1': la categoria 'Foo' non esiste
// nella tassonomia".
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
  // Reached only for a value outside the enumerators, which yields empty text.
  return {};
}

// For example, AppTooOld with required "0.2.0" and current "0.1.0" gives "Questo dizionario
// richiede Zandrelo 0.2.0 o successivo (versione corrente 0.1.0)". Both versions appear as stored,
// not as parsed.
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
    // The crypto layer's text stands alone, with no package prefix.
    case Kind::SignatureRejected: return signature.message();
    case Kind::Unsigned:
      return "Il dizionario non \u00e8 firmato e questa versione di Zandrelo accetta solo dizionari firmati";
  }
  return {};
}

// Maps each lock to the short name of its mutex; an unlisted value gives empty text.
std::string_view DictionaryLockFailed::message() const {
  switch (lock) {
    case DictionaryLock::Dictionaries: return "mutex dizionari";
    case DictionaryLock::ActiveIds: return "mutex attivi";
  }
  return {};
}

// The index is the pattern's position within its own dictionary. For example, dictionary "med",
// pattern "p1", index 0 gives "dizionario 'med', pattern 'p1' (indice 0) non applicato: " followed
// by the regex layer's reason.
std::string unapplied_line(const UnappliedPattern& pattern) {
  return "dizionario '" + pattern.dictionary_id + "', pattern '" + pattern.pattern_id + "' (indice " +
         std::to_string(pattern.pattern_index) + ") non applicato: " + std::string(regex::message(pattern.reason));
}

}  // namespace zandrelo::dictionaries
