// zandrelo/storage/document_store.hpp — the documents database.
//
// The saved work, one `StoredDocument` per row of the one table `documento`
// in the SQLite file `documenti.db`. The name and the seven texts are stored
// as encrypted texts (encrypted_text.hpp) under the local key; the id, the
// state, the two times, the analysis language, the dictionary ids and the
// page count are stored in clear.
//
//   auto store = open_document_store(folder / "documenti.db", key);
//   if (!store) show(store.error().message());   // "Errore nel database: ..."
//   if (auto saved = store_document(*store, doc); !saved) show(saved.error().message());
//   auto all = list_stored_documents(*store);     // newest `modificato_il` first
//
// Invariants:
//   1. Opening uses exactly the flags READWRITE | CREATE | URI | NOMUTEX
//      (32838), extended result codes, a busy time-out of 5000 ms, and one
//      CREATE TABLE IF NOT EXISTS; no PRAGMA, no index, no migration: an
//      existing table is used as it is.
//   2. A new database file is created with mode 0600 before SQLite opens it
//      (its journal then takes the same mode), so no other user reads it.
//   3. Every statement is prepared for one call and finalised after it;
//      parameters are bound by number, never spliced into the SQL. No
//      explicit transaction: each statement applies whole or not at all.
//   4. The connection is used by one thread at a time (no-mutex mode): the
//      caller holds the storage state's lock around every operation.
//   5. Each encrypted column value has a fresh nonce; a present empty text is
//      encrypted like any other, so it stays distinct from NULL.
//
// Columns, in this order: id TEXT PRIMARY KEY, stato, creato_il,
// modificato_il, lingua_analisi, dizionari (compact JSON array), num_pagine
// (the u64's bits as a signed 64-bit integer), pagine_stimate (1 or 0; any
// non-zero integer reads as true), nome_cifrato (all NOT NULL), then
// testo_originale_cifrato, testo_protetto_cifrato, risposta_ai_cifrata,
// testo_ripristinato_cifrato, entita_cifrate, mapping_cifrato,
// esito_leak_cifrato (NULL when absent).
//
// Failure texts (StorageError; each ending in ": " is followed by the cause,
// SQLite's message where SQLite gives one):
//   open    Database "Impossibile aprire il database: "   (also a path that is
//                                                           not UTF-8 or holds NUL)
//           Database "Creazione schema fallita: "          (a file that is not a database)
//   save    Database "Salvataggio documento fallito: "     (also a record whose texts
//                                                           are not UTF-8)
//   load    Database "Preparazione query carica fallita: "
//           NonTrovato carrying the id
//           "lettura del documento: " + cause              Database or Cifratura, below
//   list    Database "Preparazione query elenco fallita: "
//           "lettura di una riga dell'elenco: " + cause    Database or Cifratura, below
//   delete  Database "Eliminazione documento fallita: "
//   rename  Database "Aggiornamento nome fallito: "
// A row that cannot become a record: a column of the wrong type (NULL in the
// first nine included) or a failed step is Database; a text column that is
// not UTF-8, an encrypted column that does not decrypt (its whole
// decrypt_field display text follows), a `dizionari` that is not a JSON list
// of texts (the reader's text), or an unknown state ("Stato sconosciuto: " +
// the stored text) is Cifratura. A list fails whole at its first bad row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/records/stored_document.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {

// The database's file in the data folder.
inline constexpr std::string_view kDatabaseFileName = "documenti.db";

class SqliteConnection;  // src/sqlite.hpp

// The open database with its own copy of the local key. Dropping it closes
// the connection.
class DocumentStore {
 public:
  DocumentStore(crypto::Key key, std::unique_ptr<SqliteConnection> connection);
  DocumentStore(DocumentStore&&) noexcept;
  DocumentStore& operator=(DocumentStore&&) noexcept;
  ~DocumentStore();

  const crypto::Key& key() const { return key_; }
  SqliteConnection& connection() const { return *connection_; }

 private:
  crypto::Key key_;
  std::unique_ptr<SqliteConnection> connection_;
};

// Opens (creating the file and the table when missing) the database at `path`.
[[nodiscard]] tl::expected<DocumentStore, StorageError> open_document_store(const std::filesystem::path& path,
                                                                            const crypto::Key& key);

// Writes the record, replacing the whole row of the same id (creato_il too).
[[nodiscard]] tl::expected<void, StorageError> store_document(DocumentStore& store,
                                                              const records::StoredDocument& document);

// The record of `id`, or NonTrovato.
[[nodiscard]] tl::expected<records::StoredDocument, StorageError> load_stored_document(DocumentStore& store,
                                                                                      std::string_view id);

// A row that the list left out, with its id (empty when that column is not
// text) and the error that reading it gave.
struct UnreadableRow {
  std::string id;
  StorageError error;
};

// Every readable record, greatest `modificato_il` text first (byte order);
// rows with equal texts in no fixed order. A row that cannot be read (a
// column that does not decrypt, is not UTF-8, does not decode, or is of the
// wrong type) is left out and added to `unreadable` when given, and every
// other row is still listed; loading its id still gives its error. Only a
// failure of SQLite itself (a step) fails the whole list.
[[nodiscard]] tl::expected<std::vector<records::StoredDocument>, StorageError> list_stored_documents(
    DocumentStore& store, std::vector<UnreadableRow>* unreadable = nullptr);

// The same list as the archive shows it: the records without their texts
// and stored forms, so only the names are decrypted and the cost does not
// grow with what the documents hold. Rows that cannot be read as above.
[[nodiscard]] tl::expected<std::vector<records::ListedDocument>, StorageError> list_listed_documents(
    DocumentStore& store, std::vector<UnreadableRow>* unreadable = nullptr);

// Deletes the row of `id`; an id no row has succeeds and changes nothing.
[[nodiscard]] tl::expected<void, StorageError> delete_stored_document_row(DocumentStore& store, std::string_view id);

// Replaces only the encrypted name of `id` (unchanged, untrimmed);
// `modificato_il` keeps its value. An id no row has succeeds.
[[nodiscard]] tl::expected<void, StorageError> rename_stored_document_row(DocumentStore& store, std::string_view id,
                                                                          std::string_view new_name);

// The encrypted text of `text`. Fails only when the random source does
// (Cifratura "sorgente casuale non disponibile").
[[nodiscard]] tl::expected<std::string, StorageError> encrypt_field(const crypto::Key& key, std::string_view text);

// The column's plain text; every failure is Cifratura, in this order:
//   1. exactly one "." in the text            "Formato non valido"
//   2. nonce part is base64                   "Decodifica nonce fallita: " + base64 fault
//   3. nonce is 12 bytes                      "Nonce con lunghezza errata"
//   4. ciphertext part is base64              "Decodifica ciphertext fallita: " + base64 fault
//   5. it decrypts under the key              "Decrittazione fallita"
//   6. the plaintext is UTF-8                 "Conversione UTF-8 fallita: " + where
[[nodiscard]] tl::expected<std::string, StorageError> decrypt_field(const crypto::Key& key,
                                                                    std::string_view encrypted);

// The stored text of a state: "originale", "in-revisione", "protetto",
// "ripristinato", "archiviato", "errore-recuperabile".
[[nodiscard]] std::string_view status_text(records::DocumentStatus status);

}  // namespace zandrelo::storage
