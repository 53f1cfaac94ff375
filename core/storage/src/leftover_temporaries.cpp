/*
 * Removes temporaries left by interrupted writes. is_temporary_of matches names of the form
 * "<target>.tmp" or "<target>.<16 lowercase hex digits>.tmp". remove_leftover_temporaries scans
 * the folder while holding DataFolderLock, deletes matching regular files and reports the first
 * removal failure. It flushes the folder only when something was removed.
 */
#include "zandrelo/storage/leftover_temporaries.hpp"

#include <system_error>

#include "zandrelo/files/system_text.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"

namespace zandrelo::storage {

namespace {

bool lower_hex(std::string_view digits) {
  for (const char c : digits)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

bool is_temporary_of(std::string_view file_name, std::string_view target_name) {
  // An empty target is refused, because every name would start with it.
  if (target_name.empty() || !file_name.starts_with(target_name) || !file_name.ends_with(".tmp")) return false;
  std::string_view middle = file_name.substr(target_name.size());
  middle.remove_suffix(4);
  if (middle.empty()) return true;  // "<target>.tmp"
  // 17 is the '.' plus 16 hex digits: for target "p.json", the name "p.json.0123456789abcdef.tmp"
  // leaves ".0123456789abcdef" and matches, but uppercase hex does not.
  return middle.size() == 17 && middle.front() == '.' && lower_hex(middle.substr(1));
}

tl::expected<std::size_t, std::string> remove_leftover_temporaries(
    const std::filesystem::path& folder, std::initializer_list<std::string_view> target_names, FileSystem& files) {
  const auto there = files.exists(folder);
  if (!there) return tl::unexpected(there.error().cause);
  // A missing folder means there is nothing to clean; it is not an error, and the folder is not
  // created.
  if (!*there) return 0;
  // The lock stays in scope until return, so it covers the whole scan and every removal.
  auto lock = DataFolderLock::acquire(folder);
  if (!lock) return tl::unexpected(lock.error().message());

  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return tl::unexpected(files::system_error_text(error.value()));
  std::size_t removed = 0;
  std::string first_failure;
  // increment(error) leaves iteration errors in error instead of throwing, and the check after the
  // loop reports them.
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().native();
    bool ours = false;
    for (const auto target : target_names) ours = ours || is_temporary_of(name, target);
    if (!ours || !it->is_regular_file(error)) continue;
    if (auto gone = files.remove(it->path()); !gone) {
      // Removal goes on after a failure, but only the first failure's name and cause are returned,
      // and the count of files removed is then lost.
      if (first_failure.empty()) first_failure = name + ": " + gone.error().cause;
      continue;
    }
    ++removed;
  }
  if (error) return tl::unexpected(files::system_error_text(error.value()));
  if (!first_failure.empty()) return tl::unexpected(first_failure);
  // The flush result is ignored, since every removal has already succeeded.
  if (removed > 0) (void)files.sync_directory(folder);
  return removed;
}

}  // namespace zandrelo::storage
