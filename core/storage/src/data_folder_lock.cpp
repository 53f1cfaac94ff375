#include "zandrelo/storage/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/files/system_text.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {

namespace {

using Kind = DataFolderLockError::Kind;

tl::unexpected<DataFolderLockError> file_failure(FileFailure file) {
  return tl::unexpected(DataFolderLockError{Kind::File, std::move(file)});
}

tl::unexpected<DataFolderLockError> system_failure(int error) {
  return file_failure(FileFailure{files::system_error_text(error)});
}

}  // namespace

tl::expected<DataFolderLock, DataFolderLockError> DataFolderLock::acquire(const std::filesystem::path& folder,
                                                                          std::chrono::milliseconds wait) {
  const std::filesystem::path path = folder / kDataFolderLockFileName;
  if (path.native().find('\0') != std::string::npos) return system_failure(EINVAL);
  // A data folder removed while the application runs is made again, as the
  // write that follows would make it.
  if (auto made = system_file_system().create_directories(folder); !made) return file_failure(made.error());
  // O_NOFOLLOW: a link in its place must not make us create a file elsewhere.
  auto opened = files::open_regular_file(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
  if (!opened) return file_failure(FileFailure{opened.error().text()});
  const int fd = opened->get();
  DataFolderLock lock(std::move(*opened));

  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return system_failure(errno);
    if (std::chrono::steady_clock::now() >= deadline) return tl::unexpected(DataFolderLockError{Kind::InUse, {}});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace zandrelo::storage
