// Rows that cannot become records: planted with the sqlite3 C API over a
// valid row, then loaded and listed. A bad row fails its load and the whole
// list, and leaves every other row loadable.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "database_edit.hpp"
#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::storage {
namespace {

using records::StoredDocument;

using testing::key_of;
// Every store in this file opens with this key; foreign_name seals under key_of(5), which this key
// cannot decrypt, as name_under_another_key expects.
const crypto::Key kKey = key_of(4);

// Each call builds an equal record, so loads and lists are checked by whole-record equality
// against a fresh sample with the same id.
StoredDocument sample(std::string id) {
  StoredDocument d;
  d.id = std::move(id);
  d.nome = "Perizia";
  d.stato = records::DocumentStatus::Protetto;
  d.creato_il = "c";
  d.modificato_il = "m";
  d.lingua_analisi = "it";
  d.dizionari = {"sanita"};
  d.num_pagine = 2;
  d.testo_protetto = "[NOME_1]";
  return d;
}

struct Case {
  std::string_view name;
  std::string update;         // applied to the row "bad"
  std::string_view cause;     // after the context and ": "
  bool conversion;            // Cifratura rather than Database
};
// Lets gtest print a failing parameter as its case name instead of its raw bytes.
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class BadRow : public ::testing::TestWithParam<Case> {};

// Two rows are saved and then only "bad" is changed outside the store, so every difference in the
// results comes from that one row.
TEST_P(BadRow, FailsItsLoadAndIsLeftOutOfTheList) {
  test_support::TempFolder dir;
  auto store = open_document_store(dir / "documenti.db", kKey);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store_document(*store, sample("bad")));
  ASSERT_TRUE(store_document(*store, sample("good")));
  {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "documenti.db").c_str(), &db);
    // The case's text goes into the SET clause, so it can set one column or several and can use
    // SQL expressions over the current values.
    const std::string sql = "UPDATE documento SET " + GetParam().update + " WHERE id = 'bad'";
    char* message = nullptr;
    // The planted UPDATE must succeed itself, or the case would test nothing; SQLite's message is
    // printed when it fails.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_close(db);
  }
  // The cases marked true fail while turning a read value into a field (state, decryption, JSON,
  // UTF-8); those marked false fail on the column's SQLite storage type.
  const std::string prefix = GetParam().conversion ? "Errore di cifratura: " : "Errore nel database: ";
  const auto kind = GetParam().conversion ? StorageError::Kind::Cifratura : StorageError::Kind::Database;

  const auto loaded = load_stored_document(*store, "bad");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().kind, kind);
  // A direct load puts "lettura del documento" between the prefix and the cause, while the list
  // puts its own context before the same cause.
  EXPECT_EQ(loaded.error().message(), prefix + "lettura del documento: " + std::string(GetParam().cause));

  // Former fault: the one bad row failed the whole list, and every other
  // saved document disappeared from the archive. Now it alone is left out,
  // named with its error.
  std::vector<UnreadableRow> unreadable;
  // The out-parameter collects each skipped row with its id and its error, while the result keeps
  // the rows that did convert.
  const auto listed = list_stored_documents(*store, &unreadable);
  ASSERT_TRUE(listed) << listed.error().message();
  EXPECT_EQ(*listed, std::vector<StoredDocument>{sample("good")});
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].id, "bad");
  EXPECT_EQ(unreadable[0].error.kind, kind);
  EXPECT_EQ(unreadable[0].error.message(),
            prefix + "lettura di una riga dell'elenco: " + std::string(GetParam().cause));
  // Without the out-parameter the list still leaves the bad row out rather than failing.
  EXPECT_EQ(list_stored_documents(*store), std::vector<StoredDocument>{sample("good")});

  EXPECT_EQ(load_stored_document(*store, "good"), sample("good"));
}

// A name encrypted under another key, in the column form.
std::string foreign_name() { return *encrypt_field(key_of(5), "Perizia"); }

