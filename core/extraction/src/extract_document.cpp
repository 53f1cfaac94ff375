// The order of extraction: kind from the name, the bytes, the reader of
// that kind, the trim, then the page count.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include <zandrelo/utf8/utf8.hpp>

#include "error_texts.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

// Bytes of untrimmed text counted as one page when the reader reports no page count; the division
// rounds up, so 7000 bytes give (7000 + 2999) / 3000 = 3 pages and 3000 bytes give 1.
constexpr std::uint64_t kBytesPerEstimatedPage = 3000;

// NoText's detail: the message differs by kind (an empty TXT is no scan).
std::string_view kind_detail(DocumentKind kind) {
  // Each returned word is matched by ExtractionError::message to pick its NoText sentence; "pdf"
  // matches none there and so gets the default one with the scan hint, and a value outside the
  // enumerators gives an empty detail.
  switch (kind) {
    case DocumentKind::Txt: return "txt";
    case DocumentKind::Docx: return "docx";
    case DocumentKind::Pdf: return "pdf";
    case DocumentKind::Image: return "image";
  }
  return {};
}

tl::expected<RawText, ExtractionError> read_by_kind(std::string_view bytes, DocumentKind kind,
                                                    const ExtractionOptions& options) {
  switch (kind) {
    case DocumentKind::Txt:
      return read_txt_text(bytes);
    case DocumentKind::Docx:
      return read_docx_text(bytes, options.max_inflated_size);
    case DocumentKind::Pdf:
      // The text layer is read first and handed to the OCR step together with the same bytes and
      // options; a failing text layer returns its error and no OCR runs.
      return read_pdf_text(bytes).and_then(
          [&](RawText layer) { return read_pdf_pages_by_ocr(bytes, std::move(layer), options); });
    case DocumentKind::Image:
      return read_image_text(bytes, options);
  }
  // Reached only by a DocumentKind value outside its enumerators.
  return fail(ExtractionError::Code::ExtractionFailed, std::string(kUnknownKindText));
}

}  // namespace

tl::expected<ExtractedDocument, ExtractionError> extract_document_bytes(
    std::string_view bytes, DocumentKind kind, const ExtractionOptions& options) {
  using Code = ExtractionError::Code;
  // Bytes passed in directly meet the same limit that read_file_bytes is given for a path, so both
  // entry points refuse the same sizes.
  if (bytes.size() > options.max_file_size) {
    return fail(Code::ReadFailed, file_too_large_text(options.max_file_size));
  }
  tl::expected<RawText, ExtractionError> raw = read_by_kind(bytes, kind, options);
  if (!raw) return tl::unexpected(std::move(raw.error()));

  // The estimate counts the text before trimming.
  const std::uint64_t length = raw->text.size();
  // The trimmed view points into raw->text, which therefore has to stay alive until the copy into
  // document.text below.
  const std::string_view trimmed = utf8::trim(raw->text);
  if (trimmed.empty()) return fail(Code::NoText, std::string(kind_detail(kind)));

  ExtractedDocument document;
  document.kind = kind;
  // A page count from the reader is taken as exact; only without one is the byte estimate used and
  // flagged.
  if (raw->page_count) {
    document.num_pages = *raw->page_count;
    document.pages_estimated = false;
  } else {
    document.num_pages = std::max<std::uint64_t>(1, (length + kBytesPerEstimatedPage - 1) / kBytesPerEstimatedPage);
    document.pages_estimated = true;
  }
  document.text = std::string(trimmed);
  document.encoding = std::move(raw->encoding);
  document.pages_read = std::move(raw->readings);
  return document;
}

tl::expected<ExtractedDocument, ExtractionError> extract_document_text(
    const std::filesystem::path& path, const ExtractionOptions& options) {
  using Code = ExtractionError::Code;
  // A folder is told as one, whatever its name looks like.
  std::error_code ignored;
  // The error_code overload does not throw; a failed check counts as not a folder, and the path
  // goes on to the extension test.
  if (std::filesystem::is_directory(path, ignored)) return fail(Code::ReadFailed, std::string(kFolderText));
  const std::optional<DocumentKind> kind = document_kind_from_extension(path);
  if (!kind) {
    const std::optional<std::string> ext = extension_of(path);
    // The detail is the extension itself, which message() prints after a dot; an absent or
    // non-UTF-8 extension gives kNoExtensionText instead.
    return fail(Code::UnsupportedExtension, ext && utf8::is_valid(*ext) ? *ext : std::string(kNoExtensionText));
  }
  tl::expected<std::string, ExtractionError> bytes = read_file_bytes(path, options.max_file_size);
  if (!bytes) return tl::unexpected(std::move(bytes.error()));
  return extract_document_bytes(*bytes, *kind, options);
}

}  // namespace zandrelo::extraction
