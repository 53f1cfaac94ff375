// Every text of the export library: the display texts of its error and
// the detail its writers report.
#include "error_texts.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

const std::string_view kUnknownArchiveErrorText = "errore sconosciuto dell'archivio";

std::string ExportError::message() const {
  switch (code) {
    case Code::WriteFailed:
      return "Scrittura del file fallita: " + detail;
    case Code::Empty:
      return "Il documento non contiene nulla da esportare";
    case Code::Internal:
      return "Errore interno di esportazione: " + detail;
  }
  return {};  // not reached: every enumerator returns above
}

}  // namespace zandrelo::export_
