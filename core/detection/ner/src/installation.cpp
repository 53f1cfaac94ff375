#include "installation.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "error_texts.hpp"
#include "unpack.hpp"
#include "zandrelo/ner/location.hpp"

namespace zandrelo::ner {
namespace {

namespace fs = std::filesystem;

bool something_at(const fs::path& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// X and any missing folder above it, private to the user. X must end up a
// real folder, not a link planted in its place.
tl::expected<void, std::string> make_partial_folder(const fs::path& partial) {
  fs::path prefix;
  for (const fs::path& step : partial) {
    prefix /= step;
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return tl::unexpected(std::system_category().message(errno));
  }
  struct stat st;
  if (::lstat(partial.c_str(), &st) != 0) return tl::unexpected(std::system_category().message(errno));
  if (!S_ISDIR(st.st_mode)) return tl::unexpected(std::system_category().message(ENOTDIR));
  return {};
}

// A second installer of the same archive may have renamed its folder into
// place while we unpacked: its program is as good as ours.
bool installed_by_another(const InstallPaths& paths) {
  if (!something_at(paths.program)) return false;
  std::error_code ignored;
  fs::remove_all(paths.partial, ignored);
  return true;
}

}  // namespace

std::string rename_extracted_folder(const std::error_code& error) {
  return std::string(kRenameFailedText) + error.message();
}

tl::expected<void, std::string> install_sidecar(std::span<const std::uint8_t> archive, const InstallPaths& paths) {
  std::error_code ignored;
  fs::remove_all(paths.partial, ignored);
  if (auto made = make_partial_folder(paths.partial); !made)
    return tl::unexpected(std::string(kFolderNotMadeText) + made.error());
  if (auto unpacked = unpack_tar_gz(archive, paths.partial); !unpacked)
    return tl::unexpected(std::string(kExtractionFailedText) + unpacked.error());

  if (installed_by_another(paths)) return {};
  fs::remove_all(paths.installed, ignored);
  std::error_code renamed;
  fs::rename(paths.partial, paths.installed, renamed);
  if (renamed) {
    if (installed_by_another(paths)) return {};
    return tl::unexpected(rename_extracted_folder(renamed));
  }
  if (!something_at(paths.program)) return tl::unexpected(std::string(kProgramMissingText));
  return {};
}

}  // namespace zandrelo::ner
