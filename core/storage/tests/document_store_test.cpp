/*
 * Drives the SQLite document store through its public functions, and uses Raw, a second
 * connection, to read what actually sits on disk. The checks cover the file's mode, which columns
 * are encrypted and in which form, and which absent texts are NULL. They also cover state texts,
 * counts at their extremes, list order, rename, unknown ids and the refusal of non-UTF-8 text.
 * Parameterized cases prepare paths that cannot be opened, and the last tests show how each
 * statement fails against a foreign table or while another connection holds the write lock.
 */
#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::storage {
namespace {

using records::DocumentStatus;
using records::StoredDocument;
using test_support::TempFolder;

// Every byte is 9; the same key is used for each open, so rows written by one store read back in
// the next.
const crypto::Key kKey = [] {
  crypto::Key k{};
  k.fill(9);
  return k;
}();

// The quote inside "leg\"ale" checks that the dictionary list is escaped as JSON. risposta_ai is
// present but empty, and the restored text and leak result are left absent, so the column tests
// can tell an empty text from a missing one.
StoredDocument sample(std::string id = "d1", std::string modified = "2024-05-01T10:00:00Z") {
  StoredDocument d;
  d.id = std::move(id);
  d.nome = "Contratto di Mario Rossi";
  d.stato = DocumentStatus::InRevisione;
  d.creato_il = "2024-05-01T09:00:00Z";
  d.modificato_il = std::move(modified);
  d.lingua_analisi = "it";
  d.dizionari = {"sanita", "leg\"ale"};
  d.num_pagine = 12;
  d.pagine_stimate = true;
  d.testo_originale = "Mario Rossi, RSSMRA80A01H501U";
  d.testo_protetto = "[NOME_1], [CODICE_FISCALE_1]";
  d.risposta_ai = "";
  d.entita_json = R"([{"id":"cf_0"}])";
  d.mapping_json = R"({"mappings":[]})";
  return d;
}

// The database seen from outside, through the sqlite3 C API.
class Raw {
 public:
  // The result of the open is not checked; a failed open surfaces when exec or column is used.
  explicit Raw(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
  ~Raw() { sqlite3_close(db_); }
  // Sets no callback and no error pointer; on failure only the SQL text is printed.
  void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  // One column of the row of `id`: its type and, for text, its bytes.
  std::pair<int, std::string> column(const std::string& name, const std::string& id) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT " + name + " FROM documento WHERE id = ?1";
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    // When no row matches, the answer is the same as for a NULL column, so callers must know the
    // row exists.
    std::pair<int, std::string> out{SQLITE_NULL, ""};
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      out.first = sqlite3_column_type(stmt, 0);
      // sqlite3_column_text also converts INTEGER values, which is how the counts and flags below
      // compare as "12" and "1".
      if (const auto* t = sqlite3_column_text(stmt, 0)) out.second = reinterpret_cast<const char*>(t);
    }
    sqlite3_finalize(stmt);
    return out;
  }
  sqlite3* get() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class DocumentStoreTest : public ::testing::Test {
 protected:
  // Each test opens the same path_ inside its own fresh temporary folder, so no rows are shared
  // between tests.
  DocumentStore open() {
    auto s = open_document_store(path_, kKey);
    EXPECT_TRUE(s) << (s ? "" : s.error().message());
    return std::move(*s);
  }
  TempFolder dir_;
  std::filesystem::path path_ = dir_ / "documenti.db";
};

// The inner scope destroys the first store before the second open, so the row must have reached
// the file.
TEST_F(DocumentStoreTest, CreatesAPrivateFileAndKeepsRowsAcrossOpens) {
  {
    auto store = open();
    EXPECT_EQ(test_support::mode_of(path_), 0600u);
    ASSERT_TRUE(store_document(store, sample()));
  }
  auto store = open();
  EXPECT_EQ(load_stored_document(store, "d1"), sample());
}

TEST_F(DocumentStoreTest, EncryptedColumnsReallyHoldEncryptedText) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample()));
  Raw raw(path_);
  const auto [type, name] = raw.column("nome_cifrato", "d1");
  EXPECT_EQ(type, SQLITE_TEXT);
  EXPECT_EQ(name.find("Mario"), std::string::npos);
  // The name column holds the text form: the point at index 16 ends the nonce part, and
  // decrypt_text reads it back whole. The other text columns are read with decrypt_field.
  EXPECT_EQ(name[16], '.');
  EXPECT_EQ(decrypt_text(kKey, name), "Contratto di Mario Rossi");
  const auto original = raw.column("testo_originale_cifrato", "d1").second;
  EXPECT_EQ(original.find("RSSMRA"), std::string::npos);
  EXPECT_EQ(decrypt_field(kKey, original), "Mario Rossi, RSSMRA80A01H501U");
  // The present empty answer is encrypted, not NULL; the absent texts are NULL.
  EXPECT_EQ(raw.column("risposta_ai_cifrata", "d1").first, SQLITE_TEXT);
  EXPECT_EQ(decrypt_field(kKey, raw.column("risposta_ai_cifrata", "d1").second), "");
  EXPECT_EQ(raw.column("testo_ripristinato_cifrato", "d1").first, SQLITE_NULL);
  EXPECT_EQ(raw.column("esito_leak_cifrato", "d1").first, SQLITE_NULL);
  // The clear columns.
  EXPECT_EQ(raw.column("stato", "d1").second, "in-revisione");
  EXPECT_EQ(raw.column("dizionari", "d1").second, R"(["sanita","leg\"ale"])");
  EXPECT_EQ(raw.column("num_pagine", "d1"), std::make_pair(SQLITE_INTEGER, std::string("12")));
  EXPECT_EQ(raw.column("pagine_stimate", "d1").second, "1");
}

