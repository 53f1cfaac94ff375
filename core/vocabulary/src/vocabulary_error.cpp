// Every text of the vocabulary library: the display texts of its errors and
// the details its file reports.
#include "error_texts.hpp"
#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::vocabulary {

const std::string_view kUnreadableContent = "Contenuto non interpretabile: ";
const std::string_view kNotUtf8Serialisation = "Serializzazione fallita: testo non UTF-8";

std::string VocabularyError::message() const {
  switch (kind) {
    case Kind::EmptyTerm:
      return "il termine non può essere vuoto";
    case Kind::DuplicateTerm:
      return "il termine '" + text + "' è già presente nel vocabolario";
    case Kind::EntryNotFound:
      return "voce con id '" + text + "' non trovata";
  }
  return {};  // only a cast can produce another kind
}

std::string VocabularyFileError::message() const {
  switch (kind) {
    case Kind::NoLocalKey:
      return "Chiave locale non disponibile.";
    case Kind::NoVocabularyPath:
      return "Percorso del vocabolario non disponibile.";
    case Kind::File:
      return file.vocabulary_message();
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::vocabulary
