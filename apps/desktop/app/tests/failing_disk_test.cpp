// The commands on a data folder that is full or read-only, a real file
// system of its own (tmpfs) mounted over the data folder: every failure is
// an Italian text, nothing already stored is lost, and deleting a document
// works on a full disk, since that is how the user frees space.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "app_fixture.hpp"
#include "zandrelo/app/session_state.hpp"

namespace zandrelo::app {
namespace {

using testing::ok;

// Quotes s as a JSON string, escaping only double quotes and backslashes: a"b becomes "a\"b". That
// is enough for the letters and paths passed here.
std::string json_text(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Builds save_document arguments for a protected document with fixed metadata; only the id and the
// text vary.
std::string doc_args(std::string_view id, std::string_view text) {
  return std::string(R"({"doc":{"id":")") + std::string(id) +
         R"(","nome":"Contratto","stato":"Protetto","creato_il":"2026-03-01T10:00:00Z",)"
         R"("modificato_il":"2026-03-01T10:00:00Z","lingua_analisi":"it","dizionari":[],"num_pagine":1,)"
         R"("pagine_stimate":false,"testo_protetto":)" + json_text(text) + "}}";
}

std::string term_args(std::string_view term) {
  return std::string(R"({"voce":{"termine":")") + std::string(term) +
         R"(","alias":[],"categoria":"Nome","lingua":"it","priorita":1,"parola_intera":true,"provenienza":"Manuale"}})";
}

// The failure's text, or "" for a success.
std::string failure_text(const Answer& a) {
  if (a.ok) return {};
  // A failure body is a JSON string; dropping its first and last characters strips the quotes, and
  // any escapes inside are left as they are.
  return a.body.substr(1, a.body.size() - 2);
}

// English words the system's and SQLite's own messages use; none may reach
// the user.
void expect_italian(const Answer& a, std::string_view what) {
  ASSERT_FALSE(a.ok) << what << ": " << a.body;
  for (const std::string_view english : {"No space", "device", "database or disk", "readonly", "Read-only",
                                         "attempt to", "disk I/O", "unable to", "Permission"}) {
    // One assertion per fragment, so a failure names the English text that leaked.
    EXPECT_EQ(a.body.find(english), std::string::npos) << what << ": " << a.body;
  }
}

class FailingDisk : public testing::AppTest {
 protected:
  // The application's state is pointed at this fixture's session state before any command runs.
  FailingDisk() { states_.sessions = &sessions_; }

