// The two queries: one record by id, and the whole list.
#include "document_row.hpp"
#include "document_table.hpp"
#include "error_texts.hpp"
#include "sqlite.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {

namespace {

tl::unexpected<StorageError> database(std::string_view prefix, const std::string& cause) {
  return tl::unexpected(StorageError{StorageError::Kind::Database, std::string(prefix) + cause});
}

RowFailure step_failure(std::string message) { return {RowFailure::Kind::Access, std::move(message)}; }

}  // namespace

tl::expected<records::StoredDocument, StorageError> load_stored_document(DocumentStore& store, std::string_view id) {
  auto stmt = SqliteStatement::prepare(store.connection(), document_table::kSelectOne);
  if (!stmt) return database(kLoadNotPreparedText, stmt.error());
  if (auto b = stmt->bind_text(1, id); !b)
    return tl::unexpected(row_read_error(step_failure(b.error()), kLoadContextText));
  const auto step = stmt->step();
  if (!step) return tl::unexpected(row_read_error(step_failure(step.error()), kLoadContextText));
  if (*step == SqliteStatement::Step::Done)
    return tl::unexpected(StorageError{StorageError::Kind::NonTrovato, std::string(id)});
  auto doc = document_from_row(*stmt, store.key());
  if (!doc) return tl::unexpected(row_read_error(doc.error(), kLoadContextText));
  return std::move(*doc);
}

namespace {

records::ListedDocument listed(records::StoredDocument&& d) {
  return records::ListedDocument{std::move(d.id),           std::move(d.nome),         d.stato,
                                 std::move(d.creato_il),    std::move(d.modificato_il), std::move(d.lingua_analisi),
                                 std::move(d.dizionari),    d.num_pagine,               d.pagine_stimate};
}

// Every readable row of `sql` as `T`, the unreadable ones set apart.
template <class T, class Make>
tl::expected<std::vector<T>, StorageError> list_rows(DocumentStore& store, const char* sql, RowColumns columns,
                                                     std::vector<UnreadableRow>* unreadable, Make make) {
  auto stmt = SqliteStatement::prepare(store.connection(), sql);
  if (!stmt) return database(kListNotPreparedText, stmt.error());
  // The query has no parameters, so nothing can fail between preparing and
  // the first step; a failing step means SQLite cannot go on, and ends the
  // list. A row whose content cannot be read is only left out: one damaged
  // row must not hide every other saved document.
  std::vector<T> out;
  for (;;) {
    const auto step = stmt->step();
    if (!step) return tl::unexpected(row_read_error(step_failure(step.error()), kListRowContextText));
    if (*step == SqliteStatement::Step::Done) break;
    auto doc = document_from_row(*stmt, store.key(), columns);
    if (!doc) {
      if (unreadable != nullptr) {
        const bool has_id = stmt->column_type(0) == SQLITE_TEXT;
        unreadable->push_back(UnreadableRow{has_id ? std::string(stmt->column_text(0)) : std::string(),
                                            row_read_error(doc.error(), kListRowContextText)});
      }
      continue;
    }
    out.push_back(make(std::move(*doc)));
  }
  return out;
}

}  // namespace

tl::expected<std::vector<records::StoredDocument>, StorageError> list_stored_documents(
    DocumentStore& store, std::vector<UnreadableRow>* unreadable) {
  return list_rows<records::StoredDocument>(store, document_table::kSelectAll, RowColumns::All, unreadable,
                                            [](records::StoredDocument&& d) { return std::move(d); });
}

tl::expected<std::vector<records::ListedDocument>, StorageError> list_listed_documents(
    DocumentStore& store, std::vector<UnreadableRow>* unreadable) {
  return list_rows<records::ListedDocument>(store, document_table::kSelectListed, RowColumns::Listed, unreadable,
                                            [](records::StoredDocument&& d) { return listed(std::move(d)); });
}

}  // namespace zandrelo::storage
