/*
 * Releases the held descriptor with errno preserved when it is replaced or destroyed, or closes it
 * early and returns close's errno.
 */
#include "zandrelo/files/descriptor.hpp"

#include <unistd.h>

#include <cerrno>

namespace zandrelo::files {

void Descriptor::reset(int fd) noexcept {
  if (fd_ >= 0) {
    const int saved = errno;
    ::close(fd_);
    errno = saved;
  }
  fd_ = fd;
}

int Descriptor::close() noexcept {
  if (fd_ < 0) return 0;
  const int rc = ::close(release());
  return rc == 0 ? 0 : errno;
}

}  // namespace zandrelo::files
