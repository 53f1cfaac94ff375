// The storage state built in a temporary data folder, with fakes for the
// credential store and the per-user protection.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/storage/preferences.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app {
namespace {

using storage::testing::FakeCredentialStore;
using storage::testing::FakeDataProtection;
using test_support::TempFolder;

// Each test gets a fresh temporary folder, a fake credential store and a fake protection. The
// setup helper feeds StorageSetup a lookup into variables_ instead of the process environment, so
// no test touches real environment variables.
class StorageStateTest : public ::testing::Test {
 protected:
  // The map is moved into variables_ before the lambda is built because the lambda captures this
  // and looks names up when called. A later setup call replaces what earlier lookups see. A
  // missing name answers nullopt, which an empty map turns into "no data folder".
  StorageSetup setup(std::map<std::string, std::string> variables) {
    variables_ = std::move(variables);
    return StorageSetup{[this](std::string_view name) -> std::optional<std::string> {
                          const auto found = variables_.find(std::string(name));
                          if (found == variables_.end()) return std::nullopt;
                          return found->second;
                        },
                        credentials_, protection_, storage::system_file_system()};
  }
  // The "dati" subfolder need not exist yet: the tests show the state creating it with mode 0700
  // and using it as given, without adding another folder name.
  StorageSetup in_data_folder() { return setup({{"ZANDRELO_DATA_DIR", (dir_ / "dati").native()}}); }

  // dir_ is declared first, so it is destroyed after the fakes and the variable map that setups
  // refer to.
  TempFolder dir_;
  FakeCredentialStore credentials_;
  FakeDataProtection protection_;
  std::map<std::string, std::string> variables_;
};

// Every document built here has the same name and date, so two built with the same id compare
// equal, which round-trip checks rely on.
records::StoredDocument document(std::string id) {
  records::StoredDocument d;
  d.id = std::move(id);
  d.nome = "Relazione";
  d.modificato_il = "2024";
  return d;
}

// Former fault: a first run killed while writing local.key left it empty,
// and every later start failed with "Chiave con lunghezza errata nel file".
// Where nothing is encrypted yet, the file is replaced, with a line saying so.
TEST_F(StorageStateTest, AnEmptyKeyFileInAnEmptyFolderIsReplaced) {
  // The credential store read fails as unreachable, so the key has to come from local.key, which
  // exists but is empty in a folder that holds nothing else.
  credentials_.read_failure = storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::Unreachable, "servizio assente"};
  std::filesystem::create_directories(dir_ / "dati");
  test_support::write_bytes(dir_ / "dati/local.key", "");
  ::testing::internal::CaptureStderr();
  // The state is built between the capture calls so that its warning on stderr is what the test
  // compares. The expected result is no error, key source "file-locale", an open store and a
  // non-empty local.key afterwards.
  StorageState state(in_data_folder());
  const std::string lines = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(state.error(), std::nullopt);
  EXPECT_EQ(state.key_source(), "file-locale");
  EXPECT_TRUE(state.has_store());
  EXPECT_EQ(lines,
            "local.key vuoto o di lunghezza errata in una cartella senza dati cifrati: sostituito da una chiave "
            "nuova\n");
  EXPECT_FALSE(test_support::read_bytes(dir_ / "dati/local.key").empty());
}

TEST_F(StorageStateTest, EverythingSetUpInTheGivenFolder) {
  StorageState state(in_data_folder());
  EXPECT_EQ(state.error(), std::nullopt);
  // With the fake credential store serving normally, the key comes from it and is reported as
  // "keychain".
  EXPECT_EQ(state.key_source(), "keychain");
  EXPECT_TRUE(state.key());
  EXPECT_TRUE(state.has_store());
  EXPECT_EQ(state.preferences_path(), dir_ / "dati/preferenze.enc") << "no \"zandrelo\" appended";
  EXPECT_EQ(state.vocabulary_path(), dir_ / "dati/vocabolario.enc");
  EXPECT_EQ(test_support::mode_of(dir_ / "dati"), 0700u);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "dati/documenti.db"));

  // use_store runs the callable against the open store and passes its expected result on. A
  // missing id comes back as the load function's own error text, unchanged.
  ASSERT_TRUE(state.use_store([](storage::DocumentStore& s) { return storage::store_document(s, document("d1")); }));
  const auto list = state.use_store([](storage::DocumentStore& s) { return storage::list_stored_documents(s); });
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, std::vector<records::StoredDocument>{document("d1")});
  const auto missing = state.use_store([](storage::DocumentStore& s) { return storage::load_stored_document(s, "x"); });
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "Documento non trovato: x");
}

