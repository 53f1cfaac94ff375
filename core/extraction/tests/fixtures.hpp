// Fixtures made in memory: zips, DOCX packages and small PDFs, written by
// hand so that every byte of a test input is visible in the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace zandrelo::extraction::testing
