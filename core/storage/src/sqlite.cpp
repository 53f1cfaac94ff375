/*
 * Opens SQLite connections and wraps prepared statements, turning every failure into the Italian
 * text that sqlite_failure_text builds from the file's name and the extended result code. A
 * statement keeps a pointer to its connection and reads that connection's last error when a bind,
 * step or prepare fails, so the connection must outlive every statement prepared on it. Each owner
 * releases its handle in its destructor; a moved-from statement holds null, which sqlite3_finalize
 * ignores.
 */
#include "sqlite.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "sqlite_text.hpp"
#include "zandrelo/files/regular_file.hpp"

namespace zandrelo::storage {

tl::expected<std::unique_ptr<SqliteConnection>, std::string> SqliteConnection::open(const std::string& path,
                                                                                    int flags) {
  // SQLite opens without O_NONBLOCK: a FIFO in the database's place would
  // hold the window's thread for ever. A folder SQLite refuses by itself.
  struct stat info {};
  // URIs and the in-memory name skip the check. A path that does not exist yet also passes,
  // because stat fails and the open goes ahead.
  if (!path.starts_with("file:") && path != ":memory:" && ::stat(path.c_str(), &info) == 0 &&
      !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return tl::unexpected(files::ReadFailure{files::ReadFailure::Kind::NotRegular}.text());
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite hands out a connection even on failure (unless out of memory),
    // carrying the message; it must still be closed.
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    // Closing a null handle does nothing, so the out-of-memory case, where db stays null, needs no
    // separate branch.
    sqlite3_close_v2(db);
    // Only the last component goes into the text, so "/dati/documenti.db" gives "documenti.db:
    // ...".
    return tl::unexpected(sqlite_failure_text(std::filesystem::path(path).filename().string(), code));
  }
  // From here on, calls on this connection return extended codes too, matching what last_message
  // and last_code read.
  sqlite3_extended_result_codes(db, 1);
  // Built with new because the constructor is private to this class.
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db, std::filesystem::path(path).filename().string()));
}

SqliteConnection::~SqliteConnection() { sqlite3_close_v2(db_); }

std::string SqliteConnection::last_message() const {
  return sqlite_failure_text(file_name_, sqlite3_extended_errcode(db_));
}

tl::expected<void, std::string> SqliteConnection::execute(const char* sql) {
  char* message = nullptr;
  // SQLite's own English message is freed unread; the text comes from the extended code so that it
  // stays in Italian.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  sqlite3_free(message);
  return tl::unexpected(sqlite_failure_text(file_name_, sqlite3_extended_errcode(db_)));
}

tl::expected<SqliteStatement, std::string> SqliteStatement::prepare(SqliteConnection& connection,
                                                                    std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  // The explicit length means the SQL need not end in NUL. The tail pointer is ignored, so only
  // the first statement in `sql` is prepared.
  const int rc =
      sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    // On failure stmt is normally left null, and finalising null does nothing.
    sqlite3_finalize(stmt);
    return tl::unexpected(connection.last_message());
  }
  return SqliteStatement(connection, stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_) {
  // The source gives up its handle so that its destructor does not finalise the same statement a
  // second time.
  other.stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Shared tail of the three binders: SQLITE_OK passes, and any other code, such as SQLITE_RANGE for
// an index past the last parameter, becomes the connection's text.
tl::expected<void, std::string> SqliteStatement::bound(int rc) {
  if (rc == SQLITE_OK) return {};
  return tl::unexpected(connection_->last_message());
}

tl::expected<void, std::string> SqliteStatement::bind_text(int index, std::string_view text) {
  // A null pointer would bind NULL, and an empty text must stay a text.
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_TRANSIENT: SQLite copies the text, which may not outlive the call.
  return bound(sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

tl::expected<void, std::string> SqliteStatement::bind_int64(int index, std::int64_t value) {
  return bound(sqlite3_bind_int64(stmt_, index, value));
}

tl::expected<void, std::string> SqliteStatement::bind_null(int index) { return bound(sqlite3_bind_null(stmt_, index)); }

// Row means the columns can now be read; Done means the statement has finished. Every other code,
// SQLITE_BUSY included, is returned as a failure.
tl::expected<SqliteStatement::Step, std::string> SqliteStatement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return Step::Row;
  if (rc == SQLITE_DONE) return Step::Done;
  return tl::unexpected(connection_->last_message());
}

// The text is fetched before its byte count, the order SQLite asks for so that the count matches
// the converted text. The view points into SQLite's memory and lasts only until the next step,
// reset or finalise. A NULL column gives an empty view, the same as an empty text.
std::string_view SqliteStatement::column_text(int index) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  const int size = sqlite3_column_bytes(stmt_, index);
  return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

}  // namespace zandrelo::storage
