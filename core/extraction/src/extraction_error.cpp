// Every text of the extraction library: the display texts of its error
// and the details its readers report.
#include "error_texts.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {

std::string describe_size(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  // Only a nonzero whole number of MiB is written in MiB: 268435456 (256 << 20) gives "256 MiB",
  // while 1000000 gives "1000000 byte" and 0 gives "0 byte" rather than "0 MiB".
  if (bytes != 0 && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " byte";
}

// ReadFailed detail when a file exceeds max_file_size, for example "il file supera 256 MiB" for a
// limit of 256 << 20.
std::string file_too_large_text(std::uint64_t limit) { return "il file supera " + describe_size(limit); }
const std::string_view kFileMissingText = "non esiste più in quella posizione (spostato, rinominato o eliminato)";
const std::string_view kFolderText = "è una cartella, non un file";
const std::string_view kPermissionDeniedText = "permesso negato";
// Used as the UnsupportedExtension detail in place of an extension, so message() prints it after
// the same leading dot.
const std::string_view kNoExtensionText = "nessuna";
// Detail of the fallback in read_by_kind, reached only with a kind outside the enumerators.
const std::string_view kUnknownKindText = "formato sconosciuto";

const std::string_view kNulCharactersText = "contiene caratteri nulli (è un file binario o UTF-16 senza indicatore)";
const std::string_view kMostlyControlsText = "è fatto per lo più di caratteri di controllo";

const std::string_view kNotDocxText = "il file non è un archivio DOCX valido";
const std::string_view kDocxUnreadableText = "archivio DOCX non leggibile";
const std::string_view kNoMainPartText = "manca word/document.xml";

std::string part_too_large_text(std::string_view part, std::uint64_t limit) {
  // The limit is the uncompressed size of one archive part, written through describe_size like the
  // file limit.
  return std::string(part) + " supera " + describe_size(limit) + " una volta decompresso";
}
std::string part_unreadable_text(std::string_view part) { return std::string(part) + " non leggibile"; }
std::string part_damaged_text(std::string_view part) { return std::string(part) + " danneggiato"; }
// The offset is printed as the signed byte count the caller passes.
std::string invalid_xml_text(std::string_view part, std::ptrdiff_t offset) {
  return "XML di " + std::string(part) + " non valido (byte " + std::to_string(offset) + ")";
}
std::string no_root_element_text(std::string_view part) { return std::string(part) + " senza elemento radice"; }
std::string xml_out_of_memory_text(std::string_view part) { return "memoria insufficiente per " + std::string(part); }
std::string too_many_parts_text(std::size_t limit) {
  return "il documento rimanda a più di " + std::to_string(limit) + " parti di testo";
}

std::string pdf_failure_text(std::string_view cause) {
  // The cause comes first and the scan hint follows in parentheses, so every PDF failure built
  // here ends the same way.
  return std::string(cause) + " (potrebbe essere un PDF scansionato senza testo)";
}

const std::string_view kPdfTooLargeText = "PDF troppo grande";
const std::string_view kPdfUnreadableText = "PDF non leggibile o danneggiato";
const std::string_view kPdfLockedText = "PDF protetto da password";
const std::string_view kPdfReadErrorText = "errore nella lettura del PDF";

const std::string_view kOcrUnavailableText =
    "il riconoscimento del testo (OCR) non è disponibile: mancano i modelli di Tesseract per l'italiano";
const std::string_view kOcrFailedText = "il riconoscimento del testo (OCR) non è riuscito";
const std::string_view kOcrBadImageText = "immagine della pagina non valida";

std::string ocr_page_failed_text(std::uint64_t page, std::string_view cause) {
  // The page number is printed as given; whether it counts from 0 or 1 is up to the caller.
  return "pagina " + std::to_string(page) + ": " + std::string(cause);
}

std::string too_many_ocr_pages_text(std::uint64_t pages, std::uint64_t limit) {
  return std::to_string(pages) + " pagine da leggere con l'OCR, oltre il limite di " + std::to_string(limit);
}

std::string image_too_large_text(std::uint64_t width, std::uint64_t height, std::uint64_t limit) {
  return "l'immagine dichiara " + std::to_string(width) + " × " + std::to_string(height) +
         " pixel, oltre il limite di " + std::to_string(limit / 1'000'000) + " milioni di pixel";
}

const std::string_view kImageUnreadableText = "immagine non leggibile o danneggiata";
const std::string_view kPageRenderFailedText = "impossibile disegnare la pagina per l'OCR";

// Builds the sentence shown to the user: a fixed Italian lead-in for each code followed by the
// detail, except NoText and Cancelled, whose sentences are fixed.
std::string ExtractionError::message() const {
  switch (code) {
    case Code::UnsupportedExtension:
      return "Formato non supportato: ." + detail;
    case Code::ReadFailed:
      return "Impossibile leggere il file: " + detail;
    case Code::ExtractionFailed:
      return "Impossibile estrarre il testo dal documento: " + detail;
    case Code::NotText:
      return "Il file non sembra un testo: " + detail;
    case Code::NoText:
      // An empty text file is no scan: only a PDF gets that hint.
      if (detail == "txt") return "Il file di testo è vuoto: non c'è nulla da proteggere.";
      // These literals have to match what kind_detail in extract_document.cpp returns; any other
      // detail, "pdf" included, falls through to the sentence with the scan hint.
      if (detail == "docx") return "Il documento Word non contiene testo.";
      if (detail == "image") return "Nell'immagine non è stato riconosciuto alcun testo.";
      return "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato "
             "senza testo)";
    case Code::Cancelled:
      return "Lettura del documento annullata.";
  }
  return {};  // not reached: every enumerator returns above
}

}  // namespace zandrelo::extraction
