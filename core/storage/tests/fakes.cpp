/*
 * Implements three test doubles: a one-entry credential store whose reads and writes fail on
 * request, a data protection that wraps bytes in an owner marker and a reversible scramble, and a
 * file system that forwards each call to the real one unless that operation is in its failing set.
 * The store counts every read and records every secret offered, failed or not, so tests can check
 * what was attempted. The file system appends each call to calls before deciding whether it fails.
 * Every simulated failure carries kSimulated as its cause.
 */
#include "fakes.hpp"

namespace zandrelo::storage::testing {

namespace {

// XOR with one constant is its own inverse and keeps the length, so protect and unprotect share
// it: 'A' (0x41) becomes 0x1B and back again.
std::string scrambled(std::string_view bytes) {
  std::string out(bytes);
  for (auto& c : out) c = static_cast<char>(c ^ 0x5A);
  return out;
}

tl::unexpected<FileFailure> simulated() { return tl::unexpected(FileFailure{std::string(kSimulated)}); }

}  // namespace

tl::expected<std::optional<std::string>, CredentialStoreFailure> FakeCredentialStore::read(std::string_view,
                                                                                         std::string_view) {
  // The count rises before any failure is returned, so failed reads count too. read_failure takes
  // precedence, and later_read_failure applies only from the second read on.
  ++reads;
  if (read_failure) return tl::unexpected(*read_failure);
  if (reads > 1 && later_read_failure) return tl::unexpected(*later_read_failure);
  return entry;
}

tl::expected<void, CredentialStoreFailure> FakeCredentialStore::write(std::string_view, std::string_view,
                                                                      std::string_view secret) {
  // Recorded first, so writes also lists attempts that fail.
  writes.emplace_back(secret);
  if (!write_failure) {
    entry = std::string(secret);
    return {};
  }
  // A failed write that lands stores the secret, then entry_after_failed_write, if set, overrides
  // it.
  if (failed_write_lands) entry = std::string(secret);
  if (entry_after_failed_write) entry = entry_after_failed_write;
  return tl::unexpected(*write_failure);
}

tl::expected<std::string, DataProtectionFailure> FakeDataProtection::protect(std::string_view bytes) {
  if (protect_failure) return tl::unexpected(*protect_failure);
  return "PROTETTO[" + owner_ + "]" + scrambled(bytes);
}

tl::expected<std::string, DataProtectionFailure> FakeDataProtection::unprotect(std::string_view bytes) {
  const std::string marker = "PROTETTO[" + owner_ + "]";
  // Only the marker is checked. A wrong owner or a changed marker gives ForeignOrAltered, while
  // the bytes after a matching marker are always unscrambled and returned.
  if (!bytes.starts_with(marker)) return tl::unexpected(DataProtectionFailure{DataProtectionFailure::Kind::ForeignOrAltered, {}, {}});
  return scrambled(bytes.substr(marker.size()));
}

// Records the call even when it is about to fail.
bool FailingFileSystem::fails(Op op) {
  calls.push_back(op);
  return failing.contains(op);
}

tl::expected<bool, FileFailure> FailingFileSystem::exists(const std::filesystem::path& path) {
  if (fails(Op::Exists)) return simulated();
  return system_file_system().exists(path);
}
tl::expected<std::string, FileFailure> FailingFileSystem::read_file(const std::filesystem::path& path) {
  if (fails(Op::ReadFile)) return simulated();
  return system_file_system().read_file(path);
}
tl::expected<void, FileFailure> FailingFileSystem::create_directories(const std::filesystem::path& path) {
  if (fails(Op::CreateDirectories)) return simulated();
  return system_file_system().create_directories(path);
}
tl::expected<void, FileFailure> FailingFileSystem::write_file(const std::filesystem::path& path,
                                                              std::string_view bytes) {
  // Writes the first half through the real file system before failing (5 of 10 bytes, say),
  // ignoring that write's own result.
  if (fails(Op::WriteFile)) {
    // A write that dies half-way leaves part of the bytes behind.
    (void)system_file_system().write_file(path, bytes.substr(0, bytes.size() / 2));
    return simulated();
  }
  return system_file_system().write_file(path, bytes);
}
tl::expected<void, FileFailure> FailingFileSystem::write_new_file(const std::filesystem::path& path,
                                                                  std::string_view bytes) {
  if (fails(Op::WriteNewFile)) return simulated();
  return system_file_system().write_new_file(path, bytes);
}
tl::expected<void, FileFailure> FailingFileSystem::rename(const std::filesystem::path& from,
                                                          const std::filesystem::path& to) {
  if (fails(Op::Rename)) return simulated();
  return system_file_system().rename(from, to);
}
tl::expected<bool, FileFailure> FailingFileSystem::rename_new(const std::filesystem::path& from,
                                                              const std::filesystem::path& to) {
  if (fails(Op::RenameNew)) return simulated();
  return system_file_system().rename_new(from, to);
}
tl::expected<void, FileFailure> FailingFileSystem::remove(const std::filesystem::path& path) {
  if (fails(Op::Remove)) return simulated();
  return system_file_system().remove(path);
}
tl::expected<void, FileFailure> FailingFileSystem::sync_directory(const std::filesystem::path& path) {
  if (fails(Op::SyncDirectory)) return simulated();
  return system_file_system().sync_directory(path);
}

}  // namespace zandrelo::storage::testing
