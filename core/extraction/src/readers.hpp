// The readers behind extract_document_text, one per source, each in its own
// file. They return the text before trimming: the page estimate is measured
// on that length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {

struct RawText {
  std::string text;
  std::optional<std::uint64_t> page_count;  // none: estimate from the length
  std::string encoding = {};                // TXT only: the encoding read
  std::vector<std::size_t> page_ends = {};  // PDF: the end of each page's text in `text`
  std::vector<PageReading> readings = {};   // PDF and images: how each page was read
};

inline tl::unexpected<ExtractionError> fail(ExtractionError::Code code, std::string detail) {
  return tl::unexpected(ExtractionError{code, std::move(detail)});
}

// document_kind.cpp: the part of the file name after its last dot, none
// when the name has no dot or only a leading one.
std::optional<std::string> extension_of(const std::filesystem::path& path);

// file_bytes.cpp: the whole file, refused above `max_size` and when it is no
// regular file (ReadFailed).
[[nodiscard]] tl::expected<std::string, ExtractionError> read_file_bytes(
    const std::filesystem::path& path, std::uint64_t max_size);

// txt_reader.cpp: the text in the encoding its bytes show, refused
// (NotText) when it is no text.
[[nodiscard]] tl::expected<RawText, ExtractionError> read_txt_text(std::string_view bytes);

// docx_document.cpp: the text of every part of a DOCX, its parts inflated
// to at most `max_inflated` bytes together; the page count its properties
// state.
[[nodiscard]] tl::expected<RawText, ExtractionError> read_docx_text(std::string_view bytes,
                                                                   std::uint64_t max_inflated);

// pdf_paragraphs.cpp: a page's text with the lines of each paragraph
// joined, paragraphs a blank line apart.
[[nodiscard]] std::string join_pdf_lines(std::string_view page);

// pdf_reader.cpp: the text layer of every page.
[[nodiscard]] tl::expected<RawText, ExtractionError> read_pdf_text(std::string_view bytes);

// pdf_ocr.cpp: the text layer with every page that holds (almost) none
// replaced by what OCR reads on it; `readings` filled.
[[nodiscard]] tl::expected<RawText, ExtractionError> read_pdf_pages_by_ocr(std::string_view bytes, RawText layer,
                                                                           const ExtractionOptions& options);

// image_reader.cpp: the text OCR reads on every page of an image file.
[[nodiscard]] tl::expected<RawText, ExtractionError> read_image_text(std::string_view bytes,
                                                                     const ExtractionOptions& options);

}  // namespace zandrelo::extraction
