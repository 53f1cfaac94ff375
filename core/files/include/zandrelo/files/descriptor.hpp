// zandrelo/files/descriptor.hpp — a file descriptor that closes itself.
//
// Every descriptor the application opens is held by one of these, so no
// path out of a function (an early return, an exception) leaves it open:
//
//   files::Descriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
//   if (!fd) return fail(errno);
//   ...                                   // closed when `fd` goes
//
// Closing on the way out keeps errno as it was, so the failure of the step
// that made a function give up is still the one reported. Where the result
// of close counts (after a write), `close()` closes early and gives it.
#pragma once

namespace zandrelo::files {

class Descriptor {
 public:
  Descriptor() = default;
  // Takes `fd`; a negative one (a failed open) holds nothing.
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }

  [[nodiscard]] int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

  // Gives the descriptor up without closing it.
  [[nodiscard]] int release() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the one held (errno kept) and takes `fd` in its place.
  void reset(int fd = -1) noexcept;
  // Closes now: 0, or the errno of close(2). Holds nothing afterwards.
  [[nodiscard]] int close() noexcept;

 private:
  int fd_ = -1;
};

}  // namespace zandrelo::files