// The inner scope destroys the first state before the second opens the same folder. The second can
// read d1 only if it finds the same key the first one used.
TEST_F(StorageStateTest, NextStartFindsTheSameKeyAndDocuments) {
  {
    StorageState first(in_data_folder());
    ASSERT_TRUE(first.use_store([](storage::DocumentStore& s) { return storage::store_document(s, document("d1")); }));
  }
  StorageState second(in_data_folder());
  EXPECT_EQ(second.use_store([](storage::DocumentStore& s) { return storage::load_stored_document(s, "d1"); }),
            document("d1"));
}

// An unreachable credential store with an empty folder falls back to creating local.key, and this
// is not reported as an error.
TEST_F(StorageStateTest, KeyFileWhenTheCredentialStoreCannotServe) {
  credentials_.read_failure = storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::Unreachable, "nessun bus"};
  StorageState state(in_data_folder());
  EXPECT_EQ(state.error(), std::nullopt);
  EXPECT_EQ(state.key_source(), "file-locale");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "dati/local.key"));
}

// The real file system, except that a rename kills the process: a save
// killed between writing its temporary and putting it in place.
class KilledAtRename final : public storage::FileSystem {
 public:
  // Every override except rename forwards to the real file system, so a save really writes its
  // temporary file before it dies.
  storage::FileSystem& real = storage::system_file_system();
  tl::expected<bool, storage::FileFailure> exists(const std::filesystem::path& p) override { return real.exists(p); }
  tl::expected<std::string, storage::FileFailure> read_file(const std::filesystem::path& p) override {
    return real.read_file(p);
  }
  tl::expected<void, storage::FileFailure> create_directories(const std::filesystem::path& p) override {
    return real.create_directories(p);
  }
  tl::expected<void, storage::FileFailure> write_file(const std::filesystem::path& p, std::string_view b) override {
    return real.write_file(p, b);
  }
  tl::expected<void, storage::FileFailure> write_new_file(const std::filesystem::path& p, std::string_view b) override {
    return real.write_new_file(p, b);
  }
  // SIGKILL ends the process at once with no cleanup, leaving the temporary file in place. The
  // return is never reached.
  tl::expected<void, storage::FileFailure> rename(const std::filesystem::path&, const std::filesystem::path&) override {
    ::kill(::getpid(), SIGKILL);
    return {};
  }
  tl::expected<bool, storage::FileFailure> rename_new(const std::filesystem::path& f,
                                                      const std::filesystem::path& t) override {
    return real.rename_new(f, t);
  }
  tl::expected<void, storage::FileFailure> remove(const std::filesystem::path& p) override { return real.remove(p); }
  tl::expected<void, storage::FileFailure> sync_directory(const std::filesystem::path& p) override {
    return real.sync_directory(p);
  }
};