// Saving the same record again must produce different ciphertexts in both encrypted columns, while
// creato_il, stored in clear, is written as before.
TEST_F(DocumentStoreTest, SavingTwiceGivesFreshNoncesAndTheSameClearColumns) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample()));
  Raw raw(path_);
  const auto name1 = raw.column("nome_cifrato", "d1").second;
  const auto text1 = raw.column("testo_protetto_cifrato", "d1").second;
  ASSERT_TRUE(store_document(store, sample()));
  EXPECT_NE(raw.column("nome_cifrato", "d1").second, name1);
  EXPECT_NE(raw.column("testo_protetto_cifrato", "d1").second, text1);
  EXPECT_EQ(raw.column("creato_il", "d1").second, "2024-05-01T09:00:00Z");
}

// Saving the same id replaces the row: the removed original text loads back absent, and the list
// holds one row, not two.
TEST_F(DocumentStoreTest, SameIdReplacesTheWholeRow) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample()));
  StoredDocument replaced = sample();
  replaced.creato_il = "altro";
  replaced.testo_originale.reset();
  replaced.stato = DocumentStatus::ErroreRecuperabile;
  ASSERT_TRUE(store_document(store, replaced));
  EXPECT_EQ(load_stored_document(store, "d1"), replaced);
  const auto all = list_stored_documents(store);
  ASSERT_TRUE(all);
  EXPECT_EQ(*all, std::vector<StoredDocument>{replaced});
}

// A record with only an id and a state stores its empty dictionary list as "[]" and every optional
// text as NULL.
TEST_F(DocumentStoreTest, AllTextsAbsentAndEmptyListRoundTrip) {
  auto store = open();
  StoredDocument bare;
  bare.id = "vuoto";
  bare.stato = DocumentStatus::Originale;
  ASSERT_TRUE(store_document(store, bare));
  EXPECT_EQ(load_stored_document(store, "vuoto"), bare);
  Raw raw(path_);
  EXPECT_EQ(raw.column("dizionari", "vuoto").second, "[]");
  for (const char* column : {"testo_originale_cifrato", "testo_protetto_cifrato", "risposta_ai_cifrata",
                             "testo_ripristinato_cifrato", "entita_cifrate", "mapping_cifrato", "esito_leak_cifrato"})
    EXPECT_EQ(raw.column(column, "vuoto").first, SQLITE_NULL) << column;
}

// Each state's row uses its state text as its id, so the raw read of stato can find it by that
// text.
TEST_F(DocumentStoreTest, EveryStateAndTheExtremeCountsComeBack) {
  auto store = open();
  const std::pair<DocumentStatus, std::string_view> states[] = {
      {DocumentStatus::Originale, "originale"},       {DocumentStatus::InRevisione, "in-revisione"},
      {DocumentStatus::Protetto, "protetto"},         {DocumentStatus::Ripristinato, "ripristinato"},
      {DocumentStatus::Archiviato, "archiviato"},     {DocumentStatus::ErroreRecuperabile, "errore-recuperabile"}};
  Raw raw(path_);
  for (const auto& [state, text] : states) {
    EXPECT_EQ(status_text(state), text);
    auto d = sample(std::string(text));
    d.stato = state;
    // Counts are tested at 0 and at UINT64_MAX, the two ends of the unsigned range.
    d.num_pagine = state == DocumentStatus::Originale ? 0 : UINT64_MAX;
    d.pagine_stimate = false;
    ASSERT_TRUE(store_document(store, d));
    EXPECT_EQ(load_stored_document(store, d.id), d);
    EXPECT_EQ(raw.column("stato", d.id).second, text);
  }
  // UINT64_MAX is stored as the signed 64-bit integer with the same bits, which SQLite reports as
  // -1; the load in the loop still returned the full value.
  EXPECT_EQ(raw.column("num_pagine", "protetto").second, "-1") << "the u64's bits as a signed integer";
}

