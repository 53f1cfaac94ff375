// zandrelo/files/regular_file.hpp — reading a whole file that must be a
// regular file, without ever waiting.
//
// Every file the application reads from outside (a document to extract, an
// encrypted file, a key file, a dictionary package) goes through this one
// function. Opening never blocks (O_NONBLOCK: a FIFO without a writer would
// hold the window's thread for ever) and never takes a controlling
// terminal; only then is the kind of file looked at (fstat), and anything
// but a regular file is refused before a byte is read:
//
//   auto bytes = files::read_regular_file("/tmp/lettera.txt", 50 << 20);
//   if (!bytes) show(bytes.error().text());  // "non è un file regolare" for a FIFO
//
// The size limit is checked before reading and again while reading, since a
// file may grow under us. Symbolic links are followed: a link to a regular
// file reads that file.
//
// `open_regular_file` is the opening step alone, for a caller that keeps
// the descriptor (the data folder's lock file).
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/files/descriptor.hpp"

namespace zandrelo::files {

struct ReadFailure {
  enum class Kind : std::uint8_t {
    System,      // open, fstat or read failed: `error` holds errno (ENOENT, EACCES...)
    Directory,   // a folder: `error` is EISDIR
    NotRegular,  // a FIFO, a socket, a device
    TooLarge,    // more than the caller's limit
  };
  Kind kind = Kind::System;
  int error = 0;

  // The Italian text of `error` (system_text.hpp), "non è un file regolare", or for TooLarge
  // nothing: the caller names its own limit.
  std::string text() const;
};

// Opens `path` with `flags` (O_RDONLY; or O_RDWR | O_CREAT with `mode`...)
// and O_CLOEXEC | O_NONBLOCK | O_NOCTTY, and refuses what is not a regular
// file, closed again at once. O_NONBLOCK stays set; it changes nothing for
// a regular file.
[[nodiscard]] tl::expected<Descriptor, ReadFailure> open_regular_file(const std::filesystem::path& path,
                                                                      int flags = O_RDONLY, mode_t mode = 0);

[[nodiscard]] tl::expected<std::string, ReadFailure> read_regular_file(const std::filesystem::path& path,
                                                                       std::uint64_t max_size = UINT64_MAX);

}  // namespace zandrelo::files
