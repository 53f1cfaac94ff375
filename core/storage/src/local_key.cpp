// Where the local key comes from; see local_key.hpp for the invariants that
// keep the key from ever forking.
#include "zandrelo/storage/local_key.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "encrypted_data_presence.hpp"
#include "error_texts.hpp"
#include "key_file.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/crypto/base64.hpp"

namespace zandrelo::storage {

namespace {

using Kind = StorageError::Kind;

tl::unexpected<StorageError> unavailable(std::string text) {
  return tl::unexpected(StorageError{Kind::ChiaveNonDisponibile, std::move(text)});
}

// The key in a store secret: base64 of exactly 32 bytes, untrimmed.
std::optional<crypto::Key> key_in_secret(std::string_view secret) {
  const auto bytes = crypto::base64_decode(secret);
  if (!bytes || bytes->size() != crypto::Key{}.size()) return std::nullopt;
  crypto::Key key{};
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

// Step 3: the key file, read when it exists, made when nothing can depend
// on another key. A file that could never have held a key (empty, or of
// another length: a first write cut short by an older version) is replaced
// as if absent, but only where no data is encrypted yet.
tl::expected<LocalKey, StorageError> from_key_file(const std::filesystem::path& folder, DataProtection& protection,
                                                  FileSystem& files) {
  const auto path = folder / kKeyFileName;
  const auto from_file = [](crypto::Key k) { return LocalKey{k, KeySource::KeyFile, {}}; };
  const auto there = files.exists(path);
  if (!there) return unavailable(std::string(kKeyFileNotReadText) + there.error().cause);
  if (*there) {
    auto read = read_key_file(path, protection, files);
    if (read || !is_empty_or_wrong_length(read.error())) return read.map(from_file);
  }

  if (auto made = files.create_directories(folder); !made)
    return unavailable(std::string(kDirectoryNotMadeText) + made.error().cause);
  // Two instances starting at once decide one after the other.
  auto lock = DataFolderLock::acquire(folder);
  if (!lock) return unavailable(std::string(kFolderNotLockedText) + lock.error().message());
  const auto now = files.exists(path);
  if (!now) return unavailable(std::string(kKeyFileNotReadText) + now.error().cause);
  std::optional<StorageError> dead;
  if (*now) {
    auto read = read_key_file(path, protection, files);
    if (read || !is_empty_or_wrong_length(read.error())) return read.map(from_file);
    dead = read.error();
  }

  const auto data = holds_encrypted_data(folder);
  if (!data) return unavailable(std::string(kDataNotCheckedText) + data.error());
  if (*data) {
    if (dead) return tl::unexpected(*dead);  // data may depend on the key that was lost
    return unavailable(std::string(kKeychainDownWithDataText));
  }
  std::string notice;
  if (dead) {
    if (auto removed = files.remove(path); !removed)
      return unavailable(std::string(kKeyFileNotWrittenText) + removed.error().cause);
    notice = kKeyFileReplacedText;
  }
  auto made_key = create_key_file(folder, path, protection, files);
  if (!made_key) return tl::unexpected(made_key.error());
  return LocalKey{*made_key, KeySource::KeyFile, std::move(notice)};
}

}  // namespace

std::string_view key_source_text(KeySource source) {
  switch (source) {
    case KeySource::Keychain: return "keychain";
    case KeySource::KeyFile: return "file-locale";
  }
  return "keychain";  // only a cast can produce another member
}

tl::expected<LocalKey, StorageError> load_or_create_local_key(const std::filesystem::path& data_folder,
                                                              CredentialStore& credentials, DataProtection& protection,
                                                              FileSystem& files) {
  // 1. The store's entry; a failure or an unusable text leaves it untouched.
  const auto stored = credentials.read(kCredentialService, kCredentialUser);
  if (!stored) return from_key_file(data_folder, protection, files);
  const auto key_in_store = *stored ? key_in_secret(**stored) : std::nullopt;
  if (*stored && !key_in_store) return from_key_file(data_folder, protection, files);

  // A key file is only ever made where no data existed yet, and from then on
  // every run uses it; so whenever it exists, the data is under its key, even
  // if the store answers again (with no entry, or with an older key).
  const auto key_file = files.exists(data_folder / kKeyFileName);
  if (!key_file) return unavailable(std::string(kKeyFileNotReadText) + key_file.error().cause);
  if (*key_file) return from_key_file(data_folder, protection, files);
  if (key_in_store) return LocalKey{*key_in_store, KeySource::Keychain, {}};

  // 2. Certainly missing, and no key file: a new key goes to the store.
  const auto key = crypto::generate_key();
  if (!key) return unavailable(key.error().message());
  const std::string secret = crypto::base64_encode(*key);
  if (credentials.write(kCredentialService, kCredentialUser, secret)) return LocalKey{*key, KeySource::Keychain, {}};

  // The write failed or timed out, and may have landed all the same.
  const auto again = credentials.read(kCredentialService, kCredentialUser);
  if (again && !*again) return from_key_file(data_folder, protection, files);
  if (again && **again == secret) return LocalKey{*key, KeySource::Keychain, {}};
  return unavailable(std::string(kKeychainWriteUnconfirmedText));
}

}  // namespace zandrelo::storage
