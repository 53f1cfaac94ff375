// The document and archive commands through the dispatcher.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include <stdexcept>
#include <ostream>
#include <string>

#include "app_fixture.hpp"
#include "database_edit.hpp"
#include "fixtures.hpp"
#include "zandrelo/app/document_file_name.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/json/writer.hpp"
#include "zandrelo/storage/document_store.hpp"

namespace zandrelo::app {
namespace {

using testing::AppTest;
using testing::fails;
using testing::ok;

// A document as the front end sends it, with only the required keys, and
// its stored form as the commands answer it.
std::string doc_args(std::string_view id, std::string_view nome, std::string_view modified) {
  // The front end's form of a document: required keys only, plus an "extra" key that is expected
  // to be dropped on save.
  return std::string(R"({"doc":{"id":")") + std::string(id) + R"(","nome":")" + std::string(nome) +
         R"(","stato":"Protetto","creato_il":"2026-03-01T10:00:00Z","modificato_il":")" + std::string(modified) +
         R"(","lingua_analisi":"it","dizionari":["sanita"],"num_pagine":2,"pagine_stimate":true,)"
         R"("testo_protetto":"[NOME_1] ha firmato","extra":"ignorata"}})";
}

// The stored form that `open_stored_document` answers: every key omitted from `doc_args` comes
// back as null, and "extra" is gone.
std::string doc_json(std::string_view id, std::string_view nome, std::string_view modified) {
  return std::string(R"({"id":")") + std::string(id) + R"(","nome":")" + std::string(nome) +
         R"(","stato":"Protetto","creato_il":"2026-03-01T10:00:00Z","modificato_il":")" + std::string(modified) +
         R"(","lingua_analisi":"it","dizionari":["sanita"],"num_pagine":2,"pagine_stimate":true,)"
         R"("testo_originale":null,"testo_protetto":"[NOME_1] ha firmato","risposta_ai":null,)"
         R"("testo_ripristinato":null,"entita_json":null,"mapping_json":null,"esito_leak_json":null})";
}

// The same document as list_documents answers it: no texts, no stored forms.
std::string listed_json(std::string_view id, std::string_view nome, std::string_view modified) {
  // The metadata `list_documents` answers, with none of the text or JSON fields.
  return std::string(R"({"id":")") + std::string(id) + R"(","nome":")" + std::string(nome) +
         R"(","stato":"Protetto","creato_il":"2026-03-01T10:00:00Z","modificato_il":")" + std::string(modified) +
         R"(","lingua_analisi":"it","dizionari":["sanita"],"num_pagine":2,"pagine_stimate":true})";
}

// One command, its raw arguments, and the exact answer expected.
struct Step {
  std::string_view command;
  std::string arguments;
  Answer expected;
};


class DocumentCommands : public AppTest {
 protected:
  // Runs the steps in order. Each mismatch is reported with its command and arguments, and later
  // steps still run.
  void run(const std::vector<Step>& steps) {
    for (const Step& s : steps) EXPECT_EQ(call(s.command, s.arguments), s.expected) << s.command << " " << s.arguments;
  }
};

