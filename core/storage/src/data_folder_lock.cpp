#include "zandrelo/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

namespace {

std::string system_text(int error) { return std::system_category().message(error); }

}  // namespace

tl::expected<DataFolderLock, std::string> DataFolderLock::acquire(const std::filesystem::path& folder,
                                                                  std::chrono::milliseconds wait) {
  const std::filesystem::path path = folder / kDataFolderLockFileName;
  if (path.native().find('\0') != std::string::npos) return tl::unexpected(system_text(EINVAL));
  // A data folder removed while the application runs is made again, as the
  // write that follows would make it.
  if (auto made = system_file_system().create_directories(folder); !made) return tl::unexpected(made.error().cause);
  // O_NOFOLLOW: a link in its place must not make us create a file elsewhere.
  auto opened = files::open_regular_file(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (!opened) return tl::unexpected(opened.error().text());
  const int fd = opened->get();
  DataFolderLock lock(std::move(*opened));

  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return tl::unexpected(system_text(errno));
    if (std::chrono::steady_clock::now() >= deadline) {
      return tl::unexpected(std::string("cartella dati in uso da un'altra istanza di Zandrelo"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

PreferencesError edit_lock_failure(std::string_view cause) {
  return PreferencesError{PreferencesError::Kind::WriteFailed,
                          "Impossibile bloccare la cartella dati: " + std::string(cause)};
}

}  // namespace zandrelo::storage
