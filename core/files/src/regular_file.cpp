/*
 * Opens a path without blocking, learns its kind through fstat, and reads it whole within a byte
 * limit. read_regular_file starts from open_regular_file, so both refuse folders, FIFOs, sockets
 * and devices the same way. Each failure is a ReadFailure whose text() comes from
 * system_error_text, except for NotRegular and TooLarge, which carry no errno.
 */
#include "zandrelo/files/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zandrelo/files/system_text.hpp"

namespace zandrelo::files {
namespace {

tl::unexpected<ReadFailure> fail(ReadFailure::Kind kind, int error = 0) {
  return tl::unexpected(ReadFailure{kind, error});
}

}  // namespace

std::string ReadFailure::text() const {
  // Directory carries EISDIR, so it shares the system table's wording with System.
  switch (kind) {
    case Kind::NotRegular: return "non \u00e8 un file regolare";
    case Kind::TooLarge: return {};
    case Kind::System:
    case Kind::Directory: break;
  }
  return system_error_text(error);
}

tl::expected<Descriptor, ReadFailure> open_regular_file(const std::filesystem::path& path, int flags, mode_t mode) {
  using Kind = ReadFailure::Kind;
  // An embedded NUL would silently name another file at the system call.
  if (path.native().find('\0') != std::string::npos) return fail(Kind::System, EINVAL);
  Descriptor fd(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode));
  if (!fd) {
    const int error = errno;
    // A socket cannot be opened at all; it is still no regular file.
    struct stat info {};
    // A FIFO opened for writing with no reader fails the same way, with ENXIO; when stat fails
    // too, the open's errno stays the cause.
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail(Kind::NotRegular);
    return fail(Kind::System, error);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(Kind::System, errno);
  if (S_ISDIR(info.st_mode)) return fail(Kind::Directory, EISDIR);
  if (!S_ISREG(info.st_mode)) return fail(Kind::NotRegular);
  return fd;
}

tl::expected<std::string, ReadFailure> read_regular_file(const std::filesystem::path& path, std::uint64_t max_size) {
  using Kind = ReadFailure::Kind;
  auto opened = open_regular_file(path);
  if (!opened) return tl::unexpected(opened.error());
  // Held in a local so every return below closes it.
  const Descriptor fd = std::move(*opened);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(Kind::System, errno);
  // With a limit of 1000, a 1001-byte file stops here before any read.
  if (static_cast<std::uint64_t>(info.st_size) > max_size) return fail(Kind::TooLarge);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(Kind::System, errno);
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::uint64_t>(got) > max_size) return fail(Kind::TooLarge);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace zandrelo::files
