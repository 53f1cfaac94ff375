// The pieces behind render_pdf, render_docx and render_document, one job
// per file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

inline tl::unexpected<ExportError> fail(ExportError::Code code, std::string detail) {
  return tl::unexpected(ExportError{code, std::move(detail)});
}

// winansi.cpp: the WinAnsi byte of a character that passes the filter, or 0.
unsigned char winansi_byte(char32_t c);

// winansi.cpp: the WinAnsiEncoding bytes of a text that went through
// `to_winansi_text`; anything else becomes "?".
std::string winansi_bytes(std::string_view filtered);

// pdf_writer.cpp: the PDF file of laid-out pages, with `title` (already
// filtered) in the document information.
std::string write_pdf(std::string_view title, const std::vector<PdfPage>& pages);

// docx_parts.cpp: the characters of one run as the package holds them
// (before XML escaping): ill-formed UTF-8 as U+FFFD, and every character
// that XML 1.0 forbids as a space.
std::string docx_run_text(std::string_view text);

// docx_parts.cpp: `text` as XML character data, appended: the characters
// of docx_run_text, "&", "<" and ">" escaped, a carriage return as a
// reference (a parser would turn a literal one into a line feed).
void append_xml_text(std::string& out, std::string_view text);

// docx_parts.cpp: the XML parts of the package.
struct PackagePart {
  std::string name;
  std::string content;
};
std::vector<PackagePart> docx_parts(const ExportDocument& document);

// docx_package.cpp: the parts as a zip archive, in the order given.
[[nodiscard]] tl::expected<std::string, ExportError> zip_package(const std::vector<PackagePart>& parts);

// destination_file.cpp: `bytes` replace what is at `path`, through a
// temporary beside it; nothing is left there on failure.
[[nodiscard]] tl::expected<void, ExportError> write_destination(const std::filesystem::path& path,
                                                                std::string_view bytes);

}  // namespace zandrelo::export_
