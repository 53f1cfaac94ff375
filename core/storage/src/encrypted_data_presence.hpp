// Whether a data folder already holds data encrypted under some key.
#pragma once

#include <filesystem>
#include <string>

#include <tl/expected.hpp>

namespace zandrelo::storage {

// True when `documenti.db` has a row in `documento`, or the folder has a file
// ending in ".enc" (or a leftover temporary of one, "*.enc.*.tmp" or
// "*.enc.tmp"). A missing folder (ENOENT,
// ENOTDIR) holds nothing. A folder or database that cannot be examined is a failure: the
// caller then assumes there is data rather than risk making it unreadable.
[[nodiscard]] tl::expected<bool, std::string> holds_encrypted_data(const std::filesystem::path& folder);

}  // namespace zandrelo::storage
