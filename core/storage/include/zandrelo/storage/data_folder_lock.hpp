// zandrelo/storage/data_folder_lock.hpp — one edit at a time in a data
// folder, across processes.
//
// The application allows a second instance on the same data folder. Every
// read-modify-write of `preferenze.enc` or `vocabolario.enc`, and the making
// or replacing of `local.key`, holds this lock from the read to the rename:
// an advisory lock (flock) on `zandrelo.lock` in the data folder, so two
// processes never lose each other's changes. Plain reads need no lock: the
// files are only ever replaced whole, by rename.
//
//   auto lock = DataFolderLock::acquire(path.parent_path());
//   if (!lock) return fail(edit_lock_failure(lock.error()));
//   // load, change, save; the lock is released when `lock` goes
//
// Waiting is bounded: an edit holds the lock for milliseconds, so a lock
// still held after `kDataFolderLockWait` belongs to a process that is stuck,
// and the edit fails rather than freeze the window.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include <tl/expected.hpp>

#include "zandrelo/files/descriptor.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

inline constexpr std::string_view kDataFolderLockFileName = "zandrelo.lock";
inline constexpr std::chrono::milliseconds kDataFolderLockWait{5000};

// Why the lock was not taken; message() is a cause for the caller's prefix.
struct DataFolderLockError {
  enum class Kind : std::uint8_t {
    // The folder or its lock file could not be made, opened or locked:
    // `file` holds the system's text ("un elemento del percorso non è una cartella").
    File,
    // Still held by another process after the wait:
    // "cartella dati in uso da un'altra istanza di Zandrelo".
    InUse,
  };

  Kind kind = Kind::File;
  FileFailure file;  // File only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const DataFolderLockError&, const DataFolderLockError&) = default;
};

class DataFolderLock {
 public:
  // Takes the lock of `folder`, creating the folder (mode 0700) and its lock
  // file (mode 0600) when missing.
  [[nodiscard]] static tl::expected<DataFolderLock, DataFolderLockError> acquire(
      const std::filesystem::path& folder, std::chrono::milliseconds wait = kDataFolderLockWait);

  DataFolderLock(DataFolderLock&&) noexcept = default;
  DataFolderLock& operator=(DataFolderLock&&) = delete;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock() = default;  // closing the file releases the lock

 private:
  explicit DataFolderLock(files::Descriptor fd) : fd_(std::move(fd)) {}
  files::Descriptor fd_;
};

// A lock not taken, as the encrypted files' error of an edit: WriteFailed
// "Impossibile bloccare la cartella dati: " + the cause's message(), shown as
// "Errore nella scrittura delle preferenze: Impossibile bloccare ...".
[[nodiscard]] PreferencesError edit_lock_failure(const DataFolderLockError& cause);

}  // namespace zandrelo::storage
