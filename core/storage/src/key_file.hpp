// `local.key`: reading an existing key file and creating a new one.
#pragma once

#include <filesystem>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {

// The key in an existing file: bare base64 text, or protected base64 text.
[[nodiscard]] tl::expected<crypto::Key, StorageError> read_key_file(const std::filesystem::path& path,
                                                                    DataProtection& protection, FileSystem& files);

// A read failure that says the file could never have held a key: empty, or
// content of another length than a key's.
bool is_empty_or_wrong_length(const StorageError& error);

// A new key, written protected to a temporary (flushed) that is then moved
// to `path` without replacing anything; the folder is flushed. When another
// process placed its file first, that file's key. Nothing is left behind
// when a step fails. `folder` must exist.
[[nodiscard]] tl::expected<crypto::Key, StorageError> create_key_file(const std::filesystem::path& folder,
                                                                      const std::filesystem::path& path,
                                                                      DataProtection& protection, FileSystem& files);

}  // namespace zandrelo::storage
