// The real file system: the file layer (core/files) and thin POSIX calls,
// with the guarantees of file_system.hpp (0700 folders, 0600 files, flushed
// writes, strict absence).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/files/system_text.hpp"
#include "zandrelo/files/writing.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

tl::unexpected<FileFailure> failure(int error) {
  return tl::unexpected(FileFailure{files::system_error_text(error)});
}

// An embedded NUL would silently name another file at the system call.
bool usable(const std::filesystem::path& path) { return path.native().find('\0') == std::string::npos; }

tl::unexpected<FileFailure> failure(const files::SystemError& error) { return failure(error.error); }

// The file layer's result, its failure in storage's words.
tl::expected<void, FileFailure> done(const tl::expected<void, files::SystemError>& result) {
  if (!result) return failure(result.error());
  return {};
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
    return done(files::write_file(path, bytes, files::Destination::Private));
  }

  tl::expected<void, FileFailure> write_new_file(const std::filesystem::path& path, std::string_view bytes) override {
    return done(files::write_new_file(path, bytes, kFileMode));
  }

  tl::expected<void, FileFailure> rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return done(files::rename(from, to));
  }

  tl::expected<bool, FileFailure> rename_new(const std::filesystem::path& from,
                                             const std::filesystem::path& to) override {
    auto moved = files::rename_new(from, to);
    if (!moved) return failure(moved.error());
    return *moved;
  }

  tl::expected<void, FileFailure> remove(const std::filesystem::path& path) override {
    if (!usable(path)) return failure(EINVAL);
    if (::unlink(path.c_str()) != 0) return failure(errno);
    return {};
  }

  tl::expected<void, FileFailure> sync_directory(const std::filesystem::path& path) override {
    return done(files::flush_folder(path));
  }
};

}  // namespace

FileSystem& system_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace zandrelo::storage
