#include "unpack.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/files/descriptor.hpp"
#include "zandrelo/files/writing.hpp"

namespace zandrelo::ner {
namespace {

using Steps = std::vector<std::string>;

std::string os_text(int error) { return std::system_category().message(error); }

using Fd = files::Descriptor;

class Reader {
 public:
  Reader() : a_(archive_read_new()) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() {
    if (a_ != nullptr) archive_read_free(a_);
  }
  archive* get() const { return a_; }
  std::string error_text() const {
    const char* text = a_ != nullptr ? archive_error_string(a_) : nullptr;
    return text != nullptr ? std::string(text) : std::string(kUnknownArchiveErrorText);
  }

 private:
  archive* a_;
};

// The steps of an entry's path without a leading root and without "." or
// empty steps; nothing when a step is "..".
std::optional<Steps> steps_of(std::string_view path) {
  Steps steps;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") return std::nullopt;
    steps.emplace_back(step);
  }
  return steps;
}

// A link made in a folder `depth` steps below the root stays inside when it
// is relative and its ".." steps all come first, at most `depth` of them.
// Its folder is reached through real folders only (see open_folder), so
// those steps climb real folders; every later step descends, and a link met
// on the way down is itself one that stays inside. A ".." after a link
// could climb out of where that link led, so it is refused.
bool link_stays_inside(std::string_view target, std::size_t depth) {
  if (target.empty() || target.front() == '/') return false;
  std::size_t climbs = 0;
  bool descended = false;
  while (!target.empty()) {
    const std::size_t slash = target.find('/');
    const std::string_view step = target.substr(0, slash);
    target = slash == std::string_view::npos ? std::string_view() : target.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      if (descended) return false;
      ++climbs;
    } else {
      descended = true;
    }
  }
  return climbs <= depth;
}

// Opens the folder reached by `steps[0..count)` from `root`, making missing
// folders when `create` is set. Links are never followed: a step that is not
// a real folder fails.
tl::expected<Fd, int> open_folder(int root, const Steps& steps, std::size_t count, bool create) {
  Fd current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
  if (!current) return tl::unexpected(errno);
  for (std::size_t i = 0; i < count; ++i) {
    if (create && ::mkdirat(current.get(), steps[i].c_str(), 0700) != 0 && errno != EEXIST)
      return tl::unexpected(errno);
    Fd next(::openat(current.get(), steps[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next) return tl::unexpected(errno);
    current = std::move(next);
  }
  return current;
}

// Makes room for a new entry where an earlier one of the same name stands;
// a folder stays and the new entry fails.
bool remove_earlier(int folder, const std::string& name) {
  struct stat st;
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    errno = EEXIST;
    return false;
  }
  return ::unlinkat(folder, name.c_str(), 0) == 0;
}

// Runs `make` (a *at call giving 0 or -1 with errno), once more after
// removing an earlier entry of the same name.
template <class Make>
tl::expected<void, std::string> make_entry(int folder, const std::string& name, Make make) {
  if (make() == 0) return {};
  if (errno == EEXIST && remove_earlier(folder, name) && make() == 0) return {};
  return tl::unexpected(os_text(errno));
}

tl::expected<void, std::string> write_file(const Reader& reader, int folder, const std::string& name,
                                           mode_t mode) {
  int raw = -1;
  auto made = make_entry(folder, name, [&] {
    raw = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    return raw >= 0 ? 0 : -1;
  });
  if (!made) return made;
  Fd file(raw);
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    // Holes of sparse entries come back as zeros.
    const la_ssize_t got = archive_read_data(reader.get(), buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) return tl::unexpected(reader.error_text());
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
    if (auto put = files::write_all(file.get(), bytes); !put) return tl::unexpected(put.error().text());
  }
  // Set after writing: the mode of the archive, with setuid, setgid, sticky
  // and write for group and others cleared, since we run what is unpacked.
  if (::fchmod(file.get(), mode & 0755) != 0) return tl::unexpected(os_text(errno));
  return {};
}

tl::expected<void, std::string> unpack_entry(const Reader& reader, archive_entry* entry, int root) {
  const char* path = archive_entry_pathname(entry);
  if (path == nullptr) path = archive_entry_pathname_utf8(entry);
  if (path == nullptr) return tl::unexpected(std::string(kEntryNameUnreadableText));
  const auto steps = steps_of(path);
  if (!steps || steps->empty()) return {};
  const std::string& name = steps->back();
  const std::size_t depth = steps->size() - 1;
  const mode_t mode = archive_entry_perm(entry);

  if (const char* target = archive_entry_hardlink(entry)) {
    const auto target_steps = steps_of(target);
    if (!target_steps || target_steps->empty()) return {};
    auto target_folder = open_folder(root, *target_steps, target_steps->size() - 1, false);
    if (!target_folder) return {};
    struct stat st;
    const std::string& target_name = target_steps->back();
    if (::fstatat(target_folder->get(), target_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
      return {};
    auto folder = open_folder(root, *steps, depth, true);
    if (!folder) return tl::unexpected(os_text(folder.error()));
    return make_entry(folder->get(), name, [&] {
      return ::linkat(target_folder->get(), target_name.c_str(), folder->get(), name.c_str(), 0);
    });
  }

  switch (archive_entry_filetype(entry)) {
    case AE_IFDIR: {
      auto made = open_folder(root, *steps, steps->size(), true);
      if (!made) return tl::unexpected(os_text(made.error()));
      // The owner keeps every right: later entries go inside, and the folder
      // must stay removable.
      if (::fchmod(made->get(), (mode & 0755) | 0700) != 0) return tl::unexpected(os_text(errno));
      return {};
    }
    case AE_IFREG: {
      auto folder = open_folder(root, *steps, depth, true);
      if (!folder) return tl::unexpected(os_text(folder.error()));
      return write_file(reader, folder->get(), name, mode);
    }
    case AE_IFLNK: {
      const char* target = archive_entry_symlink(entry);
      if (target == nullptr) target = archive_entry_symlink_utf8(entry);
      if (target == nullptr || !link_stays_inside(target, depth)) return {};
      auto folder = open_folder(root, *steps, depth, true);
      if (!folder) return tl::unexpected(os_text(folder.error()));
      return make_entry(folder->get(), name, [&] { return ::symlinkat(target, folder->get(), name.c_str()); });
    }
    default:
      // Devices, FIFOs and sockets have no place in a program's folder.
      return {};
  }
}

}  // namespace

tl::expected<void, std::string> unpack_tar_gz(std::span<const std::uint8_t> archive, const std::filesystem::path& folder) {
  Fd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root) return tl::unexpected(os_text(errno));

  Reader reader;
  if (reader.get() == nullptr) return tl::unexpected(os_text(ENOMEM));
  archive_read_support_filter_gzip(reader.get());
  archive_read_support_format_tar(reader.get());
  if (archive_read_open_memory(reader.get(), archive.data(), archive.size()) != ARCHIVE_OK)
    return tl::unexpected(reader.error_text());
  // The archive is gzip-compressed tar; libarchive would also take a bare tar.
  if (archive_filter_code(reader.get(), 0) != ARCHIVE_FILTER_GZIP)
    return tl::unexpected(std::string(kNotGzipText));

  for (;;) {
    archive_entry* entry = nullptr;
    const int rc = archive_read_next_header(reader.get(), &entry);
    if (rc == ARCHIVE_EOF) return {};
    if (rc < ARCHIVE_WARN) return tl::unexpected(reader.error_text());
    if (auto done = unpack_entry(reader, entry, root.get()); !done) return done;
  }
}

}  // namespace zandrelo::ner
