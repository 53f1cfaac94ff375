// The user's words for an SQLite failure, chosen by its result code: SQLite's
// own messages are English ("database or disk is full").
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::storage {

// "<file>: <what the code means>", e.g. "documenti.db: database o disco pieno".
[[nodiscard]] std::string sqlite_failure_text(std::string_view file_name, int extended_code);

}  // namespace zandrelo::storage
