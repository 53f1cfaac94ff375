// Turning one result row of the 16 columns into a StoredDocument, and the
// error a failed row read becomes.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "sqlite.hpp"
#include "zandrelo/crypto/key.hpp"
#include "zandrelo/records/stored_document.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {

// Why a row could not be read.
struct RowFailure {
  enum class Kind : std::uint8_t {
    // The row's content is not a record: a text column that is not UTF-8,
    // an encrypted column that does not decrypt, `dizionari` that is not a
    // JSON list of texts, an unknown state.
    Conversion,
    // Reaching the row failed: a column of the wrong type, or SQLite's step.
    Access,
  };
  Kind kind = Kind::Access;
  std::string text;
};

// Which columns the row holds: all sixteen, or the list's first nine.
enum class RowColumns : std::uint8_t { All, Listed };

// Columns by index, in table order; the first failure ends the read:
// columns 0-5 and 8 as text, 6-7 as integers, 9-15 as text or NULL; then the
// name, then each present text decrypted; then `dizionari` as a whole JSON
// text; then the state. A Listed row leaves the seven texts absent.
[[nodiscard]] tl::expected<records::StoredDocument, RowFailure> document_from_row(
    const SqliteStatement& row, const crypto::Key& key, RowColumns columns = RowColumns::All);

// Conversion: Cifratura "<context>: <text>"; Access: Database "<context>: <text>".
[[nodiscard]] StorageError row_read_error(const RowFailure& failure, std::string_view context);

}  // namespace zandrelo::storage
