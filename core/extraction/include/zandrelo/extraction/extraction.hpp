// zandrelo/extraction/extraction.hpp — the text of a TXT, DOCX, PDF or image file.
//
// A document chosen by the user becomes one plain UTF-8 text, the input of
// detection and protection, with its number of pages: the real count for a
// PDF, an estimate from the text's length (3000 bytes a page) otherwise.
// The kind of file is taken from the file name's extension only; the
// content is never sniffed.
//
//   auto doc = zandrelo::extraction::extract_document_text("Relazione.docx");
//   if (!doc) return show(doc.error().message());  // Italian, for the user
//   detect(doc->text);                              // trimmed, never empty
//   doc->num_pages;                                 // estimated: pages_estimated
//
// What each kind gives:
// - TXT: as written, in the encoding its bytes show, in this order: a UTF-8
//   byte-order mark, or bytes that are all valid UTF-8, give UTF-8 (after a
//   mark, each ill-formed subpart becomes one U+FFFD); a UTF-16 byte-order
//   mark gives UTF-16 (an unpaired surrogate becomes U+FFFD); any other
//   file is Windows-1252, which every byte decodes. The mark is dropped.
//   `encoding` names the choice: "UTF-8", "UTF-16LE", "UTF-16BE" or
//   "Windows-1252". A file holding a NUL character, or more than a quarter
//   of whose characters are controls (tab, line feed, carriage return and
//   form feed aside), is refused with NotText.
// - DOCX: every part that holds text, in this order: the body, then the
//   headers, the footers, the footnotes and endnotes, the comments, each
//   kind after a line of its own ("— Intestazione —", "— Piè di pagina —",
//   "— Note —", "— Commenti —") when it has any text. Text boxes are read
//   where they stand. The text is in the block form the export reads back:
//   a blank line between blocks; title and heading paragraphs (by style,
//   Word's Italian style ids included, or outline level) as "# ", "## ",
//   "### "; numbered and bulleted paragraphs as "- " items, one line feed
//   apart; each table row as "| " and its cells joined by " | ", then " |".
//   The pieces of one paragraph are joined with nothing between them, so a
//   word that the file splits across runs comes back whole; `w:tab` gives
//   a tab, `w:br` a line feed inside the paragraph. Deleted text and field
//   instructions are left out (insertions and field results kept), and of
//   a drawing's alternative forms only the first is read. The page count
//   is the one docProps/app.xml states (pages_estimated false), else the
//   estimate.
// - PDF: the text of every page in reading order (a column after the
//   other), each page's paragraphs a blank line apart and the page followed
//   by a form feed (so an image-only page gives "\f" alone). The printed
//   lines of a paragraph are joined with one space where a line does not
//   end a sentence (the dot of "avv." or "tel." ends none), neither reads as
//   a heading in capitals, and the next begins with a letter or a digit; a
//   word hyphenated at a line's end before a lower-case letter is joined.
//   A page whose text layer holds fewer than a few characters for its area
//   (a scan, a signed page, an identity card) is rendered at 300 dpi in grey
//   and read by OCR, its lines joined the same way; a page that shows
//   nothing at all stays empty ("\f" alone).
// - Image (.png .jpg .jpeg .tif .tiff): read by OCR, every page of a TIFF,
//   each page followed by a form feed.
// `pages_read` tells, page by page, whether the text layer or OCR gave the
// text, with OCR's mean confidence. A page is rendered no larger than A3 at
// 300 dpi, and pages are read one at a time, so memory stays bounded.
//
// What is refused: a file larger than `max_file_size`; an image whose header
// declares more than `max_image_pixels` (checked before it is decoded); a
// document with more than `max_ocr_pages` pages to read by OCR; DOCX parts that
// inflate beyond `max_inflated_size` together (a zip bomb stops there, it
// is never inflated in full), or more than 256 parts of text; a PDF that needs a user password. No entity of a
// DOCX's DOCTYPE is ever expanded. Nothing is printed to stderr: the PDF
// library's own diagnostics are silenced.
//
// Failures are values: every third-party exception is caught where the
// library is called and becomes an `ExtractionError`.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::extraction {

// The kinds in this order; their names are their text form (`to_string`).
enum class DocumentKind : std::uint8_t { Txt, Docx, Pdf, Image };

// "Txt", "Docx", "Pdf" or "Image".
std::string_view to_string(DocumentKind kind);

class OcrEngine;

// How one page's text was read.
enum class PageMethod : std::uint8_t { Text, Ocr };

// Below this mean confidence an OCR page is worth checking by eye.
inline constexpr std::uint32_t kLowOcrConfidence = 70;

struct PageReading {
  std::uint64_t page = 1;  // from 1
  PageMethod method = PageMethod::Text;
  std::uint32_t confidence = 0;  // OCR's mean word confidence, 0-100; 0 for Text
  bool low_confidence = false;   // OCR below kLowOcrConfidence

  friend bool operator==(const PageReading&, const PageReading&) = default;
};