TEST_F(DocumentStoreTest, ListIsNewestTextFirst) {
  auto store = open();
  // An empty store lists an empty vector, not an error.
  EXPECT_EQ(list_stored_documents(store), std::vector<StoredDocument>{});
  // Text order, not time order: "2024-9" is greater than "2024-10".
  ASSERT_TRUE(store_document(store, sample("a", "2024-10-01")));
  ASSERT_TRUE(store_document(store, sample("b", "2024-9-01")));
  ASSERT_TRUE(store_document(store, sample("c", "2024-09-30")));
  const auto all = list_stored_documents(store);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  // At the sixth character '9' sorts after '1', so b comes first; a comes before c because '1'
  // sorts after '0' there.
  EXPECT_EQ((*all)[0].id, "b");
  EXPECT_EQ((*all)[1].id, "a");
  EXPECT_EQ((*all)[2].id, "c");
}

TEST_F(DocumentStoreTest, RenameChangesOnlyTheName) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample("a", "2024-02")));
  ASSERT_TRUE(store_document(store, sample("b", "2024-01")));
  // The spaces at both ends are kept exactly as given.
  ASSERT_TRUE(rename_stored_document_row(store, "b", "  Nuovo nome  "));
  auto expected = sample("b", "2024-01");
  expected.nome = "  Nuovo nome  ";
  EXPECT_EQ(load_stored_document(store, "b"), expected);
  const auto all = list_stored_documents(store);
  ASSERT_TRUE(all);
  // "2024-02" sorts after "2024-01", so b stays second because renaming does not touch
  // modificato_il.
  EXPECT_EQ((*all)[1], expected) << "keeps its place in the list";
}

TEST_F(DocumentStoreTest, UnknownIdsForLoadDeleteAndRename) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample()));
  const auto missing = load_stored_document(store, "nope");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "Documento non trovato: nope");
  // Deleting or renaming an id that does not exist succeeds and leaves the other row unchanged.
  EXPECT_TRUE(delete_stored_document_row(store, "nope"));
  EXPECT_TRUE(rename_stored_document_row(store, "nope", "x"));
  EXPECT_EQ(load_stored_document(store, "d1"), sample());
  ASSERT_TRUE(delete_stored_document_row(store, "d1"));
  // After the delete, the load of d1 fails with the NonTrovato kind.
  EXPECT_EQ(load_stored_document(store, "d1").error().kind, StorageError::Kind::NonTrovato);
}

// Both refusals name the field and come before any row is written, so the list stays empty.
TEST_F(DocumentStoreTest, TextsThatAreNotUtf8AreRefusedBeforeTheyCanSpoilTheList) {
  auto store = open();
  auto bad = sample();
  bad.testo_protetto = "ok\xff";
  const auto saved = store_document(store, bad);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(),
            "Errore nel database: Salvataggio documento fallito: testo non UTF-8 nel campo `testo_protetto`");
  // d1 was never saved, and renaming an unknown id succeeds elsewhere, so this failure comes from
  // the UTF-8 check alone.
  const auto renamed = rename_stored_document_row(store, "d1", "\xc3");
  ASSERT_FALSE(renamed);
  EXPECT_EQ(renamed.error().message(), "Errore nel database: Aggiornamento nome fallito: testo non UTF-8 nel campo `nome`");
  EXPECT_EQ(list_stored_documents(store), std::vector<StoredDocument>{});
}

struct OpenCase {
  std::string_view name;
  // Builds whatever blocks the open inside the folder and returns the path to open.
  std::function<std::filesystem::path(const TempFolder&)> prepare;
  std::string_view message;
};
void PrintTo(const OpenCase& row, std::ostream* os) { *os << row.name; }

class DocumentStoreOpenFails : public ::testing::TestWithParam<OpenCase> {};

