// The zip side of a DOCX: finds a part and inflates it, never beyond the
// limit. The size in the zip's directory is only a claim: it is used to
// refuse early, and the inflated bytes are counted as they come. One limit
// holds for all the parts read from one package together, so a package of
// many modest parts cannot add up to a bomb.
#include <zip.h>

#include "docx_package.hpp"
#include "error_texts.hpp"

namespace zandrelo::extraction {

namespace {

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

}  // namespace

void DocxPackage::ArchiveCloser::operator()(zip_t* archive) const { zip_discard(archive); }

tl::expected<DocxPackage, ExtractionError> DocxPackage::open(std::string_view bytes, std::uint64_t max_inflated) {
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
  DocxPackage package;
  package.archive_ = std::move(archive);
  package.budget_ = max_inflated;
  package.limit_ = max_inflated;
  return package;
}

bool DocxPackage::has(std::string_view name) const {
  const std::string key(name);
  return zip_name_locate(archive_.get(), key.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::vector<std::string> DocxPackage::names() const {
  std::vector<std::string> out;
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_.get(), static_cast<zip_uint64_t>(i), 0);
    if (name != nullptr) out.emplace_back(name);
  }
  return out;
}

tl::expected<std::optional<std::string>, ExtractionError> DocxPackage::read(std::string_view name) {
  using Code = ExtractionError::Code;
  const std::string key(name);
  // Part names in a package compare without regard to case.
  const zip_int64_t index = zip_name_locate(archive_.get(), key.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::optional<std::string>{};

  const std::string too_large = part_too_large_text(name, limit_);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
      (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > budget_) {
    return fail(Code::ExtractionFailed, too_large);
  }

  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entry) return fail(Code::ExtractionFailed, part_unreadable_text(name));

  std::string xml;
  if ((stat.valid & ZIP_STAT_SIZE) != 0) xml.reserve(static_cast<std::size_t>(stat.size));
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
    if (got < 0) return fail(Code::ExtractionFailed, part_damaged_text(name));
    if (got == 0) break;
    if (xml.size() + static_cast<std::uint64_t>(got) > budget_) return fail(Code::ExtractionFailed, too_large);
    xml.append(buffer, static_cast<std::size_t>(got));
  }
  budget_ -= xml.size();
  return std::optional<std::string>(std::move(xml));
}

}  // namespace zandrelo::extraction
