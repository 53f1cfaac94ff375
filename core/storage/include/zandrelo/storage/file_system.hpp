// zandrelo/storage/file_system.hpp — the file operations local storage uses.
//
// Every file the storage layer touches goes through this interface, so a test
// can make any single step fail (a write, a rename, a folder flush) and check
// that nothing already stored was lost. `system_file_system()` is the real
// one, over POSIX calls.
//
// What the real one guarantees:
//   * Only "not found" (ENOENT, ENOTDIR) is absence; any other failure to
//     look at a path is a failure, so a file that exists but cannot be
//     examined is never taken for a missing one and overwritten later.
//   * Folders it creates get mode 0700, files 0600: user data is not
//     readable by other users. Existing folders keep their mode.
//   * A write is flushed (fsync) before it is reported done.
//   * A path holding a NUL byte is refused ("argomento non valido") rather than
//     cut short at the NUL.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

// Why a file operation failed: the Italian description of the system's
// cause ("file o cartella inesistente", "è una cartella"), never a file's
// content. Callers put it after their own Italian prefix.
struct FileFailure {
  std::string cause;

  friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether something exists at `path`, following symbolic links.
  [[nodiscard]] virtual tl::expected<bool, FileFailure> exists(const std::filesystem::path& path) = 0;
  // The whole content of the regular file at `path`. A folder fails with
  // "è una cartella"; a FIFO, socket or device at once, never blocking, with
  // "non è un file regolare" (the real one reads through files::read_regular_file).
  [[nodiscard]] virtual tl::expected<std::string, FileFailure> read_file(const std::filesystem::path& path) = 0;
  // `path` and every missing folder above it (nothing happens when it
  // exists). An existing file in the way fails.
  [[nodiscard]] virtual tl::expected<void, FileFailure> create_directories(const std::filesystem::path& path) = 0;
  // Creates the file or cuts it to nothing, writes `bytes`, flushes. Does
  // not follow a symbolic link at `path`. On failure the file may hold part
  // of the bytes.
  [[nodiscard]] virtual tl::expected<void, FileFailure> write_file(const std::filesystem::path& path,
                                                                    std::string_view bytes) = 0;
  // Creates a file that must not exist yet (O_EXCL), writes `bytes`,
  // flushes; removes it again when a step after the creation fails.
  [[nodiscard]] virtual tl::expected<void, FileFailure> write_new_file(const std::filesystem::path& path,
                                                                        std::string_view bytes) = 0;
  // Renames `from` over `to`, replacing a file there.
  [[nodiscard]] virtual tl::expected<void, FileFailure> rename(const std::filesystem::path& from,
                                                                const std::filesystem::path& to) = 0;
  // Moves `from` to `to` only when nothing is at `to`: true when it moved,
  // false (and `from` left where it is) when `to` exists. Never replaces
  // anything, even when two processes try at once.
  [[nodiscard]] virtual tl::expected<bool, FileFailure> rename_new(const std::filesystem::path& from,
                                                                    const std::filesystem::path& to) = 0;
  [[nodiscard]] virtual tl::expected<void, FileFailure> remove(const std::filesystem::path& path) = 0;
  // Flushes a folder's entries, so a rename or a new file in it survives a
  // crash. The empty path stands for the current folder.
  [[nodiscard]] virtual tl::expected<void, FileFailure> sync_directory(const std::filesystem::path& path) = 0;
};

// The real file system. One object for the whole process; it keeps no state.
FileSystem& system_file_system();

}  // namespace zandrelo::storage
