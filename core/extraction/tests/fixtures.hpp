// Fixtures made in memory: zips, DOCX packages and small PDFs, written by
// hand so that every byte of a test input is visible in the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/extraction/ocr_engine.hpp"

namespace zandrelo::extraction::testing {

struct ZipEntry {
  std::string name;
  std::string content;
};

// A zip archive (deflated entries) built with libzip in memory.
std::string make_zip(const std::vector<ZipEntry>& entries);

// A DOCX package whose word/document.xml is `document_xml` as given.
std::string make_docx_with_document(std::string document_xml);

// A DOCX package whose body is `body_xml` (w:p and w:tbl elements).
std::string make_docx(std::string_view body_xml);

// A part of a DOCX beside its body: its name in the package, the last
// segment of its relationship type ("header", "footer", "footnotes",
// "endnotes", "comments", "styles"; empty for none) and its XML.
struct DocxPart {
  std::string name;
  std::string relationship;
  std::string xml;
};

// A DOCX package whose body is `body_xml`, with `parts` beside it, each
// named by a relationship of the main part (in this order) when it has a
// type, as rId1, rId2... in order. A part with an empty `xml` is referenced
// but left out of the zip; one named "mailto:..." is an external target.
std::string make_docx_package(std::string_view body_xml, const std::vector<DocxPart>& parts);

// A WordprocessingML part: `root` ("w:hdr", "w:ftr", ...) holding `inner`,
// with the main namespace declared.
std::string word_part(std::string_view root, std::string_view inner);

// A PDF with one page per content stream, Helvetica as /F1.
std::string make_pdf(const std::vector<std::string>& page_contents);

// A content stream that shows `text` (plain ASCII, no parentheses) on a page.
std::string show_text(std::string_view text);

// A content stream showing `lines` (plain ASCII, no parentheses) in
// Helvetica `size` pt, one under the other from the top of a page `height`
// points high.
std::string show_lines(const std::vector<std::string>& lines, double size = 12, double height = 792);

// One page of a PDF written by `make_pdf_pages`: text content (Helvetica as
// /F1), a grey image drawn over the whole page (/Im1, a scan), or both.
struct PdfPage {
  std::string content = {};
  const GreyImage* scan = nullptr;  // drawn before `content`; not owned
  double width_pt = 612;
  double height_pt = 792;
  int rotate = 0;  // the page's /Rotate
};
std::string make_pdf_pages(const std::vector<PdfPage>& pages);

// Page `index` of a PDF rendered by poppler, grey, at `dpi`.
GreyImage render_pdf_page(std::string_view pdf, int index, double dpi);

// The image turned a quarter clockwise (a page scanned sideways).
GreyImage turned_quarter(const GreyImage& image);

// The image written as PNG, JPEG or as a TIFF of several pages, by Leptonica.
std::string encode_png(const GreyImage& image);
std::string encode_jpeg(const GreyImage& image);
std::string encode_tiff(const std::vector<GreyImage>& pages);

// What the scanned letter says, line by line: a name, a codice fiscale and
// an IBAN in groups of four.
const std::vector<std::string>& letter_lines();

// That letter typed in Helvetica 13 pt on a page 612 x 396 pt and scanned
// in grey at 150 dpi.
GreyImage scanned_letter();

}  // namespace zandrelo::extraction::testing
