// The export file at the path the user chose. It is written to a temporary
// beside that path and renamed over it, so a failed export leaves nothing
// there (no empty or half-written file, an older file untouched), and it is
// flushed before success is reported, so a "done" means on disk.
#include <sys/stat.h>

#include <system_error>

#include "writers.hpp"
#include "zandrelo/files/writing.hpp"

namespace zandrelo::export_ {

tl::expected<void, ExportError> write_destination(const std::filesystem::path& path, std::string_view bytes) {
  // A link the user chose is followed, as writing through it would; a file
  // that is there keeps its mode, a new one gets 0666 less the umask.
  std::filesystem::path target = path;
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    auto resolved = std::filesystem::canonical(path, error);
    if (!error) target = std::move(resolved);
  }
  mode_t mode = 0666;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) mode = info.st_mode & 07777;
  if (auto written = files::replace_file(target, bytes, mode); !written)
    return fail(ExportError::Code::WriteFailed, target.filename().string() + ": " + written.error().text());
  return {};
}

tl::expected<void, ExportError> write_export_file(const std::filesystem::path& destination, std::string_view bytes) {
  return write_destination(destination, bytes);
}

}  // namespace zandrelo::export_
