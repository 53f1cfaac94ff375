/*
 * Turns one SQLite result row into a StoredDocument, reading columns by index through the Columns
 * helper, which checks each column's SQLite type before reading it and rejects text that is not
 * UTF-8. document_from_row reads every column first, then decrypts the name and each present text
 * with the given key, then parses dizionari as JSON, then maps the state text, and the first
 * failure ends the read. Failures come back as RowFailure, Access for a wrong type and Conversion
 * for content that is not a record, and row_read_error turns them into the StorageError callers
 * return.
 */
#include "document_row.hpp"

#include <array>
#include <optional>

#include "document_status_text.hpp"
#include "error_texts.hpp"
#include "utf8_fault.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

namespace {

// Used only to name a column in fault texts, so position i must be the i-th column of the SELECT
// statements.
constexpr std::array<std::string_view, 16> kColumnNames = {
    "id",           "stato",          "creato_il",
    "modificato_il", "lingua_analisi", "dizionari",
    "num_pagine",   "pagine_stimate", "nome_cifrato",
    "testo_originale_cifrato", "testo_protetto_cifrato", "risposta_ai_cifrata",
    "testo_ripristinato_cifrato", "entita_cifrate", "mapping_cifrato",
    "esito_leak_cifrato"};

// SQLITE_NULL and any unknown code both read as "NULL".
std::string_view type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "INTEGER";
    case SQLITE_FLOAT: return "REAL";
    case SQLITE_TEXT: return "TEXT";
    case SQLITE_BLOB: return "BLOB";
    default: return "NULL";
  }
}

// A column of another type: an INTEGER in column 1 gives a fault naming "stato" that expected TEXT
// and found INTEGER.
tl::unexpected<RowFailure> wrong_type(int index, std::string_view expected, int found) {
  const std::string fault = wrong_type_text(expected, type_name(found));
  return tl::unexpected(RowFailure{RowFailure::Kind::Access, column_fault_text(kColumnNames[index], fault)});
}

tl::unexpected<RowFailure> conversion(std::string text) {
  return tl::unexpected(RowFailure{RowFailure::Kind::Conversion, std::move(text)});
}

// Reads the row's columns in index order with their type checks.
class Columns {
 public:
  explicit Columns(const SqliteStatement& row) : row_(row) {}

  tl::expected<std::string, RowFailure> text(int index) const {
    const int type = row_.column_type(index);
    if (type != SQLITE_TEXT) return wrong_type(index, "TEXT", type);
    return utf8_text(index);
  }

  tl::expected<std::optional<std::string>, RowFailure> optional_text(int index) const {
    const int type = row_.column_type(index);
    if (type == SQLITE_NULL) return std::optional<std::string>();
    if (type != SQLITE_TEXT) return wrong_type(index, kTextOrNullText, type);
    auto t = utf8_text(index);
    if (!t) return tl::unexpected(t.error());
    return std::optional<std::string>(std::move(*t));
  }

  tl::expected<std::int64_t, RowFailure> integer(int index) const {
    const int type = row_.column_type(index);
    if (type != SQLITE_INTEGER) return wrong_type(index, "INTEGER", type);
    return row_.column_int64(index);
  }

 private:
  // Invalid UTF-8 is a Conversion failure, not Access, since the column type was right but its
  // content is not a record.
  tl::expected<std::string, RowFailure> utf8_text(int index) const {
    const auto bytes = row_.column_text(index);
    if (auto where = utf8_fault(bytes))
      return conversion(column_fault_text(kColumnNames[index], *where));
    return std::string(bytes);
  }

  // A reference, so a Columns must not outlive the statement; it reads whichever row the statement
  // is on.
  const SqliteStatement& row_;
};

}  // namespace

tl::expected<records::StoredDocument, RowFailure> document_from_row(const SqliteStatement& row,
                                                                   const crypto::Key& key, RowColumns which) {
  const Columns columns(row);
  records::StoredDocument doc;

  // 1. Every column, in index order.
  auto id = columns.text(0);
  if (!id) return tl::unexpected(id.error());
  auto state = columns.text(1);
  if (!state) return tl::unexpected(state.error());
  std::string* clear[] = {&doc.creato_il, &doc.modificato_il, &doc.lingua_analisi};
  for (int i = 0; i < 3; ++i) {
    auto t = columns.text(2 + i);
    if (!t) return tl::unexpected(t.error());
    *clear[i] = std::move(*t);
  }
  auto dictionaries = columns.text(5);
  if (!dictionaries) return tl::unexpected(dictionaries.error());
  auto pages = columns.integer(6);
  if (!pages) return tl::unexpected(pages.error());
  auto estimated = columns.integer(7);
  if (!estimated) return tl::unexpected(estimated.error());
  auto sealed_name = columns.text(8);
  if (!sealed_name) return tl::unexpected(sealed_name.error());
  std::optional<std::string>* texts[] = {&doc.testo_originale,    &doc.testo_protetto, &doc.risposta_ai,
                                         &doc.testo_ripristinato, &doc.entita_json,    &doc.mapping_json,
                                         &doc.esito_leak_json};
  // A Listed row has only nine columns, so this loop runs zero times and the seven texts stay
  // nullopt, which the decrypt loop below then skips.
  for (int i = 0; i < (which == RowColumns::All ? 7 : 0); ++i) {
    auto t = columns.optional_text(9 + i);
    if (!t) return tl::unexpected(t.error());
    *texts[i] = std::move(*t);
  }

  // 2. and 3. The name, then each present text.
  auto name = decrypt_field(key, *sealed_name);
  if (!name) return conversion(name.error().message());
  doc.nome = std::move(*name);
  // A NULL column stays absent; only present texts are decrypted, each failure ending the read.
  for (auto* text : texts) {
    if (!*text) continue;
    auto plain = decrypt_field(key, **text);
    if (!plain) return conversion(plain.error().message());
    *text = std::move(*plain);
  }

  // 4. The dictionary ids, as a whole JSON text.
  json::TextReader reader(*dictionaries);
  records::TextIn in(reader);
  // The whole dizionari text must be one JSON list of strings; reader.end() also rejects anything
  // left after it.
  if (auto list = in.string_list(doc.dizionari); !list) return conversion(list.error().text());
  if (auto end = reader.end(); !end) return conversion(end.error().text());

  // 5. The state.
  const auto status = status_from_text(*state);
  if (!status) return conversion(std::string(kUnknownStateText) + *state);

  doc.id = std::move(*id);
  doc.stato = *status;
  // A stored -1, for example, comes back as 18446744073709551615, matching the bit_cast used when
  // saving.
  doc.num_pagine = static_cast<std::uint64_t>(*pages);  // the same 64 bits back
  // Any nonzero integer reads as true, not only the 1 that saving writes.
  doc.pagine_stimate = *estimated != 0;
  return doc;
}

StorageError row_read_error(const RowFailure& failure, std::string_view context) {
  // Only Conversion maps to Cifratura; Access becomes Database.
  const auto kind =
      failure.kind == RowFailure::Kind::Conversion ? StorageError::Kind::Cifratura : StorageError::Kind::Database;
  return {kind, std::string(context) + ": " + failure.text};
}

}  // namespace zandrelo::storage
