// The SQL of the `documento` table: the schema and the statements of the
// five operations, columns always in the table's order.
#pragma once

namespace zandrelo::storage::document_table {

// IF NOT EXISTS lets every open run this; an existing table keeps its columns, so a change here
// does not alter it.
inline constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS documento ("
    "id TEXT PRIMARY KEY, "
    "stato TEXT NOT NULL, "
    "creato_il TEXT NOT NULL, "
    "modificato_il TEXT NOT NULL, "
    "lingua_analisi TEXT NOT NULL, "
    "dizionari TEXT NOT NULL, "
    "num_pagine INTEGER NOT NULL, "
    "pagine_stimate INTEGER NOT NULL, "
    "nome_cifrato TEXT NOT NULL, "
    "testo_originale_cifrato TEXT, "
    "testo_protetto_cifrato TEXT, "
    "risposta_ai_cifrata TEXT, "
    "testo_ripristinato_cifrato TEXT, "
    "entita_cifrate TEXT, "
    "mapping_cifrato TEXT, "
    "esito_leak_cifrato TEXT)";

// This order fixes the indexes document_from_row reads by and the ?1 to ?16 numbers store_document
// binds by.
#define ZANDRELO_DOCUMENT_COLUMNS                                                                     \
  "id, stato, creato_il, modificato_il, lingua_analisi, dizionari, num_pagine, pagine_stimate, "      \
  "nome_cifrato, testo_originale_cifrato, testo_protetto_cifrato, risposta_ai_cifrata, "              \
  "testo_ripristinato_cifrato, entita_cifrate, mapping_cifrato, esito_leak_cifrato"

// OR REPLACE makes saving an existing id replace its whole row, so every column is written each
// time.
inline constexpr const char* kInsert =
    "INSERT OR REPLACE INTO documento (" ZANDRELO_DOCUMENT_COLUMNS
    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";
inline constexpr const char* kSelectOne = "SELECT " ZANDRELO_DOCUMENT_COLUMNS " FROM documento WHERE id = ?1";
// Newest first; modificato_il is compared as text, so its format must sort in time order.
inline constexpr const char* kSelectAll =
    "SELECT " ZANDRELO_DOCUMENT_COLUMNS " FROM documento ORDER BY modificato_il DESC";
// The list's columns: the clear ones and the name, the first nine in order.
inline constexpr const char* kSelectListed =
    "SELECT id, stato, creato_il, modificato_il, lingua_analisi, dizionari, num_pagine, pagine_stimate, "
    "nome_cifrato FROM documento ORDER BY modificato_il DESC";
inline constexpr const char* kDelete = "DELETE FROM documento WHERE id = ?1";
// Only the encrypted name changes; modificato_il stays, and an unknown id updates no row without
// an error.
inline constexpr const char* kRename = "UPDATE documento SET nome_cifrato = ?1 WHERE id = ?2";

#undef ZANDRELO_DOCUMENT_COLUMNS

}  // namespace zandrelo::storage::document_table
