// The real file system: thin POSIX calls with the guarantees of
// file_system.hpp (0700 folders, 0600 files, flushed writes, strict absence).
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

tl::unexpected<FileFailure> failure(int error) {
  return tl::unexpected(FileFailure{std::system_category().message(error)});
}

// An embedded NUL would silently name another file at the system call.
bool usable(const std::filesystem::path& path) { return path.native().find('\0') == std::string::npos; }

// Closes on every path out; the result of close counts for writes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now; the error of close(2), or 0.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes everything and flushes; 0 or the errno of the failing step.
int write_all_and_sync(Descriptor& fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  while (::fsync(fd.get()) != 0) {
    if (errno != EINTR) return errno;
  }
  return fd.close();
}

class PosixFileSystem final : public FileSystem {
 public:
  tl::expected<bool, FileFailure> exists(const std::filesystem::path& path) override {
    if (!usable(path)) return failure(EINVAL);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return failure(errno);
  }

  tl::expected<std::string, FileFailure> read_file(const std::filesystem::path& path) override {
    // Never waits on a FIFO in the file's place; only regular files are read.
    auto content = files::read_regular_file(path);
    if (!content) return tl::unexpected(FileFailure{content.error().text()});
    return std::move(*content);
  }

  tl::expected<void, FileFailure> create_directories(const std::filesystem::path& path) override {
    if (!usable(path)) return failure(EINVAL);
    std::filesystem::path prefix;
    int last_error = 0;
    for (const auto& part : path) {
      prefix /= part;
      if (part.empty() || part == prefix.root_path() || part == prefix.root_directory()) continue;
      if (::mkdir(prefix.c_str(), kFolderMode) == 0) {
        last_error = 0;
        continue;
      }
      // Something already there is fine if it is a folder; the next level
      // (or the final check) reports it otherwise.
      last_error = errno;
      if (last_error != EEXIST) return failure(last_error);
    }
    if (last_error == EEXIST) {
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) return failure(errno);
      if (!S_ISDIR(st.st_mode)) return failure(EEXIST);
    }
    return {};
  }

  tl::expected<void, FileFailure> write_file(const std::filesystem::path& path, std::string_view bytes) override {
    if (!usable(path)) return failure(EINVAL);
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (fd.get() < 0) return failure(errno);
    // A file left from earlier keeps its old mode through O_TRUNC.
    if (::fchmod(fd.get(), kFileMode) != 0) return failure(errno);
    if (const int error = write_all_and_sync(fd, bytes); error != 0) return failure(error);
    return {};
  }

  tl::expected<void, FileFailure> write_new_file(const std::filesystem::path& path, std::string_view bytes) override {
    if (!usable(path)) return failure(EINVAL);
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode));
    if (fd.get() < 0) return failure(errno);
    if (const int error = write_all_and_sync(fd, bytes); error != 0) {
      ::unlink(path.c_str());
      return failure(error);
    }
    return {};
  }

  tl::expected<void, FileFailure> rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (!usable(from) || !usable(to)) return failure(EINVAL);
    if (::rename(from.c_str(), to.c_str()) != 0) return failure(errno);
    return {};
  }

  tl::expected<bool, FileFailure> rename_new(const std::filesystem::path& from,
                                             const std::filesystem::path& to) override {
    if (!usable(from) || !usable(to)) return failure(EINVAL);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // File systems without RENAME_NOREPLACE: a hard link cannot replace either.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return failure(errno);
    if (::link(from.c_str(), to.c_str()) != 0) {
      if (errno == EEXIST) return false;
      return failure(errno);
    }
    if (::unlink(from.c_str()) != 0) return failure(errno);
    return true;
  }

  tl::expected<void, FileFailure> remove(const std::filesystem::path& path) override {
    if (!usable(path)) return failure(EINVAL);
    if (::unlink(path.c_str()) != 0) return failure(errno);
    return {};
  }

  tl::expected<void, FileFailure> sync_directory(const std::filesystem::path& path) override {
    if (!usable(path)) return failure(EINVAL);
    const char* name = path.empty() ? "." : path.c_str();
    Descriptor fd(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return failure(errno);
    while (::fsync(fd.get()) != 0) {
      if (errno != EINTR) return failure(errno);
    }
    return {};
  }
};

}  // namespace

FileSystem& system_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace zandrelo::storage