  void SetUp() override {
    std::filesystem::create_directories(data_folder());
    // A 1 MiB tmpfs with mode 0700 is mounted over the data folder. Mounting needs root, so
    // without it the test is skipped, and mounted_ stays false so TearDown does not unmount.
    if (::mount("tmpfs", data_folder().c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
      GTEST_SKIP() << "un tmpfs non si può montare qui (" << std::strerror(errno)
                   << "): servono i permessi di root";
    }
    mounted_ = true;
  }

  void TearDown() override {
    storage_.reset();  // closes the database before the folder goes
    // MNT_DETACH detaches at once even if a file under the mount is still open.
    if (mounted_) ::umount2(data_folder().c_str(), MNT_DETACH);
  }

  // Fills what is left of the tmpfs with a file of its own.
  void fill_disk() {
    std::ofstream out(data_folder() / "riempitivo", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
  }

  void make_read_only() {
    // The database is closed first: remounting read-only fails while a file on the mount is open
    // for writing.
    storage_.reset();
    ASSERT_EQ(::mount(nullptr, data_folder().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  }

  SessionState sessions_;
  bool mounted_ = false;
};

TEST_F(FailingDisk, AFullDiskFailsInItalianLosesNothingAndStillDeletes) {
  // The two 200 KiB documents use much of the 1 MiB; d1 is saved before filling so deleting it
  // later gives space back, and d3 of the same size cannot fit.
  const std::string big(200 * 1024, 'a');
  ASSERT_EQ(call("save_document", doc_args("d1", big)), ok("null"));
  ASSERT_EQ(call("save_document", doc_args("d2", "breve")), ok("null"));
  ASSERT_TRUE(call("add_vocabulary_term", term_args("Rossi")).ok);
  fill_disk();

  const Answer saved = call("save_document", doc_args("d3", big));
  expect_italian(saved, "save_document");
  // The Italian prefix chain names documenti.db; expect_italian has already rejected SQLite's
  // English text.
  EXPECT_TRUE(failure_text(saved).starts_with("Errore nel database: Salvataggio documento fallito: documenti.db: "))
      << saved.body;

  const Answer added = call("add_vocabulary_term", term_args("Bianchi"));
  expect_italian(added, "add_vocabulary_term");
  EXPECT_TRUE(failure_text(added).starts_with("Errore nella scrittura del vocabolario: ")) << added.body;
  // The system's out-of-space error appears in Italian, after the file name.
  EXPECT_NE(added.body.find("vocabolario.enc: spazio esaurito sul dispositivo"), std::string::npos) << added.body;
  const Answer listed = call("list_vocabulary", "{}");
  // Rossi, stored before the disk filled, survives the failed write, and Bianchi is not listed, so
  // the failure neither damaged the file nor kept the new term in memory.
  EXPECT_NE(listed.body.find("\"Rossi\""), std::string::npos) << "nothing acknowledged is lost";
  EXPECT_EQ(listed.body.find("\"Bianchi\""), std::string::npos);

  const Answer selected = call("set_active_dictionaries", R"({"ids":[]})");
  expect_italian(selected, "set_active_dictionaries");
  // The selection still takes effect until the application closes; the message says so and that
  // saving the preferences failed.
  EXPECT_TRUE(failure_text(selected).starts_with("Selezione dei dizionari applicata fino alla chiusura, ma non salvata: "
                                                 "Errore nella scrittura delle preferenze: "))
      << selected.body;

  // The user frees space from inside the application.
  EXPECT_EQ(call("delete_stored_document", R"({"id":"d1"})"), ok("null"));
  // d1 is gone and d2 still opens, so the delete removed only its target.
  EXPECT_FALSE(call("open_stored_document", R"({"id":"d1"})").ok);
  EXPECT_TRUE(call("open_stored_document", R"({"id":"d2"})").ok);

  // A failed export leaves nothing where it was to go.
  std::filesystem::remove(data_folder() / "riempitivo");
  // The filler is removed and the disk refilled so the free space is small again; the 300 KiB text
  // then fails in the writer, after the fake sidecar's empty answer lets the check pass.
  fill_disk();
  use_fake_sidecar("[]");
  const auto destination = data_folder() / "protetto.pdf";
  const Answer exported = call("export_document", R"({"text":)" + json_text(std::string(300 * 1024, 'b')) +
                                                      R"(,"title":"","format":"pdf","path":)" +
                                                      json_text(destination.native()) + "}");
  expect_italian(exported, "export_document");
  EXPECT_FALSE(std::filesystem::exists(destination));
  // No leftover .tmp file may remain in the data folder after the failed write.
  for (const auto& entry : std::filesystem::directory_iterator(data_folder()))
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
}

TEST_F(FailingDisk, AReadOnlyFolderFailsInItalianAndTheSelectionIsNotReportedAsSaved) {
  ASSERT_EQ(call("save_document", doc_args("d1", "testo")), ok("null"));
  ASSERT_TRUE(call("add_vocabulary_term", term_args("Rossi")).ok);
  // Data is stored first so the read-only mount holds something that must stay readable.
  make_read_only();

  EXPECT_TRUE(call("open_stored_document", R"({"id":"d1"})").ok) << "reading still works";
  EXPECT_NE(call("list_vocabulary", "{}").body.find("\"Rossi\""), std::string::npos);

  const Answer saved = call("save_document", doc_args("d2", "altro"));
  expect_italian(saved, "save_document");
  EXPECT_TRUE(failure_text(saved).starts_with("Errore nel database: Salvataggio documento fallito: documenti.db: "))
      << saved.body;
  // Unlike the full disk, a read-only folder refuses the delete too, again in Italian.
  expect_italian(call("delete_stored_document", R"({"id":"d1"})"), "delete_stored_document");
  expect_italian(call("add_vocabulary_term", term_args("Bianchi")), "add_vocabulary_term");
  const Answer selected = call("set_active_dictionaries", R"({"ids":[]})");
  expect_italian(selected, "set_active_dictionaries");
  // Only the prefix is checked: the persisted selection fails while the one in memory still
  // applies.
  EXPECT_TRUE(failure_text(selected).starts_with("Selezione dei dizionari applicata fino alla chiusura, ma non salvata: "))
      << selected.body;
}

}  // namespace
}  // namespace zandrelo::app
