#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {

std::string ExtractionError::message() const {
  switch (code) {
    case Code::UnsupportedExtension:
      return "Formato non supportato: ." + detail;
    case Code::ReadFailed:
      return "Impossibile leggere il file: " + detail;
    case Code::ExtractionFailed:
      return "Impossibile estrarre il testo dal documento: " + detail;
    case Code::NoText:
      return "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato "
             "senza testo)";
  }
  return {};  // not reached: every enumerator returns above
}

}  // namespace zandrelo::extraction
