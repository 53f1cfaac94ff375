/*
 * Decides whether a data folder already holds encrypted data, by listing it for encrypted files or
 * their temporaries and, if the documents database is there, opening it read-only to look for a
 * stored row.
 */
#include "encrypted_data_presence.hpp"

#include <system_error>

#include "sqlite.hpp"
#include "zandrelo/files/system_text.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

namespace {

// A read-only look: nothing is created, no schema is made.
tl::expected<bool, std::string> database_has_rows(const std::filesystem::path& path) {
  // Without SQLITE_OPEN_CREATE a missing or vanished file is an error, never a new empty database.
  auto connection = SqliteConnection::open(path.native(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  if (!connection) return tl::unexpected(connection.error());
  sqlite3_busy_timeout((*connection)->get(), 5000);
  auto table = SqliteStatement::prepare(**connection,
                                        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'documento'");
  if (!table) return tl::unexpected(table.error());
  const auto has_table = table->step();
  if (!has_table) return tl::unexpected(has_table.error());
  // No documento table means no documents.
  if (*has_table == SqliteStatement::Step::Done) return false;
  auto row = SqliteStatement::prepare(**connection, "SELECT 1 FROM documento LIMIT 1");
  if (!row) return tl::unexpected(row.error());
  const auto has_row = row->step();
  if (!has_row) return tl::unexpected(has_row.error());
  return *has_row == SqliteStatement::Step::Row;
}

}  // namespace

tl::expected<bool, std::string> holds_encrypted_data(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // Only "not found" is absence, as everywhere in this library.
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return false;
  // Any other error, such as a denied permission, is a failure, not absence.
  if (ec) return tl::unexpected(files::system_error_text(ec.value()));
  bool database = false;
  // increment with ec stores errors instead of throwing; the loop then ends and the check after it
  // reports them.
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().native();
    // A temporary left by a write: "<name>.enc.<hex>.tmp", or the older "<name>.enc.tmp".
    if (name.ends_with(".enc") || (name.ends_with(".tmp") && name.find(".enc.") != std::string::npos)) return true;
    if (name == kDatabaseFileName) database = true;
  }
  if (ec) return tl::unexpected(files::system_error_text(ec.value()));
  if (!database) return false;
  return database_has_rows(folder / kDatabaseFileName);
}

}  // namespace zandrelo::storage
