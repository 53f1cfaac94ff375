// Thin owners of an SQLite connection and statement. Only this library sees
// sqlite3.h; the public DocumentStore holds a SqliteConnection by pointer.
//
// Every failure comes back as the file's name and the Italian meaning of
// SQLite's result code ("documenti.db: database o disco pieno"), which the
// callers put after their own prefix.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

class SqliteConnection {
 public:
  // sqlite3_open_v2 with `flags`; extended result codes switched on.
  [[nodiscard]] static tl::expected<std::unique_ptr<SqliteConnection>, std::string> open(const std::string& path,
                                                                                          int flags);
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;
  ~SqliteConnection();

  sqlite3* get() const { return db_; }
  // The text of the last failed call on this connection.
  std::string last_message() const;
  // The extended result code of the last failed call.
  int last_code() const { return sqlite3_extended_errcode(db_); }
  // Runs statements without results (sqlite3_exec).
  [[nodiscard]] tl::expected<void, std::string> execute(const char* sql);

 private:
  SqliteConnection(sqlite3* db, std::string file_name) : db_(db), file_name_(std::move(file_name)) {}
  sqlite3* db_;
  std::string file_name_;
};

class SqliteStatement {
 public:
  enum class Step : std::uint8_t { Row, Done };

  // Prepared for one call and finalised when this object goes.
  [[nodiscard]] static tl::expected<SqliteStatement, std::string> prepare(SqliteConnection& connection,
                                                                          std::string_view sql);
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Parameters by number, from 1.
  [[nodiscard]] tl::expected<void, std::string> bind_text(int index, std::string_view text);
  [[nodiscard]] tl::expected<void, std::string> bind_int64(int index, std::int64_t value);
  [[nodiscard]] tl::expected<void, std::string> bind_null(int index);
  [[nodiscard]] tl::expected<Step, std::string> step();

  // Columns of the current row, from 0.
  int column_type(int index) const { return sqlite3_column_type(stmt_, index); }
  std::string_view column_text(int index) const;
  std::int64_t column_int64(int index) const { return sqlite3_column_int64(stmt_, index); }
  const char* column_name(int index) const { return sqlite3_column_name(stmt_, index); }

 private:
  SqliteStatement(SqliteConnection& connection, sqlite3_stmt* stmt) : connection_(&connection), stmt_(stmt) {}
  [[nodiscard]] tl::expected<void, std::string> bound(int rc);

  SqliteConnection* connection_;
  sqlite3_stmt* stmt_;
};

}  // namespace zandrelo::storage
