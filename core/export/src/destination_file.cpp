// The export file, written in place at the path the user chose. It is
// flushed before success is reported, so a "done" means on disk.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "writers.hpp"

namespace zandrelo::export_ {

namespace {

tl::unexpected<ExportError> system_failure(int error) {
  return fail(ExportError::Code::WriteFailed, std::system_category().message(error));
}

}  // namespace

tl::expected<void, ExportError> write_destination(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return system_failure(errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return system_failure(error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return system_failure(error);
  }
  if (::close(fd) != 0) return system_failure(errno);
  return {};
}

}  // namespace zandrelo::export_
