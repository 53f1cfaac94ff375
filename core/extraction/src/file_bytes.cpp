/*
 * Reads a regular file up to a size limit and maps each read failure to a ReadFailed error with a
 * fitting text: too large, a folder, missing or permission denied, otherwise the failure's own
 * text.
 */
#include <cerrno>

#include "error_texts.hpp"
#include "readers.hpp"
#include "zandrelo/files/regular_file.hpp"

namespace zandrelo::extraction {

tl::expected<std::string, ExtractionError> read_file_bytes(const std::filesystem::path& path,
                                                           std::uint64_t max_size) {
  auto bytes = files::read_regular_file(path, max_size);
  if (bytes) return std::move(*bytes);
  if (bytes.error().kind == files::ReadFailure::Kind::TooLarge) {
    return fail(ExtractionError::Code::ReadFailed, file_too_large_text(max_size));
  }
  const files::ReadFailure& failure = bytes.error();
  if (failure.kind == files::ReadFailure::Kind::Directory) {
    return fail(ExtractionError::Code::ReadFailed, std::string(kFolderText));
  }
  if (failure.kind == files::ReadFailure::Kind::System) {
    // ENOTDIR is reported as missing too: a path through a plain file, such as "notes.txt/a",
    // names nothing that exists.
    if (failure.error == ENOENT || failure.error == ENOTDIR) {
      return fail(ExtractionError::Code::ReadFailed, std::string(kFileMissingText));
    }
    if (failure.error == EACCES || failure.error == EPERM) {
      return fail(ExtractionError::Code::ReadFailed, std::string(kPermissionDeniedText));
    }
  }
  // Any other system error, and any other failure kind, keeps its own text.
  return fail(ExtractionError::Code::ReadFailed, failure.text());
}

}  // namespace zandrelo::extraction
