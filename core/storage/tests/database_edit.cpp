/*
 * Opens a separate SQLite connection, runs the whole script with sqlite3_exec, then closes the
 * connection.
 */
#include "database_edit.hpp"

#include <sqlite3.h>

namespace zandrelo::storage::testing {

std::string execute_sql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    return message;
  }
  char* error = nullptr;
  std::string message;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // A failure without a message still gets a non-empty text, so a failing script never returns
    // the empty text.
    message = error != nullptr ? error : "errore SQLite";
    sqlite3_free(error);
  }
  sqlite3_close(db);
  return message;
}

}  // namespace zandrelo::storage::testing