// Each cause is the text after the context; crypto and JSON causes are given as the parts report
// them, column causes name the column. state_in_member_case fails because states are read back by
// their lowercase texts, so the member's spelling is unknown. text_altered sets character 21 to
// 'A', or to 'B' when it already is 'A', so the text always changes. text_truncated keeps 30
// characters; after the 17 that come before the ciphertext, as in the name column's form, 13
// symbols remain, the length the message reports. In dictionaries_trailing the x sits at column 7.
const Case kCases[] = {
    {"state_in_member_case", "stato = 'Protetto'", "Stato sconosciuto: Protetto", true},
    {"state_unknown", "stato = 'cancellato'", "Stato sconosciuto: cancellato", true},
    {"name_under_another_key", "nome_cifrato = '" + foreign_name() + "'", "Errore di cifratura: Decrittazione fallita",
     true},
    {"name_with_an_extra_point", "nome_cifrato = nome_cifrato || '.QUJD'", "Errore di cifratura: Formato non valido",
     true},
    {"text_altered", "testo_protetto_cifrato = substr(testo_protetto_cifrato, 1, 20) || "
                     "CASE substr(testo_protetto_cifrato, 21, 1) WHEN 'A' THEN 'B' ELSE 'A' END || "
                     "substr(testo_protetto_cifrato, 22)",
     "Errore di cifratura: Decrittazione fallita", true},
    {"text_truncated", "testo_protetto_cifrato = substr(testo_protetto_cifrato, 1, 30)",
     "Errore di cifratura: Decodifica ciphertext fallita: Invalid input length: 13", true},
    {"dictionaries_not_json", "dizionari = 'sanita'", "expected value at line 1 column 1", true},
    {"dictionaries_not_texts", "dizionari = '[1]'", "invalid type: integer `1`, expected a string at line 1 column 2",
     true},
    {"dictionaries_trailing", "dizionari = '[\"a\"] x'", "trailing characters at line 1 column 7", true},
    {"clear_text_not_utf8", "creato_il = CAST(x'61ff' AS TEXT)", "colonna `creato_il`: sequenza non valida dal byte 1", true},
    {"state_is_a_blob", "stato = x'00'", "colonna `stato`: atteso TEXT, trovato BLOB", false},
    {"pages_are_text", "num_pagine = 'molte'", "colonna `num_pagine`: atteso INTEGER, trovato TEXT", false},
    {"flag_is_real", "pagine_stimate = 0.5", "colonna `pagine_stimate`: atteso INTEGER, trovato REAL", false},
    {"text_is_a_blob", "mapping_cifrato = x'01'", "colonna `mapping_cifrato`: atteso TEXT o NULL, trovato BLOB", false},
};

// The lambda makes each case's name the test's suffix, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DocumentStore, BadRow, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// When the id column itself is not text, the skipped row has no id to report, so it appears with
// the empty id under the Database kind.
TEST(DocumentRow, ARowWithoutATextIdIsLeftOutUnnamed) {
  test_support::TempFolder dir;
  auto store = open_document_store(dir / "documenti.db", kKey);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store_document(*store, sample("bad")));
  ASSERT_TRUE(store_document(*store, sample("good")));
  // execute_sql returns the empty text only when the script ran, so comparing with "" checks the
  // update.
  ASSERT_EQ(testing::execute_sql(dir / "documenti.db", "UPDATE documento SET id = x'00' WHERE id = 'bad'"), "");
  std::vector<UnreadableRow> unreadable;
  EXPECT_EQ(list_stored_documents(*store, &unreadable), std::vector<StoredDocument>{sample("good")});
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].id, "");
  EXPECT_EQ(unreadable[0].error.message(),
            "Errore nel database: lettura di una riga dell'elenco: colonna `id`: atteso TEXT, trovato BLOB");
}

TEST(DocumentRow, WhiteSpaceAroundTheListAndAnyNonZeroFlagRead) {
  test_support::TempFolder dir;
  auto store = open_document_store(dir / "documenti.db", kKey);
  ASSERT_TRUE(store);
  ASSERT_TRUE(store_document(*store, sample("d")));
  sqlite3* db = nullptr;
  sqlite3_open((dir / "documenti.db").c_str(), &db);
  // There is no WHERE clause, but the store holds only the row "d", so that row is the only one
  // changed.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE documento SET dizionari = ' [\"a\", \"b\"]\n', pagine_stimate = 7", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  const auto d = load_stored_document(*store, "d");
  ASSERT_TRUE(d) << d.error().message();
  EXPECT_EQ(d->dizionari, (std::vector<std::string>{"a", "b"}));
  // The value 7 reads as true, so any non-zero integer sets the flag, not only 1.
  EXPECT_TRUE(d->pagine_stimate);
}

}  // namespace
}  // namespace zandrelo::storage
