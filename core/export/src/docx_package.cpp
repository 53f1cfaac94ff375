// The DOCX parts zipped in memory with libzip. The archive is built in a
// buffer, not at the destination: libzip writes files through a temporary
// of its own, and the destination is written by write_destination alone.
#include <zip.h>

#include "error_texts.hpp"
#include "writers.hpp"

namespace zandrelo::export_ {

namespace {

// 1980-01-01 00:00, the first DOS date: the same document gives the same
// bytes, and the archive does not record when it was made.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

std::string libzip_text(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? std::string(text) : std::string(kUnknownArchiveErrorText);
}

}  // namespace

tl::expected<std::string, ExportError> zip_package(const std::vector<PackagePart>& parts) {
  using Code = ExportError::Code;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) {
    std::string text = libzip_text(&error);
    zip_error_fini(&error);
    return fail(Code::WriteFailed, text);
  }
  // Kept past zip_close, which would otherwise free it with the archive.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    std::string text = libzip_text(&error);
    zip_error_fini(&error);
    // A failed open leaves both references with us: ours and the kept one.
    zip_source_free(buffer);
    zip_source_free(buffer);
    return fail(Code::WriteFailed, text);
  }
  zip_error_fini(&error);

  const auto abandon = [&](std::string text) {
    zip_discard(archive);
    zip_source_free(buffer);
    return fail(Code::WriteFailed, std::move(text));
  };
  for (const PackagePart& part : parts) {
    // The part's bytes are read at zip_close; `parts` outlives it.
    zip_source_t* content = zip_source_buffer(archive, part.content.data(), part.content.size(), 0);
    if (content == nullptr) return abandon(zip_strerror(archive));
    const zip_int64_t index = zip_file_add(archive, part.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(content);
      return abandon(zip_strerror(archive));
    }
    if (zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kDosTime, kDosDate, 0) != 0) {
      return abandon(zip_strerror(archive));
    }
  }
  if (zip_close(archive) != 0) return abandon(zip_strerror(archive));

  std::string bytes;
  if (zip_source_open(buffer) != 0) {
    std::string text = libzip_text(zip_source_error(buffer));
    zip_source_free(buffer);
    return fail(Code::WriteFailed, text);
  }
  char chunk[64 * 1024];
  zip_int64_t got = 0;
  while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0) {
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  const bool read_failed = got < 0;
  std::string text = read_failed ? libzip_text(zip_source_error(buffer)) : std::string();
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (read_failed) return fail(Code::WriteFailed, text);
  return bytes;
}

}  // namespace zandrelo::export_
