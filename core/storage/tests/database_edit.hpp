// Changing a documents database behind the store's back, as damage on the
// disk would: for the tests of the libraries built on storage, which do not
// include SQLite themselves.
#pragma once

#include <filesystem>
#include <string>

namespace zandrelo::storage::testing {

// Runs `sql` on the database at `path`; SQLite's message when it fails, or
// the empty text.
std::string execute_sql(const std::filesystem::path& path, const std::string& sql);

}  // namespace zandrelo::storage::testing
