// The zip side of a DOCX: finds word/document.xml and inflates it, never
// beyond the limit. The size in the zip's directory is only a claim: it is
// used to refuse early, and the inflated bytes are counted as they come.
#include <zip.h>

#include <memory>

#include "error_texts.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

constexpr const char* kMainPart = "word/document.xml";

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

tl::expected<std::string, ExtractionError> read_docx_document_xml(std::string_view bytes,
                                                                 std::uint64_t max_inflated) {
  using Code = ExtractionError::Code;
  const std::string not_a_package(kNotDocxText);
  // libzip reads zero bytes as an empty archive; for a DOCX it is no package.
  if (bytes.empty()) return fail(Code::ExtractionFailed, not_a_package);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    zip_error_fini(&error);
    return fail(Code::ExtractionFailed, std::string(kDocxUnreadableText));
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);  // the archive owns the source only once opened
    return fail(Code::ExtractionFailed, not_a_package);
  }

  // Part names in a package compare without regard to case.
  const zip_int64_t index = zip_name_locate(archive.get(), kMainPart, ZIP_FL_NOCASE);
  if (index < 0) return fail(Code::ExtractionFailed, std::string(kNoMainPartText));

  const std::string too_large = main_part_too_large_text(max_inflated);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > max_inflated) {
    return fail(Code::ExtractionFailed, too_large);
  }

  std::unique_ptr<zip_file_t, EntryCloser> entry(
      zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entry) return fail(Code::ExtractionFailed, std::string(kMainPartUnreadableText));

  std::string xml;
  if ((stat.valid & ZIP_STAT_SIZE) != 0) xml.reserve(static_cast<std::size_t>(stat.size));
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
    if (got < 0) return fail(Code::ExtractionFailed, std::string(kMainPartDamagedText));
    if (got == 0) break;
    if (xml.size() + static_cast<std::uint64_t>(got) > max_inflated) {
      return fail(Code::ExtractionFailed, too_large);
    }
    xml.append(buffer, static_cast<std::size_t>(got));
  }
  return xml;
}

}  // namespace zandrelo::extraction