// Former fault: each killed vocabulary save left a whole encrypted copy,
// deleted terms included, that no start removed.
TEST_F(StorageStateTest, AStartRemovesWhatAKilledVocabularySaveLeft) {
  // The first block saves a one-term vocabulary normally, using the key and path from a state that
  // is then destroyed.
  const auto folder = dir_ / "dati";
  std::optional<crypto::Key> key;
  std::optional<std::filesystem::path> path;
  {
    StorageState state(in_data_folder());
    key = state.key();
    path = state.vocabulary_path();
    ASSERT_TRUE(key && path);
    records::Vocabolario first;
    first.voci.resize(1);
    first.voci[0].id = "v1";
    first.voci[0].termine = "Rossi";
    ASSERT_TRUE(vocabulary::save_personal_vocabulary(key, path, first));
  }
  // Each of the three rounds forks, so the SIGKILL ends only the child. The child tries to save an
  // empty vocabulary, which writes a temporary file and dies at rename. The parent checks that the
  // child died by SIGKILL and did not exit.
  for (int round = 0; round < 3; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      KilledAtRename killing;
      (void)vocabulary::save_personal_vocabulary(key, path, records::Vocabolario{}, killing);
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  // Counts only the entries directly in the data folder whose extension is ".tmp".
  const auto temporaries = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".tmp";
    return n;
  };
  // A count of 3 shows that each killed save left its own temporary file instead of reusing one
  // name.
  ASSERT_EQ(temporaries(), 3);

  // Building a new state removes every leftover temporary. The vocabulary file still holds the
  // one-term save, because no killed save got as far as rename.
  StorageState restarted(in_data_folder());
  EXPECT_EQ(temporaries(), 0);
  const auto kept = vocabulary::load_personal_vocabulary(restarted.key(), restarted.vocabulary_path());
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->voci.size(), 1u) << "the file itself is what the last finished save wrote";
  EXPECT_EQ(kept->voci[0].termine, "Rossi");
}

// With an empty variable map there is no data folder. Every accessor is empty and use_store
// answers with a fixed text. A read count of 0 shows the credential store is never consulted when
// no folder was found.
TEST_F(StorageStateTest, NoDataFolderKeepsGoingWithNothing) {
  StorageState state(setup({}));
  EXPECT_EQ(state.key_source(), "nessuna");
  ASSERT_TRUE(state.error());
  EXPECT_EQ(state.error()->kind, StorageSetupError::Kind::NoDataFolder);
  EXPECT_EQ(state.error()->message(), "Impossibile determinare la cartella dati dell'applicazione.");
  EXPECT_FALSE(state.preferences_path());
  EXPECT_FALSE(state.vocabulary_path());
  EXPECT_FALSE(state.key());
  EXPECT_FALSE(state.has_store());
  const auto list = state.use_store([](storage::DocumentStore& s) { return storage::list_stored_documents(s); });
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().message(), "Archivio locale non disponibile.");
  EXPECT_EQ(credentials_.reads, 0);
}

// The path runs through a regular file, so creating the folder fails. The error keeps the kind
// NoFolderMade with the detail text, and message() puts a fixed prefix before it.
TEST_F(StorageStateTest, FolderThatCannotBeCreated) {
  test_support::write_bytes(dir_ / "file", "x");
  StorageState state(setup({{"ZANDRELO_DATA_DIR", (dir_ / "file/dati").native()}}));
  EXPECT_EQ(state.key_source(), "nessuna");
  ASSERT_TRUE(state.error());
  EXPECT_EQ(state.error(), (StorageSetupError{StorageSetupError::Kind::NoFolderMade, {"un elemento del percorso non è una cartella"}, {}}));
  EXPECT_EQ(state.error()->message(), "Impossibile creare la cartella dati: un elemento del percorso non è una cartella");
  EXPECT_FALSE(state.key());
  EXPECT_FALSE(state.preferences_path());
}

// local.key is a directory and the credential store is unreachable, so getting the key fails. Both
// paths are withheld even though the folder exists, which shows paths are handed out only together
// with a key.
TEST_F(StorageStateTest, FailedKeyLeavesBothPathsAbsentThoughTheFolderExists) {
  credentials_.read_failure = storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::Unreachable, "nessun bus"};
  std::filesystem::create_directories(dir_ / "dati/local.key");
  StorageState state(in_data_folder());
  EXPECT_EQ(state.key_source(), "nessuna");
  ASSERT_TRUE(state.error());
  EXPECT_EQ(state.error()->kind, StorageSetupError::Kind::LocalKey);
  EXPECT_EQ(state.error()->message(),
            "Impossibile accedere alla chiave: Impossibile leggere il file della chiave: è una cartella");
  EXPECT_FALSE(state.preferences_path());
  EXPECT_FALSE(state.vocabulary_path());
  EXPECT_FALSE(state.key());
  EXPECT_FALSE(state.has_store());
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "dati"));
}