struct ExtractedDocument {
  std::string text = {};            // trimmed of Unicode White_Space, never empty
  std::uint64_t num_pages = 1;      // at least 1
  bool pages_estimated = true;      // false for a PDF, an image, and a DOCX that states its count
  DocumentKind kind = DocumentKind::Txt;
  std::string encoding = {};        // TXT: the encoding read (see above); else empty
  std::vector<PageReading> pages_read = {};  // PDF and images: one per page; else empty

  friend bool operator==(const ExtractedDocument&, const ExtractedDocument&) = default;
};

struct ExtractionError {
  enum class Code : std::uint8_t {
    // The file name has no known extension. `detail` is the extension as
    // written (not lower-cased; "" for a name ending in a dot), or "nessuna"
    // when there is none or it is not UTF-8. The file is never opened.
    UnsupportedExtension,
    // The file cannot be read, is larger than `max_file_size`, or is no
    // regular file (a pipe, a socket, a device: "non è un file regolare";
    // none is waited for). `detail` is the refusal: "non esiste più in
    // quella posizione (spostato, rinominato o eliminato)" for a missing
    // file, "è una cartella, non un file" for a folder (checked before the
    // extension), "permesso negato", else the system's error text.
    ReadFailed,
    // The DOCX is not a zip, lacks word/document.xml, has broken XML or a
    // document.xml over `max_inflated_size`; or the PDF cannot be opened or
    // needs a password. For a PDF, `detail` ends in
    // " (potrebbe essere un PDF scansionato senza testo)".
    ExtractionFailed,
    // Nothing but white space was found. `detail` is the kind: "txt",
    // "docx", "pdf" or "image" (empty from older callers: taken as a PDF).
    NoText,
    // A .txt that is no text: it holds NUL characters, or is mostly control
    // characters. `detail` says which.
    NotText,
    // The caller's cancel flag was raised between two pages.
    Cancelled,
  };

  Code code = Code::NoText;
  std::string detail = {};

  // The Italian display text:
  //   UnsupportedExtension  "Formato non supportato: .{detail}"
  //   ReadFailed            "Impossibile leggere il file: {detail}"
  //   ExtractionFailed      "Impossibile estrarre il testo dal documento: {detail}"
  //   NoText                "txt": "Il file di testo è vuoto: non c'è nulla da proteggere."
  //                         "docx": "Il documento Word non contiene testo."
  //                         else "Il documento non contiene testo rilevabile (potrebbe
  //                          essere un PDF scansionato senza testo)"
  //   NotText               "Il file non sembra un testo: {detail}"
  //                         "image": "Nell'immagine non è stato riconosciuto alcun testo."
  //   Cancelled             "Lettura del documento annullata."
  std::string message() const;

  friend bool operator==(const ExtractionError&, const ExtractionError&) = default;
};

// Told before each page goes to OCR.
struct OcrProgress {
  std::uint64_t page = 1;       // the page about to be read, from 1
  std::uint64_t pages = 1;      // the document's pages
  std::uint64_t ocr_done = 0;   // pages already read by OCR
  std::uint64_t ocr_total = 0;  // pages this document sends to OCR
};

struct ExtractionOptions {
  // Files above this size are refused with ReadFailed before they are read.
  std::uint64_t max_file_size = std::uint64_t{256} << 20;  // 256 MiB
  // A DOCX's parts are inflated up to this size in all and refused with
  // ExtractionFailed beyond it, whatever the zip's directory claims.
  std::uint64_t max_inflated_size = std::uint64_t{256} << 20;  // 256 MiB
  // An image declaring more pixels than this is refused before decoding
  // (80 million: an A3 page scanned at 600 dpi fits).
  std::uint64_t max_image_pixels = 80'000'000;
  // A document needing OCR on more pages than this is refused before any
  // page is read.
  std::uint64_t max_ocr_pages = 1000;
  // The engine for pages without text; none: Tesseract, started at the
  // first such page. Not owned.
  OcrEngine* ocr = nullptr;
  // Called before each OCR page, on the extracting thread.
  std::function<void(const OcrProgress&)> on_ocr_page = {};
  // Raised by another thread to stop between pages (Cancelled). Not owned.
  const std::atomic<bool>* cancel = nullptr;
};

// The kind named by the file name's extension, the part after its last dot,
// compared without regard to ASCII case: "txt", "docx", "pdf", and for an
// image "png", "jpg", "jpeg", "tif", "tiff". A name whose
// only dot is its first character (".bashrc") has no extension; a name
// ending in a dot has an empty one; neither has a kind, nor has an
// extension that is not UTF-8.
std::optional<DocumentKind> document_kind_from_extension(const std::filesystem::path& path);

// Reads the file at `path` and extracts its text: the kind from the name,
// then the whole file into memory, then the reader of that kind.
[[nodiscard]] tl::expected<ExtractedDocument, ExtractionError> extract_document_text(
    const std::filesystem::path& path, const ExtractionOptions& options = {});

// The same from bytes already in memory, for a known kind. `max_file_size`
// applies to `bytes` as it would to a file.
[[nodiscard]] tl::expected<ExtractedDocument, ExtractionError> extract_document_bytes(
    std::string_view bytes, DocumentKind kind, const ExtractionOptions& options = {});

}  // namespace zandrelo::extraction
