#include "zandrelo/storage/data_folder_lock.hpp"

#include "zandrelo/storage/file_system.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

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
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return tl::unexpected(system_text(errno));
  DataFolderLock lock(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return tl::unexpected(system_text(errno));
  if (!S_ISREG(info.st_mode)) return tl::unexpected(std::string("non \u00e8 un file regolare"));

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

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace zandrelo::storage