// Covers every archive command: listing by most recent modification, replace on the same id,
// rename, delete, and unknown ids answering `null` without changes.
TEST_F(DocumentCommands, ArchiveRoundTrip) {
  run({
      {"list_documents", "{}", ok("[]")},
      {"save_document", doc_args("d1", "Contratto", "2026-03-01T10:00:00Z"), ok("null")},
      {"save_document", doc_args("d2", "Perizia", "2026-03-02T10:00:00Z"), ok("null")},
      {"open_stored_document", R"({"id":"d1"})", ok(doc_json("d1", "Contratto", "2026-03-01T10:00:00Z"))},
      // Most recently modified first.
      {"list_documents", "{}",
       ok("[" + listed_json("d2", "Perizia", "2026-03-02T10:00:00Z") + "," +
          listed_json("d1", "Contratto", "2026-03-01T10:00:00Z") + "]")},
      // The same id twice leaves one row holding the second record.
      {"save_document", doc_args("d1", "Contratto firmato", "2026-03-03T10:00:00Z"), ok("null")},
      {"open_stored_document", R"({"id":"d1"})", ok(doc_json("d1", "Contratto firmato", "2026-03-03T10:00:00Z"))},
      // Only the name changes, not modificato_il.
      {"rename_stored_document", R"({"id":"d1","name":"Contratto \"A\""})", ok("null")},
      {"open_stored_document", R"({"id":"d1"})",
       ok(doc_json("d1", R"(Contratto \"A\")", "2026-03-03T10:00:00Z"))},
      {"delete_stored_document", R"({"id":"d2"})", ok("null")},
      {"open_stored_document", R"({"id":"d2"})", fails("Documento non trovato: d2")},
      // Unknown ids: not an error, nothing changes.
      {"delete_stored_document", R"({"id":"nessuno"})", ok("null")},
      {"rename_stored_document", R"({"id":"nessuno","name":"X"})", ok("null")},
      {"list_documents", "{}", ok("[" + listed_json("d1", R"(Contratto \"A\")", "2026-03-03T10:00:00Z") + "]")},
  });
}

// Former fault: one altered character of one encrypted name made
// list_documents fail, and every other saved document disappeared.
TEST_F(DocumentCommands, OneDamagedRowLeavesTheOthersListed) {
  run({
      {"save_document", doc_args("d1", "Contratto", "2026-03-01T10:00:00Z"), ok("null")},
      {"save_document", doc_args("d2", "Perizia", "2026-03-02T10:00:00Z"), ok("null")},
      {"save_document", doc_args("d3", "Referto", "2026-03-03T10:00:00Z"), ok("null")},
  });
  // Flips the 21st character of d2's encrypted name: it becomes 'B' if it was 'A', otherwise 'A',
  // so the stored bytes always change. The helper's result is expected to be empty.
  ASSERT_EQ(storage::testing::execute_sql(
                data_folder() / "documenti.db",
                "UPDATE documento SET nome_cifrato = substr(nome_cifrato, 1, 20) || "
                "CASE substr(nome_cifrato, 21, 1) WHEN 'A' THEN 'B' ELSE 'A' END || substr(nome_cifrato, 22) "
                "WHERE id = 'd2'"),
            "");
  ::testing::internal::CaptureStderr();
  // The listing's log lines are captured to check the skipped row is reported.
  const Answer listed = call("list_documents", "{}");
  const std::string lines = ::testing::internal::GetCapturedStderr();
  // d2 is left out while d3 and d1 still list, in modified order, so a damaged row no longer fails
  // the whole listing.
  EXPECT_EQ(listed, ok("[" + listed_json("d3", "Referto", "2026-03-03T10:00:00Z") + "," +
                       listed_json("d1", "Contratto", "2026-03-01T10:00:00Z") + "]"));
  // One stderr line per skipped row, naming its id and the decryption failure.
  EXPECT_EQ(lines,
            "documento d2 lasciato fuori dall'elenco: Errore di cifratura: lettura di una riga dell'elenco: Errore di "
            "cifratura: Decrittazione fallita\n");
  // Opening it still says what is wrong with it.
  EXPECT_EQ(call("open_stored_document", R"({"id":"d2"})"),
            fails("Errore di cifratura: lettura del documento: Errore di cifratura: Decrittazione fallita"));
}

TEST_F(DocumentCommands, ArgumentRefusalsRunNothing) {
  // Each refusal names the first bad argument in table order. The final empty listing shows that
  // no refused save stored anything.
  run({
      {"save_document", R"({"doc":"x"})",
       fails("Comando save_document: argomento doc non valido: tipo non valido: la stringa \"x\", atteso struct StoredDocument")},
      {"save_document", R"({"doc":{"id":"d1"}})",
       fails("Comando save_document: argomento doc non valido: campo `nome` mancante")},
      {"save_document", R"({})", fails("Comando save_document: argomento doc mancante")},
      {"open_stored_document", R"({"id":null})",
       fails("Comando open_stored_document: argomento id non valido: tipo non valido: null, atteso una stringa")},
      // Two wrong arguments: the first in the table's order is named.
      {"rename_stored_document", R"({"id":1,"name":2})",
       fails("Comando rename_stored_document: argomento id non valido: tipo non valido: l'intero `1`, atteso una stringa")},
      {"rename_stored_document", R"({"name":2})", fails("Comando rename_stored_document: argomento id mancante")},
      {"load_document", R"({"path":["a.txt"]})",
       fails("Comando load_document: argomento path non valido: tipo non valido: una lista, atteso una stringa")},
      {"list_documents", "{}", ok("[]")},
  });
}

