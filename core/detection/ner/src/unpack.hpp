// unpack.hpp — a gzip-compressed tar archive, unpacked below one folder.
//
// The only file that includes libarchive, which is used to read only: every
// entry is written by our own calls relative to the folder's descriptor
// (mkdirat, openat with O_NOFOLLOW and O_EXCL, symlinkat, linkat), so no
// path is ever resolved through a link and nothing lands outside the folder.
//
// Per entry, after a leading "/" and any "." or empty steps are dropped:
//   a ".." step anywhere, or nothing left       skipped
//   folder                                      made (owner rwx kept)
//   regular file                                written; setuid, setgid,
//                                               sticky and group/other write
//                                               bits cleared, execute kept
//   symbolic link, relative, its ".." steps     made as given
//   all leading and not above the folder
//   any other symbolic link                     skipped (absolute, climbing
//                                               out, or "a/.." with "a"
//                                               possibly a link)
//   hard link to a regular file unpacked before linked
//   any other hard link                         skipped
//   device, FIFO, socket                        skipped
// A later entry replaces an earlier one of the same name, except a folder.
// An entry whose parent is not a folder (a file or a link in the way) fails
// the unpacking.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <tl/expected.hpp>

namespace zandrelo::ner {

// The failure is the text of the system's or the archive library's error.
[[nodiscard]] tl::expected<void, std::string> unpack_tar_gz(std::span<const std::uint8_t> archive,
                                                          const std::filesystem::path& folder);

}  // namespace zandrelo::ner
