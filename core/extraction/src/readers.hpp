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

// txt_reader.cpp
[[nodiscard]] RawText read_txt_text(std::string_view bytes);

// docx_package.cpp: word/document.xml inflated from the zip, at most
// `max_inflated` bytes.
[[nodiscard]] tl::expected<std::string, ExtractionError> read_docx_document_xml(
    std::string_view bytes, std::uint64_t max_inflated);

// docx_text.cpp: the text of a WordprocessingML main document part. The
// buffer is parsed in place.
[[nodiscard]] tl::expected<RawText, ExtractionError> docx_text_from_xml(std::string xml);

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