TEST_F(DocumentCommands, AFailedStoreLockAnswersBloccoMutexFallito) {
  // A `modificato_il` of just "2026" is accepted.
  ASSERT_TRUE(call("save_document", doc_args("d1", "Contratto", "2026")).ok);
  // A holder that throws inside `use_store` leaves the store's lock failed. Each archive command
  // then answers "Blocco mutex fallito", while `storage_status` reports the store as unavailable
  // instead of failing.
  EXPECT_THROW((void)storage().use_store([](storage::DocumentStore&) -> tl::expected<void, storage::StorageError> {
    throw std::runtime_error("a holder that failed");
  }),
               std::runtime_error);
  run({
      {"save_document", doc_args("d2", "X", "2026"), fails("Blocco mutex fallito")},
      {"list_documents", "{}", fails("Blocco mutex fallito")},
      {"open_stored_document", R"({"id":"d1"})", fails("Blocco mutex fallito")},
      {"delete_stored_document", R"({"id":"d1"})", fails("Blocco mutex fallito")},
      {"rename_stored_document", R"({"id":"d1","name":"X"})", fails("Blocco mutex fallito")},
      // storage_status reports it instead of failing.
      {"storage_status", "{}", ok(R"({"available":false,"key_source":"keychain","error":null})")},
  });
}

TEST_F(DocumentCommands, WithoutADatabaseEveryArchiveCommandSaysSo) {
  // A folder where the database file should be: the key and paths are set,
  // the store is not.
  std::filesystem::create_directories(data_folder() / "documenti.db");
  ASSERT_FALSE(storage().has_store());
  ASSERT_TRUE(storage().error());
  EXPECT_EQ(storage().error()->kind, StorageSetupError::Kind::Store);
  // This setup error text later appears, as a JSON string, in `storage_status`'s `error` field.
  const std::string error = storage().error()->message();
  run({
      {"save_document", doc_args("d1", "X", "2026"), fails("Archivio locale non disponibile.")},
      {"list_documents", "{}", fails("Archivio locale non disponibile.")},
      {"open_stored_document", R"({"id":"d1"})", fails("Archivio locale non disponibile.")},
      {"delete_stored_document", R"({"id":"d1"})", fails("Archivio locale non disponibile.")},
      {"rename_stored_document", R"({"id":"d1","name":"X"})", fails("Archivio locale non disponibile.")},
      {"storage_status", "{}",
       ok(R"({"available":false,"key_source":"keychain","error":)" + fails(error).body + "}")},
  });
}

TEST_F(DocumentCommands, WithoutAnyDataFolderTheStatusSaysWhy) {
  // Without environment variables no data folder is found, so the key source is "nessuna" and the
  // status gives the reason.
  variables_.clear();
  run({
      {"storage_status", "{}",
       ok(R"({"available":false,"key_source":"nessuna","error":"Impossibile determinare la cartella dati )"
          R"(dell'applicazione."})")},
      {"list_documents", "{}", fails("Archivio locale non disponibile.")},
  });
}

TEST_F(DocumentCommands, KeyFromTheKeyFileIsReported) {
  // The credential store is unreachable, so the key comes from the key file, reported as
  // "file-locale".
  credentials_.read_failure = storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::Unreachable, "nessun bus"};
  run({{"storage_status", "{}", ok(R"({"available":true,"key_source":"file-locale","error":null})")}});
}

