#include "zandrelo/files/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace zandrelo::files {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

tl::unexpected<ReadFailure> fail(ReadFailure::Kind kind, int error = 0) {
  return tl::unexpected(ReadFailure{kind, error});
}

}  // namespace

std::string ReadFailure::text() const {
  switch (kind) {
    case Kind::NotRegular: return "non \u00e8 un file regolare";
    case Kind::TooLarge: return {};
    case Kind::System:
    case Kind::Directory: break;
  }
  return std::system_category().message(error);
}

tl::expected<std::string, ReadFailure> read_regular_file(const std::filesystem::path& path, std::uint64_t max_size) {
  using Kind = ReadFailure::Kind;
  // An embedded NUL would silently name another file at the system call.
  if (path.native().find('\0') != std::string::npos) return fail(Kind::System, EINVAL);
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    const int error = errno;
    // A socket cannot be opened at all; it is still no regular file.
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail(Kind::NotRegular);
    return fail(Kind::System, error);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return fail(Kind::System, errno);
  if (S_ISDIR(info.st_mode)) return fail(Kind::Directory, EISDIR);
  if (!S_ISREG(info.st_mode)) return fail(Kind::NotRegular);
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
