// zandrelo/files/writing.hpp — writing files so that "done" means on disk.
//
// The pieces every writer of the application uses, and the one sequence
// that replaces a file whole:
//
//   write all  ->  flush (fsync)  ->  rename over the target  ->  flush the folder
//
//   if (auto done = files::replace_file("pacchetto.pkg.json", bytes, 0644); !done)
//     report(done.error().text());   // "spazio esaurito sul dispositivo"
//
// A reader sees the old file or the new one, never a part; a crash before
// the rename leaves at most a temporary "<name>.<16 hex digits>.tmp" beside
// the target, and every failure after the temporary was made removes it.
//
// Each failure is the errno of the system call that failed (its text is the
// system_error_text's, in Italian; callers put their own prefix before it). A
// path holding a NUL byte is refused with EINVAL rather than cut short at
// the NUL. Short writes and EINTR are retried; nothing here waits for
// anything but the disk.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/files/descriptor.hpp"

namespace zandrelo::files {

struct SystemError {
  int error = 0;  // errno

  // Its description, in Italian: "file o cartella inesistente".
  [[nodiscard]] std::string text() const;
  friend bool operator==(const SystemError&, const SystemError&) = default;
};

// Writes every byte to `fd`.
[[nodiscard]] tl::expected<void, SystemError> write_all(int fd, std::string_view bytes);
// fsync(2).
[[nodiscard]] tl::expected<void, SystemError> flush(int fd);
// write_all, flush and close: the file is on disk when this succeeds, and
// the error of close counts. `fd` holds nothing afterwards.
[[nodiscard]] tl::expected<void, SystemError> write_flush_close(Descriptor& fd, std::string_view bytes);

// Whose file is written over.
enum class Destination : unsigned char {
  // The application's own: a symbolic link in its place is not followed
  // (ELOOP), and the file gets mode 0600 even when it was there before.
  Private,
  // A path the user chose: links are followed, a new file gets 0666 less
  // the umask, an existing one keeps its mode.
  Chosen,
};

// Creates the file or cuts it to nothing, then write_flush_close. On
// failure the file may hold part of the bytes.
[[nodiscard]] tl::expected<void, SystemError> write_file(const std::filesystem::path& path, std::string_view bytes,
                                                         Destination destination);

// Creates a file that must not exist yet (O_EXCL, so never through a link),
// with `mode` less the umask, then write_flush_close; removes it again when
// a step after the creation fails.
[[nodiscard]] tl::expected<void, SystemError> write_new_file(const std::filesystem::path& path, std::string_view bytes,
                                                             mode_t mode = 0600);

// rename(2): `from` over `to`, replacing a file there.
[[nodiscard]] tl::expected<void, SystemError> rename(const std::filesystem::path& from,
                                                     const std::filesystem::path& to);

// Moves `from` to `to` only when nothing is at `to`: true when it moved,
// false (and `from` left where it is) when `to` exists. Never replaces
// anything, even when two processes try at once: RENAME_NOREPLACE, or a
// hard link where the file system lacks it.
[[nodiscard]] tl::expected<bool, SystemError> rename_new(const std::filesystem::path& from,
                                                         const std::filesystem::path& to);

// Flushes a folder's entries, so a rename or a new file in it survives a
// crash. The empty path stands for the current folder.
[[nodiscard]] tl::expected<void, SystemError> flush_folder(const std::filesystem::path& folder);

// Where the temporary of a file replaced whole lies.
struct TemporaryPlace {
  std::filesystem::path folder;     // empty: the current folder
  std::filesystem::path temporary;  // in `folder`: "<name>.<unique>.tmp", or "dati.<unique>.tmp"
};

// The parent folder of `target` and a temporary beside it whose name holds
// `unique` (each writer draws its own, so two writers never share one);
// nothing when `target` has no parent (empty, or a bare root). Components
// are read lexically: trailing slashes and inner "." do not count, so "a/b/"
// has the folder "a" and the temporary "a/b.<unique>.tmp"; a target ending
// in ".." has no name of its own and gets "dati.<unique>.tmp".
[[nodiscard]] std::optional<TemporaryPlace> temporary_place(const std::filesystem::path& target,
                                                            std::string_view unique);

// A name part no other writer draws: 16 random hexadecimal digits from the
// system's random source (getrandom).
[[nodiscard]] tl::expected<std::string, SystemError> unique_name_part();

// Replaces `target` whole: a new temporary beside it (write_new_file with
// `mode`), renamed over `target`, then the folder flushed. When the rename
// fails the temporary is removed and `target` is as it was; a failing
// folder flush is reported, the new content then already in place. A
// target without a parent folder fails with EINVAL.
[[nodiscard]] tl::expected<void, SystemError> replace_file(const std::filesystem::path& target,
                                                           std::string_view bytes, mode_t mode = 0600);

}  // namespace zandrelo::files
