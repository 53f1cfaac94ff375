// Builds the tar.gz archives the unpacking and location tests feed in, with
// libarchive's writer: only the tests write archives.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zandrelo::ner::testing {

// One entry to write. Its path is stored as given, so tests can include leading slashes, ".." or
// empty steps. The content field is read only for files, and the target only for links.
struct ArchiveEntry {
  enum class Type { File, Folder, Symlink, Hardlink, Fifo, CharDevice };
  std::string path;
  Type type = Type::File;
  std::string content;   // File
  unsigned mode = 0644;  // permission bits, setuid and friends included
  std::string target;    // Symlink, Hardlink
};

// The helpers fill the struct by position in its field order, so a change to the order of
// ArchiveEntry's fields must be mirrored in each helper.
inline ArchiveEntry file(std::string path, std::string content, unsigned mode = 0644) {
  return {std::move(path), ArchiveEntry::Type::File, std::move(content), mode, {}};
}
inline ArchiveEntry folder(std::string path, unsigned mode = 0755) {
  return {std::move(path), ArchiveEntry::Type::Folder, {}, mode, {}};
}
// Symbolic links carry 0777 as their permission bits. Hard links carry 0644 and never any content.
inline ArchiveEntry soft_link(std::string path, std::string target) {
  return {std::move(path), ArchiveEntry::Type::Symlink, {}, 0777, std::move(target)};
}
inline ArchiveEntry hard_link(std::string path, std::string target) {
  return {std::move(path), ArchiveEntry::Type::Hardlink, {}, 0644, std::move(target)};
}

// gzip: false gives a bare tar.
inline std::vector<std::uint8_t> make_archive(const std::vector<ArchiveEntry>& entries, bool gzip = true) {
  // The archive's bytes are collected in memory. out is the sink handed to the write callback
  // below.
  std::vector<std::uint8_t> out;
  archive* a = archive_write_new();
  // Restricted pax writes plain ustar headers unless a field needs an extended header, such as a
  // long path.
  archive_write_set_format_pax_restricted(a);
  if (gzip) archive_write_add_filter_gzip(a);
  // A last block of one byte turns off the padding of the final block, so the output ends where
  // the archive's data ends.
  archive_write_set_bytes_in_last_block(a, 1);
  archive_write_open(
      a, &out, nullptr,
      [](archive*, void* sink, const void* data, size_t size) -> la_ssize_t {
        auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(sink)->insert(static_cast<std::vector<std::uint8_t>*>(sink)->end(),
                                                              bytes, bytes + size);
        // Returning the full size tells libarchive that every byte was taken.
        return static_cast<la_ssize_t>(size);
      },
      nullptr);
  for (const ArchiveEntry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.path.c_str());
    archive_entry_set_perm(entry, e.mode);
    switch (e.type) {
      case ArchiveEntry::Type::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_size(entry, static_cast<la_int64_t>(e.content.size()));
        break;
      case ArchiveEntry::Type::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
      case ArchiveEntry::Type::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, e.target.c_str());
        break;
      case ArchiveEntry::Type::Hardlink:
        // A hard link is a regular-file header carrying the target name. Its size stays zero, so
        // no data follows it.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, e.target.c_str());
        break;
      case ArchiveEntry::Type::Fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
      case ArchiveEntry::Type::CharDevice:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, makedev(1, 3));
        break;
    }
    archive_write_header(a, entry);
    // Data is written only for file entries that have content.
    if (e.type == ArchiveEntry::Type::File && !e.content.empty())
      archive_write_data(a, e.content.data(), e.content.size());
    archive_entry_free(entry);
  }
  // Closing flushes the remaining tar blocks and the gzip trailer into out, which is why it must
  // come before out is returned.
  archive_write_close(a);
  archive_write_free(a);
  return out;
}

}  // namespace zandrelo::ner::testing
