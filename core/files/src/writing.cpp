/*
 * Writes files with system calls whose failures come back as the errno of the call that failed;
 * writes are retried on EINTR and short counts, fsync and getrandom on EINTR. The pieces stack:
 * write_all and flush make write_flush_close, which write_file and write_new_file run after
 * opening. replace_file draws a name with unique_name_part, places the temporary with
 * temporary_place, writes it with write_new_file, renames it over the target and flushes the
 * folder. Each function that passes a path to a system call first refuses one holding a NUL with
 * EINVAL.
 */
#include "zandrelo/files/writing.hpp"

#include "zandrelo/files/system_text.hpp"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace zandrelo::files {
namespace {

tl::unexpected<SystemError> fail(int error) { return tl::unexpected(SystemError{error}); }

// An embedded NUL would silently name another file at the system call.
bool usable(const std::filesystem::path& path) { return path.native().find('\0') == std::string::npos; }

}  // namespace

std::string SystemError::text() const { return system_error_text(error); }

tl::expected<void, SystemError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    // A file that takes nothing would be asked for ever.
    if (n == 0) return fail(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

tl::expected<void, SystemError> flush(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return fail(errno);
  }
  return {};
}

tl::expected<void, SystemError> write_flush_close(Descriptor& fd, std::string_view bytes) {
  auto done = write_all(fd.get(), bytes).and_then([&] { return flush(fd.get()); });
  if (!done) {
    // Closed without looking at close's result, so the write or fsync error stays the one
    // reported.
    fd.reset();
    return done;
  }
  // After a good fsync, a failing close still fails the whole write.
  if (const int error = fd.close(); error != 0) return fail(error);
  return {};
}

tl::expected<void, SystemError> write_file(const std::filesystem::path& path, std::string_view bytes,
                                           Destination destination) {
  if (!usable(path)) return fail(EINVAL);
  const bool mine = destination == Destination::Private;
  // Private adds O_NOFOLLOW, so a symbolic link at the path fails with ELOOP instead of being
  // written through; the mode applies only when the file is created.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (mine ? O_NOFOLLOW : 0);
  Descriptor fd(::open(path.c_str(), flags, mine ? 0600 : 0666));
  if (!fd) return fail(errno);
  // A file left from earlier keeps its old mode through O_TRUNC.
  if (mine && ::fchmod(fd.get(), 0600) != 0) return fail(errno);
  return write_flush_close(fd, bytes);
}

tl::expected<void, SystemError> write_new_file(const std::filesystem::path& path, std::string_view bytes,
                                               mode_t mode) {
  if (!usable(path)) return fail(EINVAL);
  // O_EXCL with O_NOFOLLOW fails with EEXIST on anything already there, a dangling link included,
  // so nothing existing is opened and written.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
  if (!fd) return fail(errno);
  auto written = write_flush_close(fd, bytes);
  if (!written) ::unlink(path.c_str());  // nothing half-written left behind
  return written;
}

tl::expected<void, SystemError> rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!usable(from) || !usable(to)) return fail(EINVAL);
  if (::rename(from.c_str(), to.c_str()) != 0) return fail(errno);
  return {};
}

tl::expected<bool, SystemError> rename_new(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!usable(from) || !usable(to)) return fail(EINVAL);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Another entry is already at `to`, so `from` stays where it is.
  if (errno == EEXIST) return false;
  // File systems without RENAME_NOREPLACE: a hard link cannot replace either.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(errno);
  // link never replaces an existing `to` and fails with EEXIST instead; after it succeeds, the
  // file has both names until `from` is unlinked.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) return false;
    return fail(errno);
  }
  if (::unlink(from.c_str()) != 0) return fail(errno);
  return true;
}

tl::expected<void, SystemError> flush_folder(const std::filesystem::path& folder) {
  if (!usable(folder)) return fail(EINVAL);
  const char* name = folder.empty() ? "." : folder.c_str();
  Descriptor fd(::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return fail(errno);
  return flush(fd.get());
}

std::optional<TemporaryPlace> temporary_place(const std::filesystem::path& target, std::string_view unique) {
  // The components that name something: a root, a leading ".", "..", names.
  std::vector<std::filesystem::path> parts;
  bool rooted = false;
  for (const auto& part : target) {
    if (part.empty()) continue;  // a trailing slash
    // A root name or root directory is kept as a component and marks the path absolute.
    if (part == target.root_name() || part == target.root_directory()) {
      rooted = true;
      parts.push_back(part);
      continue;
    }
    // A "." is kept only as the first component of a relative path, so "./x" keeps its folder "."
    // while "a/./b" becomes a, b.
    if (part == "." && !(parts.empty() && !rooted)) continue;
    parts.push_back(part);
  }
  if (parts.empty()) return std::nullopt;
  const auto& last = parts.back();
  // For "/" the only part is "/", which names no file to replace, so no place is given.
  const bool is_root = rooted && (last == target.root_name() || last == target.root_directory());
  if (is_root) return std::nullopt;

  std::filesystem::path folder;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) folder /= parts[i];
  // For "a/.." the parts are a and "..", giving folder "a" and temporary "a/dati.<unique>.tmp"; a
  // bare "x" gives an empty folder and "x.<unique>.tmp".
  const bool named = last != "." && last != "..";
  std::filesystem::path name = named ? last : std::filesystem::path("dati");
  name += ".";
  name += std::string(unique);
  name += ".tmp";
  return TemporaryPlace{folder, folder / name};
}

tl::expected<std::string, SystemError> unique_name_part() {
  std::array<unsigned char, 8> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    // getrandom may return fewer bytes than asked, so the loop fills the rest.
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
  for (const unsigned char b : bytes) {
    // Each byte gives two digits, high half first: 0xa7 becomes "a7", so 8 bytes make 16 digits.
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

tl::expected<void, SystemError> replace_file(const std::filesystem::path& target, std::string_view bytes,
                                             mode_t mode) {
  if (!usable(target)) return fail(EINVAL);
  const auto unique = unique_name_part();
  if (!unique) return tl::unexpected(unique.error());
  const auto place = temporary_place(target, *unique);
  // temporary_place gives nothing for an empty path or a bare root.
  if (!place) return fail(EINVAL);
  if (auto written = write_new_file(place->temporary, bytes, mode); !written) return written;
  // Qualified so that argument-dependent lookup on std::filesystem::path cannot pick
  // std::filesystem::rename instead.
  if (auto renamed = files::rename(place->temporary, target); !renamed) {
    ::unlink(place->temporary.c_str());
    return renamed;
  }
  return flush_folder(place->folder);
}

}  // namespace zandrelo::files
