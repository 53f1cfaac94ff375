// Building the storage state: each step's failure becomes the state's error,
// and start-up goes on.
#include "zandrelo/app/storage_state.hpp"

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/storage/leftover_temporaries.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/preferences.hpp"
#include "zandrelo/storage/secret_service_store.hpp"
#include "zandrelo/storage/user_data_protection.hpp"

namespace zandrelo::app {

StorageState::StorageState() {
  storage::SecretServiceStore keyring;
  auto protection = storage::UserDataProtection::for_current_user();
  build(StorageSetup{process_environment(), keyring, protection, storage::system_file_system()});
}

StorageState::StorageState(const StorageSetup& setup) { build(setup); }

void StorageState::build(const StorageSetup& setup) {
  // 1. and 2.
  const auto folder = data_folder(setup.environment);
  if (!folder) {
    error_ = StorageSetupError{StorageSetupError::Kind::NoDataFolder, {}, {}};
    return;
  }
  if (auto made = setup.files.create_directories(*folder); !made) {
    error_ = StorageSetupError{StorageSetupError::Kind::NoFolderMade, made.error(), {}};
    return;
  }

  // A write killed before its rename left a whole encrypted copy behind,
  // which would keep what the user has since deleted.
  if (auto cleared = storage::remove_leftover_temporaries(
          *folder, {storage::kPreferencesFileName, kVocabularyFileName, storage::kKeyFileName}, setup.files);
      !cleared) {
    diagnostic_line(temporaries_not_removed_line(cleared.error()));
  }

  // 3.
  auto key = storage::load_or_create_local_key(*folder, setup.credentials, setup.protection, setup.files);
  if (!key) {
    error_ = StorageSetupError{StorageSetupError::Kind::LocalKey, {}, key.error()};
    return;
  }
  if (!key->notice.empty()) diagnostic_line(key->notice);
  key_ = key->key;
  key_source_ = std::string(storage::key_source_text(key->source));

  // 4.
  preferences_path_ = *folder / storage::kPreferencesFileName;
  vocabulary_path_ = *folder / kVocabularyFileName;

  // 5.
  auto store = storage::open_document_store(*folder / storage::kDatabaseFileName, key->key);
  if (!store) {
    error_ = StorageSetupError{StorageSetupError::Kind::Store, {}, store.error()};
    return;
  }
  // Nobody else can hold the lock while the state is being built.
  (void)store_.with([&](std::optional<storage::DocumentStore>& slot) { slot = std::move(*store); });
  has_store_ = true;
}

}  // namespace zandrelo::app