TEST_F(StorageStateTest, DatabaseThatCannotBeOpenedLeavesKeyAndPaths) {
  std::filesystem::create_directories(dir_ / "dati");
  // 4096 bytes of 'x' make a file that cannot be opened as a database. Only the store fails; the
  // key and both paths stay available.
  test_support::write_bytes(dir_ / "dati/documenti.db", std::string(4096, 'x'));
  StorageState state(in_data_folder());
  EXPECT_EQ(state.key_source(), "keychain");
  ASSERT_TRUE(state.error());
  EXPECT_EQ(state.error()->kind, StorageSetupError::Kind::Store);
  EXPECT_EQ(state.error()->message(), "Errore nel database: Creazione schema fallita: documenti.db: il file non è un database");
  EXPECT_FALSE(state.has_store());
  ASSERT_TRUE(state.key());
  ASSERT_TRUE(state.preferences_path());
  const auto list = state.use_store([](storage::DocumentStore& s) { return storage::list_stored_documents(s); });
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().message(), "Archivio locale non disponibile.");
  // The preferences still work without the archive.
  storage::Preferenze prefs;
  prefs.dizionari_attivi = {"sanita"};
  ASSERT_TRUE(storage::save_preferences(*state.preferences_path(), *state.key(), prefs));
  const auto back = storage::load_preferences(*state.preferences_path(), *state.key());
  // load_preferences returns an expected holding an optional, hence the two checks and the double
  // dereference.
  ASSERT_TRUE(back && *back);
  EXPECT_EQ(**back, prefs);
}

// The callable throws, and the exception passes through use_store to the caller. After that, the
// next use is refused with kind LockFailed and the text "Blocco mutex fallito" instead of reaching
// the store.
TEST_F(StorageStateTest, AHolderThatFailedMakesEveryLaterUseAnswerTheLockText) {
  StorageState state(in_data_folder());
  EXPECT_THROW((void)state.use_store([](storage::DocumentStore&) -> tl::expected<void, storage::StorageError> {
                 throw std::runtime_error("interrotto");
               }),
               std::runtime_error);
  const auto list = state.use_store([](storage::DocumentStore& s) { return storage::list_stored_documents(s); });
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().kind, StoreUseError::Kind::LockFailed);
  EXPECT_EQ(list.error().message(), "Blocco mutex fallito");
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
 public:
  // Each variable's previous value, or nullopt if it was unset, is recorded before it is set or
  // unset. A nullopt value means the variable is removed.
  ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) ::setenv(name, value->c_str(), 1);
      else ::unsetenv(name);
    }
  }
  // Restores every recorded variable: it is set again if it had a value before, otherwise unset.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  // Names are copied into std::string so that the restore does not depend on the pointers passed
  // to the constructor.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The start-up form: the process environment, the Secret Service (here with
// no session bus, so it cannot serve) and the machine's own protection.
TEST(StorageStateAtStartUp, BuildsFromTheProcessAndThePlatform) {
  // The test is skipped when neither machine id file exists, since without one no key file can be
  // protected.
  if (!std::filesystem::exists("/etc/machine-id") && !std::filesystem::exists("/var/lib/dbus/machine-id"))
    GTEST_SKIP() << "this machine has no machine id, so no key file can be protected";
  TempFolder dir;
  // The bus address points at a socket path that is never created and DISPLAY is unset, so the
  // Secret Service cannot serve and the key falls back to local.key.
  const ScopedEnvironment environment{{"ZANDRELO_DATA_DIR", (dir / "dati").native()},
                                      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "no-bus").native()},
                                      {"DISPLAY", std::nullopt}};
  // The default constructor reads the process environment and the platform services instead of the
  // fixture's fakes.
  StorageState state;
  EXPECT_EQ(state.error(), std::nullopt);
  EXPECT_EQ(state.key_source(), "file-locale");
  EXPECT_TRUE(state.has_store());
  // The key file must begin with the fixed prefix the test expects from the machine's protection.
  EXPECT_TRUE(test_support::read_bytes(dir / "dati/local.key").starts_with("\x89ZDPU1"));
}

}  // namespace
}  // namespace zandrelo::app
