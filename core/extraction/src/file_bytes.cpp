#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

std::string system_text(int error) { return std::system_category().message(error); }

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

tl::expected<std::string, ExtractionError> read_file_bytes(const std::filesystem::path& path,
                                                           std::uint64_t max_size) {
  using Code = ExtractionError::Code;
  // Opening never waits (a pipe with no writer would hold the caller for
  // ever) and never takes a terminal; only regular files are read, and a
  // folder is left to read(), which names it.
  const Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) return fail(Code::ReadFailed, system_text(errno));

  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fail(Code::ReadFailed, system_text(errno));
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) return fail(Code::ReadFailed, "non \u00e8 un file regolare");
  const std::string too_large = "il file supera " + describe_size(max_size);
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > max_size) {
    return fail(Code::ReadFailed, too_large);
  }

  // The size is checked again while reading: the file may grow.
  std::string bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(Code::ReadFailed, system_text(errno));
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::uint64_t>(got) > max_size) {
      return fail(Code::ReadFailed, too_large);
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace zandrelo::extraction
