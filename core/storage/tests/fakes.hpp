// Stand-ins for the platform interfaces, so that every branch of the local
// key and of the atomic writes can be walked without a keyring or a faulty
// disk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage::testing {

// A key whose 32 bytes all hold `fill`: tests tell keys apart by it.
inline crypto::Key key_of(std::uint8_t fill) {
  crypto::Key k{};
  k.fill(fill);
  return k;
}

// One entry (service and user are recorded, not matched).
class FakeCredentialStore final : public CredentialStore {
 public:
  std::optional<std::string> entry;                    // the stored secret
  std::optional<CredentialStoreFailure> read_failure;  // every read fails with it
  std::optional<CredentialStoreFailure> write_failure; // every write fails with it
  bool failed_write_lands = false;                     // ...but stores the secret all the same
  // What the entry holds after a failed write (another writer got there).
  std::optional<std::string> entry_after_failed_write;
  // Reads after the first fail with this (a store that went away).
  std::optional<CredentialStoreFailure> later_read_failure;

  int reads = 0;
  std::vector<std::string> writes;  // every secret offered, in order

  [[nodiscard]] tl::expected<std::optional<std::string>, CredentialStoreFailure> read(std::string_view service,
                                                                      std::string_view user) override;
  [[nodiscard]] tl::expected<void, CredentialStoreFailure> write(std::string_view service, std::string_view user,
                                                   std::string_view secret) override;
};

// "Protects" for one owner: a marker naming the owner, then the bytes
// scrambled, so the key's base64 never shows in the file.
class FakeDataProtection final : public DataProtection {
 public:
  explicit FakeDataProtection(std::string owner = "utente-1") : owner_(std::move(owner)) {}

  std::optional<DataProtectionFailure> protect_failure;

  [[nodiscard]] tl::expected<std::string, DataProtectionFailure> protect(std::string_view bytes) override;
  [[nodiscard]] tl::expected<std::string, DataProtectionFailure> unprotect(std::string_view bytes) override;

 private:
  std::string owner_;
};

// The real file system, with chosen operations failing ("errore simulato").
class FailingFileSystem final : public FileSystem {
 public:
  enum class Op { Exists, ReadFile, CreateDirectories, WriteFile, WriteNewFile, Rename, RenameNew, Remove, SyncDirectory };

  std::set<Op> failing;
  std::vector<Op> calls;

  [[nodiscard]] tl::expected<bool, FileFailure> exists(const std::filesystem::path& path) override;
  [[nodiscard]] tl::expected<std::string, FileFailure> read_file(const std::filesystem::path& path) override;
  [[nodiscard]] tl::expected<void, FileFailure> create_directories(const std::filesystem::path& path) override;
  [[nodiscard]] tl::expected<void, FileFailure> write_file(const std::filesystem::path& path, std::string_view bytes) override;
  [[nodiscard]] tl::expected<void, FileFailure> write_new_file(const std::filesystem::path& path, std::string_view bytes) override;
  [[nodiscard]] tl::expected<void, FileFailure> rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  [[nodiscard]] tl::expected<bool, FileFailure> rename_new(const std::filesystem::path& from,
                                             const std::filesystem::path& to) override;
  [[nodiscard]] tl::expected<void, FileFailure> remove(const std::filesystem::path& path) override;
  [[nodiscard]] tl::expected<void, FileFailure> sync_directory(const std::filesystem::path& path) override;

 private:
  bool fails(Op op);
};

inline constexpr std::string_view kSimulated = "errore simulato";

}  // namespace zandrelo::storage::testing
