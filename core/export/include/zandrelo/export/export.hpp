// zandrelo/export/export.hpp — the protected text written as PDF or DOCX.
//
// A plain text becomes a small document of blocks (headings, paragraphs,
// lists, tables) that two writers render: an A4 PDF with the standard
// Helvetica fonts, and a DOCX package. Only a few line prefixes mean
// anything; no other markup is read.
//
//   export_::ExportDocument doc{.title = "Relazione — Documento protetto",
//                               .blocks = export_::parse_export_text(protected_text)};
//   auto written = export_::render_document(doc, export_::ExportFormat::Pdf, "/home/u/relazione.pdf");
//   if (!written) return show(written.error().message());  // Italian, for the user
//
// The text (`parse_export_text`), line by line after trimming Unicode
// White_Space from each line:
//   "# ", "## ", "### "   a heading of level 1, 2, 3 (the marker needs its
//                         space: "#Titolo" and "#### x" are paragraph text);
//   "- ", "* ", "• "      a list item; consecutive items form one list, the
//                         markers may be mixed, a blank line ends the list;
//   "| a | b |"           a table row: a line that begins and ends with "|",
//                         its cells parted by " | " (a bar with a space on
//                         each side) and trimmed; consecutive rows form one
//                         table, all of them rows (no header); the form
//                         extraction gives a DOCX table;
//   blank line            ends a paragraph or a list, gives nothing itself;
//   anything else         paragraph text; consecutive lines form one
//                         paragraph, joined with one space.
// Line breaks are line feeds; a carriage return before one belongs to it.
//
// The PDF (`render_pdf`): A4 (210 x 297 mm), every line at 20 mm from the
// left edge, the first baseline of a page at 277 mm; a line whose baseline
// would lie under 25.5 mm (y - 5.5 < 20, whatever its size) goes to the top
// of a new page instead. Each line moves the baseline down by
// max(size / 11, 1) x 5.5 mm. Words wrap by character count, and a line
// also ends where its width, measured with the standard Helvetica and
// Helvetica-Bold metrics at its size, would pass the 170 mm between the
// margins (a heading in capitals, a row of "W"), so no text leaves the page:
//   title       16 pt bold, 57 characters a line, then 4 mm
//   heading 1   14 pt bold, 66 characters; 2: 12.5 pt, 74; 3: 11.5 pt, 80;
//               3 mm before, 1.5 mm after (level 0 counts as 1, above 3 as 3)
//   paragraph   11 pt, 84 characters, then 2 mm
//   list        each item as "• " and the item, 11 pt, 84; 2 mm after the list
//   table       header cells joined with " | " in bold, each row likewise in
//               regular, 11 pt, 84; 2 mm after
// Only what the standard fonts can show is printed: U+0020-U+007E,
// U+00A0-U+00FF and 17 punctuation marks, the euro sign among them
// (`to_winansi_text`); any other character prints as "?". Every page holds
// one optional-content layer named "Livello 1" with all its text; hence a
// PDF 1.5 file. The title goes into the document information as UTF-16BE
// with a byte-order mark, so the em dash of an export title survives.
// Nothing else about the user or the machine (no dates, no producer) is
// written.
//
// The DOCX (`render_docx`): one paragraph for the title (style "Heading1",
// even when the title is empty), one per heading ("Heading1" to
// "Heading3"), paragraph and list item ("• " and the item, no numbering);
// real tables for table blocks. Every character is written unchanged,
// except those XML 1.0 forbids (C0 controls other than tab, line feed and
// carriage return; U+FFFE, U+FFFF), which would make a file no word
// processor opens: each becomes a space. The styles part defines Heading1
// to Heading3. The page is A4 portrait, 11906 x 16838 twips, margins 1985
// top and 1701 left, right and bottom, header 851, footer 992. There are no
// document properties, and every zip entry carries the same fixed date.
//
// Both files are written in place at the destination, not through a
// temporary file: a failure part-way leaves what was already written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::export_ {

// ---- Blocks ---------------------------------------------------------------

struct Heading {
  std::string text = {};
  std::uint8_t level = 1;  // the parser gives 1 to 3; writers read 0 as 1, above 3 as 3
  friend bool operator==(const Heading&, const Heading&) = default;
};

struct Paragraph {
  std::string text = {};
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct List {
  std::vector<std::string> items = {};  // without their markers
  friend bool operator==(const List&, const List&) = default;
};

// Rendered by both writers; the text parser gives rows only.
struct Table {
  std::vector<std::string> header = {};             // no header when empty
  std::vector<std::vector<std::string>> rows = {};  // a row may have no cells
  friend bool operator==(const Table&, const Table&) = default;
};

using ExportBlock = std::variant<Heading, Paragraph, List, Table>;

struct ExportDocument {
  std::string title = {};  // the first line or heading; may be empty
  std::vector<ExportBlock> blocks = {};
};

// ---- Errors ---------------------------------------------------------------

struct ExportError {
  enum class Code : std::uint8_t {
    // The destination cannot be created, or writing it fails, or the DOCX
    // package cannot be built. `detail` is the system's or libzip's text.
    WriteFailed,
    // The document has no blocks (a title alone does not count). Nothing
    // is created.
    Empty,
    // The PDF writer cannot add one of its two standard fonts. This writer
    // never embeds them, so it does not happen; the value keeps the set of
    // display texts whole for callers.
    Internal,
  };

