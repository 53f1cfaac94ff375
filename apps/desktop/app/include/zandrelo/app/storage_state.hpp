// zandrelo/app/storage_state.hpp — the managed state through which every
// command reaches local storage.
//
// Built once at start-up, before the event loop, and kept for the whole run.
// Building it never fails and never stops start-up: the first step that
// fails ends the set-up, its display text is kept in `error()`, and the
// pieces after it stay absent, so the commands that need them refuse while
// everything else works.
//
// Steps, in this order:
//   1. the data folder (data_folder.hpp);
//   2. create it with the missing folders above it (mode 0700);
//   3. the local key (storage::load_or_create_local_key);
//   4. the paths of `preferenze.enc` and `vocabolario.enc` in it;
//   5. open `documenti.db` in it with the key.
//
// Outcomes (paths: preferences_path and vocabulary_path):
//   failed step     key_source                paths    store    key      error
//   1 no folder     "nessuna"                 absent   absent   absent   "Impossibile determinare la
//                                                                         cartella dati dell'applicazione."
//   2 not created   "nessuna"                 absent   absent   absent   "Impossibile creare la cartella
//                                                                         dati: " + cause
//   3 no key        "nessuna"                 absent   absent   absent   the key's StorageError message
//   5 database      "keychain"/"file-locale"  present  absent   present  the database's StorageError message
//   none            "keychain"/"file-locale"  present  present  present  absent
// So the two paths are present exactly when the key is, and the store only
// when the key is: a database that cannot be opened still leaves the
// preferences, the vocabulary and the encrypted mapping working.
//
// Concurrency: everything but the store is fixed after the build and read
// without a lock. The store is behind a Guarded lock, taken by `use_store`
// for one operation at a time:
//
//   auto list = state.use_store([](storage::DocumentStore& s) { return storage::list_stored_documents(s); });
//   if (!list) answer(list.error().message());
//   // "Blocco mutex fallito", "Archivio locale non disponibile." or the StorageError's text
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <tl/expected.hpp>

#include "zandrelo/app/data_folder.hpp"
#include "zandrelo/guarded/guarded.hpp"
#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::app {

// The personal vocabulary's file in the data folder.
inline constexpr std::string_view kVocabularyFileName = "vocabolario.enc";

// Why one use of the store did not happen, or what it failed with.
struct StoreUseError {
  enum class Kind : std::uint8_t {
    LockFailed,   // an earlier holder left by an exception: "Blocco mutex fallito"
    StoreAbsent,  // no database this run: "Archivio locale non disponibile."
    Storage,      // the operation's own failure: storage.message()
  };
  Kind kind = Kind::StoreAbsent;
  storage::StorageError storage;  // Storage only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const StoreUseError&, const StoreUseError&) = default;
};

// Why the set-up ended early; storage goes on without what was not set up.
struct StorageSetupError {
  enum class Kind : std::uint8_t {
    NoDataFolder,  // "Impossibile determinare la cartella dati dell'applicazione."
    NoFolderMade,  // "Impossibile creare la cartella dati: " + the cause in `file`
    LocalKey,      // the local key's failure: storage.message()
    Store,         // the documents database's failure: storage.message()
  };
  Kind kind = Kind::NoDataFolder;
  storage::FileFailure file;      // NoFolderMade only
  storage::StorageError storage;  // LocalKey and Store only

  [[nodiscard]] std::string message() const;

  friend bool operator==(const StorageSetupError&, const StorageSetupError&) = default;
};

// What the build uses from the platform; tests give fakes and a temporary
// data folder.
struct StorageSetup {
  Environment environment;
  storage::CredentialStore& credentials;
  storage::DataProtection& protection;
  storage::FileSystem& files;
};

class StorageState {
 public:
  // The process environment, the Secret Service, the per-user protection
  // and the real file system.
  StorageState();
  explicit StorageState(const StorageSetup& setup);
  StorageState(const StorageState&) = delete;
  StorageState& operator=(const StorageState&) = delete;

  // "keychain", "file-locale", or "nessuna" without a key.
  [[nodiscard]] std::string_view key_source() const { return key_source_; }
  [[nodiscard]] const std::optional<std::filesystem::path>& preferences_path() const { return preferences_path_; }
  [[nodiscard]] const std::optional<std::filesystem::path>& vocabulary_path() const { return vocabulary_path_; }
  // The failure that ended the set-up.
  [[nodiscard]] const std::optional<StorageSetupError>& error() const { return error_; }
  [[nodiscard]] const std::optional<crypto::Key>& key() const { return key_; }
  // Whether the documents database is open (fixed after the build).
  [[nodiscard]] bool has_store() const { return has_store_; }

  // Runs `op(store)` under the store's lock; `op` gives a
  // tl::expected<T, storage::StorageError>.
  template <class Op>
  [[nodiscard]] auto use_store(Op&& op)
      -> tl::expected<typename std::invoke_result_t<Op&, storage::DocumentStore&>::value_type, StoreUseError>;

 private:
  void build(const StorageSetup& setup);

  std::string key_source_ = "nessuna";
  std::optional<std::filesystem::path> preferences_path_;
  std::optional<std::filesystem::path> vocabulary_path_;
  std::optional<StorageSetupError> error_;
  std::optional<crypto::Key> key_;
  bool has_store_ = false;
  Guarded<std::optional<storage::DocumentStore>> store_;
};

template <class Op>
auto StorageState::use_store(Op&& op)
    -> tl::expected<typename std::invoke_result_t<Op&, storage::DocumentStore&>::value_type, StoreUseError> {
  using Result = std::invoke_result_t<Op&, storage::DocumentStore&>;
  using Value = typename Result::value_type;
  using Outcome = tl::expected<Value, StoreUseError>;
  auto outcome = store_.with([&](std::optional<storage::DocumentStore>& store) -> Outcome {
    if (!store) return tl::unexpected(StoreUseError{StoreUseError::Kind::StoreAbsent, {}});
    Result result = op(*store);
    if (!result) return tl::unexpected(StoreUseError{StoreUseError::Kind::Storage, std::move(result.error())});
    if constexpr (std::is_void_v<Value>) {
      return {};
    } else {
      return std::move(*result);
    }
  });
  if (!outcome) return tl::unexpected(StoreUseError{StoreUseError::Kind::LockFailed, {}});
  return std::move(*outcome);
}

}  // namespace zandrelo::app
