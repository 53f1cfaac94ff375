// The three statements that change rows: save, delete, rename.
#include <array>
#include <bit>
#include <optional>

#include "document_table.hpp"
#include "error_texts.hpp"
#include "sqlite.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

namespace {

tl::unexpected<StorageError> database(std::string_view prefix, const std::string& cause) {
  return tl::unexpected(StorageError{StorageError::Kind::Database, std::string(prefix) + cause});
}

// A text that is not UTF-8 would be saved and then fail every later read of
// its row, and with it every listing; so it is refused here instead. The
// records from the front end are UTF-8 already; this guards other callers.
std::optional<std::string> first_non_utf8_field(const records::StoredDocument& d) {
  const std::pair<std::string_view, const std::string*> clear[] = {
      {"id", &d.id}, {"nome", &d.nome}, {"creato_il", &d.creato_il},
      {"modificato_il", &d.modificato_il}, {"lingua_analisi", &d.lingua_analisi}};
  for (const auto& [name, text] : clear)
    if (!utf8::is_valid(*text)) return std::string(name);
  for (const auto& id : d.dizionari)
    if (!utf8::is_valid(id)) return std::string("dizionari");
  const std::pair<std::string_view, const std::optional<std::string>*> optional[] = {
      {"testo_originale", &d.testo_originale}, {"testo_protetto", &d.testo_protetto},
      {"risposta_ai", &d.risposta_ai},         {"testo_ripristinato", &d.testo_ripristinato},
      {"entita_json", &d.entita_json},         {"mapping_json", &d.mapping_json},
      {"esito_leak_json", &d.esito_leak_json}};
  for (const auto& [name, text] : optional)
    if (*text && !utf8::is_valid(**text)) return std::string(name);
  return std::nullopt;
}

}  // namespace

tl::expected<void, StorageError> store_document(DocumentStore& store, const records::StoredDocument& document) {
  if (auto field = first_non_utf8_field(document))
    return database(kSaveFailedText, non_utf8_field_text(*field));

  // 1. and 2. The name, then each present text, each under its own nonce.
  auto name = encrypt_field(store.key(), document.nome);
  if (!name) return tl::unexpected(name.error());
  const std::optional<std::string>* plain[] = {&document.testo_originale,    &document.testo_protetto,
                                               &document.risposta_ai,        &document.testo_ripristinato,
                                               &document.entita_json,        &document.mapping_json,
                                               &document.esito_leak_json};
  std::array<std::optional<std::string>, 7> sealed;
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    if (!*plain[i]) continue;
    auto s = encrypt_field(store.key(), **plain[i]);
    if (!s) return tl::unexpected(s.error());
    sealed[i] = std::move(*s);
  }

  // 3. Writing JSON into memory cannot fail: no serialisation failure here.
  std::string dictionaries;
  json::write_string_list(document.dizionari, dictionaries);

  // 4. and 5.
  auto stmt = SqliteStatement::prepare(store.connection(), document_table::kInsert);
  if (!stmt) return database(kSaveFailedText, stmt.error());
  auto bind_all = [&]() -> tl::expected<void, std::string> {
    const std::string_view clear[] = {document.id,       status_text(document.stato), document.creato_il,
                                      document.modificato_il, document.lingua_analisi, dictionaries};
    for (int i = 0; i < 6; ++i)
      if (auto b = stmt->bind_text(i + 1, clear[i]); !b) return b;
    if (auto b = stmt->bind_int64(7, std::bit_cast<std::int64_t>(document.num_pagine)); !b) return b;
    if (auto b = stmt->bind_int64(8, document.pagine_stimate ? 1 : 0); !b) return b;
    if (auto b = stmt->bind_text(9, *name); !b) return b;
    for (int i = 0; i < 7; ++i) {
      auto b = sealed[i] ? stmt->bind_text(10 + i, *sealed[i]) : stmt->bind_null(10 + i);
      if (!b) return b;
    }
    return {};
  };
  if (auto b = bind_all(); !b) return database(kSaveFailedText, b.error());
  if (auto done = stmt->step(); !done) return database(kSaveFailedText, done.error());
  return {};
}

namespace {

struct DeleteFailure {
  std::string text;
  int code;
};

tl::expected<void, DeleteFailure> delete_row(SqliteConnection& connection, std::string_view id) {
  auto failed = [&](std::string text) { return tl::unexpected(DeleteFailure{std::move(text), connection.last_code()}); };
  auto stmt = SqliteStatement::prepare(connection, document_table::kDelete);
  if (!stmt) return failed(stmt.error());
  if (auto b = stmt->bind_text(1, id); !b) return failed(b.error());
  if (auto done = stmt->step(); !done) return failed(done.error());
  return {};
}

// A full disk: the rollback journal cannot be made, though the delete itself
// only frees pages of the database file.
bool no_room_for_journal(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

}  // namespace

tl::expected<void, StorageError> delete_stored_document_row(DocumentStore& store, std::string_view id) {
  SqliteConnection& connection = store.connection();
  auto deleted = delete_row(connection, id);
  if (deleted) return {};
  // Deleting is how the user frees space, so it must work when the disk is
  // full: once more with the journal in memory, which needs no file. A crash
  // in that one statement could leave the database damaged, which is why it
  // is only the way out of a full disk and not the usual way.
  if (!no_room_for_journal(deleted.error().code)) return database(kDeleteFailedText, deleted.error().text);
  if (!connection.execute("PRAGMA journal_mode = MEMORY")) return database(kDeleteFailedText, deleted.error().text);
  auto retried = delete_row(connection, id);
  (void)connection.execute("PRAGMA journal_mode = DELETE");
  if (!retried) return database(kDeleteFailedText, retried.error().text);
  return {};
}

tl::expected<void, StorageError> rename_stored_document_row(DocumentStore& store, std::string_view id,
                                                            std::string_view new_name) {
  if (!utf8::is_valid(new_name)) return database(kRenameFailedText, non_utf8_field_text("nome"));
  auto name = encrypt_field(store.key(), new_name);
  if (!name) return tl::unexpected(name.error());
  auto stmt = SqliteStatement::prepare(store.connection(), document_table::kRename);
  if (!stmt) return database(kRenameFailedText, stmt.error());
  if (auto b = stmt->bind_text(1, *name); !b) return database(kRenameFailedText, b.error());
  if (auto b = stmt->bind_text(2, id); !b) return database(kRenameFailedText, b.error());
  if (auto done = stmt->step(); !done) return database(kRenameFailedText, done.error());
  return {};
}

}  // namespace zandrelo::storage