// ---------------------------------------------------------------------------
// The shown file name

struct NameCase {
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string_view path;
  std::string_view file_name;
};

// The last component after either '/' or '\', skipping trailing separators. Empty input, roots, a
// bare drive, a drive root and ".." all fall back to "documento". A drive-like later component,
// "..." and blanks are kept as they are.
const NameCase kNames[] = {
    {"posix_path", "/home/a/contratto.pdf", "contratto.pdf"},
    {"windows_path_case_kept", "C:\\Atti\\contratto.PDF", "contratto.PDF"},
    {"mixed_separators", "C:/Atti\\sub/nota.txt", "nota.txt"},
    {"trailing_separator_gives_the_folder", "/home/a/pratiche/", "pratiche"},
    {"several_trailing_separators", "C:\\Atti\\\\", "Atti"},
    {"bare_name", "nota.txt", "nota.txt"},
    {"empty", "", "documento"},
    {"root", "/", "documento"},
    {"windows_root", "\\", "documento"},
    {"bare_drive", "C:", "documento"},
    {"drive_root", "C:\\", "documento"},
    {"two_dots", "/home/a/..", "documento"},
    {"two_dots_then_separator", "a/../", "documento"},
    {"drive_like_later_component", "/x/C:", "C:"},
    {"three_dots_is_a_name", "a/...", "..."},
    {"blanks_kept", "/a/ nota .txt", " nota .txt"},
};

