// Display texts of the vocabulary edits' failures.
#include "zandrelo/vocabulary/entries.hpp"

namespace zandrelo::vocabulary {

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

}  // namespace zandrelo::vocabulary