  Code code = Code::Empty;
  std::string detail = {};

  // The Italian display text:
  //   WriteFailed  "Scrittura del file fallita: {detail}"
  //   Empty        "Il documento non contiene nulla da esportare"
  //   Internal     "Errore interno di esportazione: {detail}"
  std::string message() const;

  friend bool operator==(const ExportError&, const ExportError&) = default;
};

// ---- Text parser ----------------------------------------------------------

// The text's lines, split at line feeds, each trimmed of Unicode
// White_Space (a carriage return before the line feed goes with it). A
// final line feed starts no further line; an empty text has no lines.
// The views point into `text`.
std::vector<std::string_view> trimmed_lines(std::string_view text);

// The blocks of a text, as described above.
std::vector<ExportBlock> parse_export_text(std::string_view text);

// ---- Rendering ------------------------------------------------------------

enum class ExportFormat : std::uint8_t { Pdf, Docx };

// Writes `document` to `destination` in the chosen format. A document
// without blocks fails with Empty before anything is created.
[[nodiscard]] tl::expected<void, ExportError> render_document(const ExportDocument& document,
                                                              ExportFormat format,
                                                              const std::filesystem::path& destination);

// The bytes of the PDF or DOCX file, built in memory; `render_document`
// writes these. They do not check for blocks.
[[nodiscard]] tl::expected<std::string, ExportError> render_pdf(const ExportDocument& document);
[[nodiscard]] tl::expected<std::string, ExportError> render_docx(const ExportDocument& document);

// `bytes` written to `destination` in place (created or truncated) and
// flushed; WriteFailed with the system's text.
[[nodiscard]] tl::expected<void, ExportError> write_export_file(const std::filesystem::path& destination,
                                                                std::string_view bytes);

// ---- What the file says ---------------------------------------------------

// The text `render_document` puts into the file in `format`, for the check
// that gates an export: one line per unit the writers write, joined by line
// feeds, in order: the title (even when empty), a heading's text, a
// paragraph's text (its lines already joined by the parser), each list item
// as "• " and the item, a table's header (when it has cells) and each row as
// their cells joined with " | ".
//   Pdf   each unit as laid out: its words one space apart, as the wrap
//         splits them (the wrap breaks lines only between words, and cuts
//         only words longer than a line, so this holds every printed line),
//         before `to_winansi_text`: the check reads a character the fonts
//         print as "?" (a zero-width space between digits) as itself, so
//         what it sees through stays visible to it; `to_winansi_text` of
//         each line gives the printed characters exactly;
//   Docx  each unit with the characters the package holds: ill-formed UTF-8
//         as U+FFFD, the characters XML forbids as spaces, all else as is.
//
//   written_text({"Pratica", parse_export_text("Carta\n4111\n1111")}, ExportFormat::Pdf)
//     == "Pratica\nCarta 4111 1111"
std::string written_text(const ExportDocument& document, ExportFormat format);

// ---- PDF layout -----------------------------------------------------------
// The layout alone, before any PDF syntax: which line goes on which page
// and where. `render_pdf` writes exactly this.

enum class PdfFont : std::uint8_t { Helvetica, HelveticaBold };

struct PdfLine {
  std::string text = {};  // already through `to_winansi_text`
  float size_pt = 11.0F;
  PdfFont font = PdfFont::Helvetica;
  float y_mm = 0.0F;  // baseline, from the bottom of the page; x is always 20 mm
};

struct PdfPage {
  std::vector<PdfLine> lines = {};
};

// The pages of `document`, the first one always present.
std::vector<PdfPage> layout_pdf(const ExportDocument& document);

// floor(170 / (size x 0.3528 x 0.52)) in single precision, at least 10:
// 57 for 16 pt, 84 for 11 pt, 66, 74 and 80 for the three heading sizes.
std::size_t wrap_width(float size_pt);

// The lines of `text` wrapped at `width` characters (Unicode scalar
// values). Words are split at any run of White_Space; a word longer than
// the width is cut into pieces of exactly `width`, its last piece going on
// like an ordinary word. A blank text gives one empty line.
std::vector<std::string> wrap_line(std::string_view text, std::size_t width);

// The width between the margins, which no printed line passes.
inline constexpr double kPrintableWidthMm = 170.0;

// As above, and a line also ends before its width in `font` at `size_pt`
// (text_width_mm, the gaps one space each) would pass kPrintableWidthMm; a
// word wider than that is cut into the longest pieces that fit both
// limits. What the PDF layout uses.
std::vector<std::string> wrap_line(std::string_view text, std::size_t width, PdfFont font, float size_pt);

// The printed width of `text` in millimetres: the advance widths of the
// standard font (Adobe's metrics, no kerning) of each character as it will
// print (after `to_winansi_text`), at `size_pt`.
float text_width_mm(std::string_view text, PdfFont font, float size_pt);

// `text` with every character the standard fonts cannot show replaced by
// "?", ill-formed UTF-8 included. The result is UTF-8 of the same number
// of characters.
std::string to_winansi_text(std::string_view text);

}  // namespace zandrelo::export_