class FileName : public ::testing::TestWithParam<NameCase> {};
TEST_P(FileName, IsTheLastComponent) { EXPECT_EQ(document_file_name(GetParam().path), GetParam().file_name); }
INSTANTIATE_TEST_SUITE_P(All, FileName, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Loading

TEST_F(DocumentCommands, LoadsATextFile) {
  // Leading blanks and the trailing newline are trimmed from the text. The file name keeps its
  // case while the format is lowercase, and the page count is an estimate with no per-page
  // entries.
  test_support::write_bytes(dir_ / "Nota.TXT", "  Mario Rossi, via Roma 1\n");
  run({{"load_document", R"({"path":")" + (dir_ / "Nota.TXT").native() + R"("})",
        ok(R"({"text":"Mario Rossi, via Roma 1","file_name":"Nota.TXT","format":"txt","pages":1,)"
           R"("pages_estimated":true,"encoding":"UTF-8","pages_read":[]})")}});
}

TEST_F(DocumentCommands, LoadsAWindows1252TextFileAndSaysSo) {
  // The bytes are not valid UTF-8. The text is decoded as Windows-1252, and the answer's
  // `encoding` says so.
  test_support::write_bytes(dir_ / "lettera.txt", "Niccol\xF2 Forl\xEC");
  run({{"load_document", R"({"path":")" + (dir_ / "lettera.txt").native() + R"("})",
        ok(R"({"text":"Niccolò Forlì","file_name":"lettera.txt","format":"txt","pages":1,)"
           R"("pages_estimated":true,"encoding":"Windows-1252","pages_read":[]})")}});
}

TEST_F(DocumentCommands, LoadsAPdfWithItsExactPageCount) {
  // A two-page PDF gives an exact count: `pages` is 2 and `pages_estimated` is false.
  const auto pdf = extraction::testing::make_pdf(
      {extraction::testing::show_text("Contratto di Mario Rossi"), extraction::testing::show_text("Pagina due")});
  test_support::write_bytes(dir_ / "contratto.PDF", pdf);
  const Answer answer = call("load_document", R"({"path":")" + (dir_ / "contratto.PDF").native() + R"("})");
  ASSERT_TRUE(answer.ok) << answer.body;
  const auto v = json::parse_value(answer.body);
  // The extension's case is kept in `file_name`, while `format` is lowercase.
  EXPECT_EQ(v->find("file_name")->as_string(), "contratto.PDF");
  EXPECT_EQ(v->find("format")->as_string(), "pdf");
  EXPECT_EQ(v->find("pages")->as_number().u, 2u);
  EXPECT_FALSE(v->find("pages_estimated")->as_bool());
  EXPECT_NE(v->find("text")->as_string().find("Mario Rossi"), std::string::npos);
}

TEST_F(DocumentCommands, LoadsADocx) {
  // Two `w:p` paragraphs come out separated by a blank line. `encoding` is null for DOCX.
  test_support::write_bytes(
      dir_ / "Nota.docx", extraction::testing::make_docx("<w:p><w:r><w:t>Ciao</w:t></w:r></w:p><w:p><w:r><w:t>Roma</w:t></w:r></w:p>"));
  run({{"load_document", R"({"path":")" + (dir_ / "Nota.docx").native() + R"("})",
        ok(R"({"text":"Ciao\n\nRoma","file_name":"Nota.docx","format":"docx","pages":1,"pages_estimated":true,)"
           R"("encoding":null,"pages_read":[]})")}});
}

// A PDF of a typed page and a scanned one: the scan is read by OCR, the
// answer says which page was read how, and the scan's codice fiscale, IBAN
// and name are found at their byte offsets in the text the user sees.
TEST_F(DocumentCommands, AScannedPageIsReadByOcrAndItsDataReachDetection) {
  // Page one carries text, page two only a scanned image at the size given in points.
  const extraction::GreyImage scan = extraction::testing::scanned_letter();
  test_support::write_bytes(
      dir_ / "pratica.pdf",
      extraction::testing::make_pdf_pages(
          {{.content = extraction::testing::show_lines({"Pratica numero 2026/118: allegati del richiedente."})},
           {.scan = &scan, .width_pt = 612, .height_pt = 396}}));
  const Answer loaded = call("load_document", R"({"path":")" + (dir_ / "pratica.pdf").native() + R"("})");
  ASSERT_TRUE(loaded.ok) << loaded.body;
  const auto doc = json::parse_value(loaded.body);
  ASSERT_TRUE(doc);
  const auto& pages = doc->find("pages_read")->as_array();
  // `pages_read` has one entry per page, with the method used. The scan's OCR confidence must be
  // at least 70 and not flagged low.
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0].find("method")->as_string(), "testo");
  EXPECT_EQ(pages[1].find("method")->as_string(), "OCR");
  EXPECT_GE(pages[1].find("confidence")->as_number().u, 70U);
  EXPECT_FALSE(pages[1].find("low_confidence")->as_bool());

  // A fake sidecar answering "[]" is installed before detection runs.
  use_fake_sidecar("[]");
  // The name is added to the vocabulary as `NomeCompleto`, so the vocabulary can find "Mario
  // Rossi" in the OCR text.
  const Answer term = call("add_vocabulary_term",
                           R"({"voce":{"termine":"Mario Rossi","alias":[],"categoria":"NomeCompleto","lingua":"it",)"
                           R"("priorita":0,"parola_intera":true,"provenienza":"Manuale"}})");
  ASSERT_TRUE(term.ok) << term.body;
  const std::string text = doc->find("text")->as_string();
  // The loaded text is escaped as a JSON string so quotes or newlines in it keep the arguments
  // valid.
  std::string arguments = R"({"text":)";
  json::write_json_string(text, arguments);
  arguments += "}";
  const Answer detected = call("detect_entities", arguments);
  ASSERT_TRUE(detected.ok) << detected.body;
  std::map<std::string, std::string> found;  // category: value
  const auto result = json::parse_value(detected.body);
  ASSERT_TRUE(result);
  // Each entity's start and end must be byte offsets into the shown text: the slice between them
  // must equal `original_value`. `end` is bounds-checked first so `substr` stays in range.
  for (const auto& e : result->find("entities")->as_array()) {
    const std::string value = e.find("original_value")->as_string();
    const std::uint64_t start = e.find("start")->as_number().u;
    const std::uint64_t end = e.find("end")->as_number().u;
    ASSERT_LE(end, text.size());
    EXPECT_EQ(text.substr(start, end - start), value);
    // `found` keeps the last value seen for each category.
    found[e.find("category")->as_string()] = value;
  }
  EXPECT_EQ(found["CodiceFiscale"], "RSSMRA85T10A562S") << text;
  EXPECT_EQ(found["Iban"], "IT60 X054 2811 1010 0000 0123 456") << text;
  EXPECT_EQ(found["NomeCompleto"], "Mario Rossi") << text;
}

