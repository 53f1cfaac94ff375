// The details the extraction library puts into its errors; they are
// written, with the error's display texts, in extraction_error.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrelo::extraction {

// "256 MiB", or a byte count when the limit is not a whole number of MiB.
[[nodiscard]] std::string describe_size(std::uint64_t bytes);

// ReadFailed: a file above the size limit.
[[nodiscard]] std::string file_too_large_text(std::uint64_t limit);
// ReadFailed: the failures a user can act on, said in Italian rather than
// in the system's English.
extern const std::string_view kFileMissingText;
extern const std::string_view kFolderText;
extern const std::string_view kPermissionDeniedText;
// UnsupportedExtension: a name without an extension, or one not UTF-8.
extern const std::string_view kNoExtensionText;
// ExtractionFailed: a kind no reader takes (only a cast makes one).
extern const std::string_view kUnknownKindText;

// NotText: why a .txt is no text.
extern const std::string_view kNulCharactersText;
extern const std::string_view kMostlyControlsText;

// ExtractionFailed of a DOCX: the zip, then each part read, named.
extern const std::string_view kNotDocxText;
extern const std::string_view kDocxUnreadableText;
extern const std::string_view kNoMainPartText;
[[nodiscard]] std::string part_too_large_text(std::string_view part, std::uint64_t limit);
[[nodiscard]] std::string part_unreadable_text(std::string_view part);
[[nodiscard]] std::string part_damaged_text(std::string_view part);
[[nodiscard]] std::string invalid_xml_text(std::string_view part, std::ptrdiff_t offset);
[[nodiscard]] std::string no_root_element_text(std::string_view part);
[[nodiscard]] std::string xml_out_of_memory_text(std::string_view part);
[[nodiscard]] std::string too_many_parts_text(std::size_t limit);

// ExtractionFailed of a PDF: the cause, then the hint that it may be a scan.
[[nodiscard]] std::string pdf_failure_text(std::string_view cause);
extern const std::string_view kPdfTooLargeText;
extern const std::string_view kPdfUnreadableText;
extern const std::string_view kPdfLockedText;
extern const std::string_view kPdfReadErrorText;

// ExtractionFailed of pages read by OCR and of image files.
extern const std::string_view kOcrUnavailableText;
extern const std::string_view kOcrFailedText;
extern const std::string_view kOcrBadImageText;
[[nodiscard]] std::string ocr_page_failed_text(std::uint64_t page, std::string_view cause);
[[nodiscard]] std::string too_many_ocr_pages_text(std::uint64_t pages, std::uint64_t limit);
[[nodiscard]] std::string image_too_large_text(std::uint64_t width, std::uint64_t height, std::uint64_t limit);
extern const std::string_view kImageUnreadableText;
extern const std::string_view kPageRenderFailedText;

}  // namespace zandrelo::extraction