TEST_P(DocumentStoreOpenFails, WithItsText) {
  TempFolder dir;
  const auto path = GetParam().prepare(dir);
  const auto store = open_document_store(path, kKey);
  ASSERT_FALSE(store);
  EXPECT_EQ(store.error().message(), GetParam().message);
}

const OpenCase kOpenCases[] = {
    {"not_a_database",
     [](const TempFolder& d) {
       // A file of 4096 'x' bytes opens, but the schema step then fails, so its message has a
       // different context from the other cases.
       test_support::write_bytes(d / "documenti.db", std::string(4096, 'x'));
       return d / "documenti.db";
     },
     "Errore nel database: Creazione schema fallita: documenti.db: il file non è un database"},
    {"folder_in_the_way",
     [](const TempFolder& d) {
       std::filesystem::create_directories(d / "documenti.db");
       return d / "documenti.db";
     },
     "Errore nel database: Impossibile aprire il database: documenti.db: impossibile aprire il file del database"},
    // Former fault: SQLite's open waited for a writer for ever.
    {"fifo_in_the_way",
     [](const TempFolder& d) {
       // The test cannot run without the FIFO, so a failed mkfifo aborts; the expected message has
       // no file name, unlike the SQLite failures.
       if (::mkfifo((d / "documenti.db").c_str(), 0600) != 0) std::abort();
       return d / "documenti.db";
     },
     "Errore nel database: Impossibile aprire il database: non \u00e8 un file regolare"},
    {"component_is_a_file",
     [](const TempFolder& d) {
       test_support::write_bytes(d / "file", "x");
       return d / "file/documenti.db";
     },
     "Errore nel database: Impossibile aprire il database: documenti.db: impossibile aprire il file del database"},
    {"path_not_utf8", [](const TempFolder& d) { return d / "documenti\xff.db"; },
     "Errore nel database: Impossibile aprire il database: il percorso non è UTF-8"},
    {"path_with_nul", [](const TempFolder& d) { return std::filesystem::path((d / "a").native() + std::string("\0b", 2)); },
     "Errore nel database: Impossibile aprire il database: il percorso contiene un carattere NUL"},
};

INSTANTIATE_TEST_SUITE_P(DocumentStore, DocumentStoreOpenFails, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The open succeeds and leaves the foreign table as it is; each operation then fails with its own
// context ahead of the same SQLite text.
TEST_F(DocumentStoreTest, AForeignTableIsUsedUnchangedAndEachStatementFailsUnderItsPrefix) {
  {
    Raw raw(path_);
    raw.exec("CREATE TABLE documento (altro TEXT)");
  }
  auto store = open();
  // Reduces any result to its message, or to the empty text on success, so all five operations
  // compare the same way.
  const auto name = [](const auto& r) { return r ? std::string() : r.error().message(); };
  EXPECT_EQ(name(store_document(store, sample())),
            "Errore nel database: Salvataggio documento fallito: "
            "documenti.db: istruzione non valida per la struttura del database");
  EXPECT_EQ(name(load_stored_document(store, "d1")),
            "Errore nel database: Preparazione query carica fallita: "
            "documenti.db: istruzione non valida per la struttura del database");
  EXPECT_EQ(name(list_stored_documents(store)),
            "Errore nel database: Preparazione query elenco fallita: "
            "documenti.db: istruzione non valida per la struttura del database");
  EXPECT_EQ(name(delete_stored_document_row(store, "d1")),
            "Errore nel database: Eliminazione documento fallita: "
            "documenti.db: istruzione non valida per la struttura del database");
  EXPECT_EQ(name(rename_stored_document_row(store, "d1", "x")),
            "Errore nel database: Aggiornamento nome fallito: "
            "documenti.db: istruzione non valida per la struttura del database");
}

// The one test that waits: another connection holds the write lock for the
// whole busy time-out.
TEST_F(DocumentStoreTest, AnotherWriterMakesASaveFailAfterTheBusyTimeOut) {
  auto store = open();
  ASSERT_TRUE(store_document(store, sample("prima")));
  Raw other(path_);
  // The exclusive transaction holds the lock until the ROLLBACK below, so the save can only wait
  // out the store's busy time-out and then fail.
  other.exec("BEGIN EXCLUSIVE");
  const auto saved = store_document(store, sample());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().message(), "Errore nel database: Salvataggio documento fallito: documenti.db: database occupato da un altro processo");
  other.exec("ROLLBACK");
  // The failed save left the row saved before the lock untouched.
  EXPECT_EQ(load_stored_document(store, "prima"), sample("prima"));
}

}  // namespace
}  // namespace zandrelo::storage