TEST_F(DocumentCommands, LoadFailuresAreTheExtractionTexts) {
  // A folder named like a text file, and a file holding only blanks.
  std::filesystem::create_directories(dir_ / "cartella.txt");
  test_support::write_bytes(dir_ / "vuoto.txt", " \n\t");
  // A missing file, a folder (also with a trailing separator) and a blank text file each get their
  // own text. `/dev/null` has no extension and "nota.odt" an unsupported one, and both are refused
  // by format.
  run({
      {"load_document", R"({"path":")" + (dir_ / "assente.txt").native() + R"("})",
       fails("Impossibile leggere il file: non esiste più in quella posizione (spostato, rinominato o eliminato)")},
      {"load_document", R"({"path":")" + (dir_ / "cartella.txt").native() + R"("})",
       fails("Impossibile leggere il file: è una cartella, non un file")},
      // A trailing separator names the folder too.
      {"load_document", R"({"path":")" + (dir_ / "cartella.txt").native() + R"(/"})",
       fails("Impossibile leggere il file: è una cartella, non un file")},
      // An empty text file is no scanned PDF.
      {"load_document", R"({"path":")" + (dir_ / "vuoto.txt").native() + R"("})",
       fails("Il file di testo è vuoto: non c'è nulla da proteggere.")},
      {"load_document", R"({"path":"/dev/null"})", fails("Formato non supportato: .nessuna")},
      {"load_document", R"({"path":"nota.odt"})", fails("Formato non supportato: .odt")},
  });
}

// Files a user may point the dialog at that are no documents: each gets the
// extraction's text, and none holds the window.
TEST_F(DocumentCommands, SpecialFilesGetTheExtractionTexts) {
  // A FIFO named like a text file must be refused as not regular.
  ASSERT_EQ(::mkfifo((dir_ / "tubo.txt").c_str(), 0600), 0);
  // Binding a Unix socket creates a socket file at the path. It stays after the descriptor is
  // closed and must also be refused as not regular.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (dir_ / "presa.txt").c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);
  std::filesystem::create_directory(dir_ / "cartella.pdf");
  // Symlinks to device files are followed, and their targets are refused as not regular files.
  std::filesystem::create_symlink("/dev/zero", dir_ / "zeri.txt");
  std::filesystem::create_symlink("/dev/null", dir_ / "nulla.docx");
  {
    // A sparse file just above the size limit: nothing of it is read.
    std::filesystem::resize_file((test_support::write_bytes(dir_ / "grande.txt", ""), dir_ / "grande.txt"),
                                 std::uint64_t{300} << 20);
  }
  // The sparse file is 300 MiB, above the 256 MiB limit named in the answer, so it is refused by
  // size alone.
  run({
      {"load_document", R"({"path":")" + (dir_ / "tubo.txt").native() + R"("})",
       fails("Impossibile leggere il file: non è un file regolare")},
      {"load_document", R"({"path":")" + (dir_ / "presa.txt").native() + R"("})",
       fails("Impossibile leggere il file: non è un file regolare")},
      {"load_document", R"({"path":")" + (dir_ / "cartella.pdf").native() + R"("})",
       fails("Impossibile leggere il file: è una cartella, non un file")},
      {"load_document", R"({"path":")" + (dir_ / "zeri.txt").native() + R"("})",
       fails("Impossibile leggere il file: non è un file regolare")},
      {"load_document", R"({"path":")" + (dir_ / "nulla.docx").native() + R"("})",
       fails("Impossibile leggere il file: non è un file regolare")},
      {"load_document", R"({"path":")" + (dir_ / "grande.txt").native() + R"("})",
       fails("Impossibile leggere il file: il file supera 256 MiB")},
  });
}

}  // namespace
}  // namespace zandrelo::app
