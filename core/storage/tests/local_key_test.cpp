// Every branch of the local key, with a fake credential store and a fake
// protection over a real temporary data folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/storage/local_key.hpp"

namespace zandrelo::storage {
namespace {

using testing::FailingFileSystem;
using testing::FakeCredentialStore;
using testing::FakeDataProtection;
using test_support::TempFolder;
using Kind = StorageError::Kind;

using testing::key_of;
// 32-byte keys encode to 44 characters ending in one '='.
std::string text_of(const crypto::Key& k) { return crypto::base64_encode(k); }

// The failure used wherever the store cannot serve.
const CredentialStoreFailure kGone{CredentialStoreFailure::Kind::Unreachable, "servizio assente"};
// A key file protected for another owner, as the fake protection refuses it.
constexpr char kForeignKeyFile[] =
    "Impossibile leggere il file della chiave: contenuto protetto da un altro utente o su un'altra macchina, o "
    "alterato";

// Each test gets a fresh temporary folder, a store with no entry and no failures, and a protection
// for the default owner.
class LocalKeyTest : public ::testing::Test {
 protected:
  // Uses the real file system unless a failing one is passed.
  tl::expected<LocalKey, StorageError> load(FileSystem& files = system_file_system()) {
    return load_or_create_local_key(dir_.path(), store_, protection_, files);
  }
  std::filesystem::path key_file() const { return dir_ / "local.key"; }
  // A protected key file, as an earlier run without the store left it.
  void plant_key_file(const crypto::Key& k) { test_support::write_bytes(key_file(), *protection_.protect(text_of(k))); }
  // Loads once and requires exactly this kind and text.
  void expect_error(Kind kind, std::string_view text) {
    const auto key = load();
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error(), (StorageError{kind, std::string(text)}));
  }

  TempFolder dir_;
  FakeCredentialStore store_;
  FakeDataProtection protection_;
};

// 1. The store holds a key.

TEST_F(LocalKeyTest, StoredKeyIsUsed) {
  // A valid stored key is returned as it is: nothing is written to the store and no key file
  // appears.
  store_.entry = text_of(key_of(1));
  const auto key = load();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->key, key_of(1));
  EXPECT_EQ(key->source, KeySource::Keychain);
  EXPECT_TRUE(store_.writes.empty());
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

// Former fault: a passing store failure on a folder without data made a key
// file; the documents saved that run were under its key, and the next run
// took the store's older key again and could not read them.
TEST_F(LocalKeyTest, AKeyFileWinsOverAStoredKey) {
  store_.entry = text_of(key_of(1));
  // With both present the key file wins, and the store entry is neither used nor rewritten.
  plant_key_file(key_of(2));
  const auto key = load();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->key, key_of(2));
  EXPECT_EQ(key->source, KeySource::KeyFile);
  EXPECT_EQ(store_.entry, text_of(key_of(1))) << "the store entry is left as it is";
  EXPECT_TRUE(store_.writes.empty());

  // A broken key file is an error; the load does not fall back to the stored key.
  test_support::write_bytes(key_file(), "rotto");
  expect_error(Kind::ChiaveNonDisponibile, kForeignKeyFile);
}

TEST_F(LocalKeyTest, PassingStoreFailureThenTheStoreComesBack) {
  store_.entry = text_of(key_of(1));  // stored by a run that saved nothing
  // The read fails, so the stored key cannot be seen, and with no data in the folder a key file is
  // made.
  store_.read_failure = kGone;
  const auto during = load();
  ASSERT_TRUE(during);
  EXPECT_EQ(during->source, KeySource::KeyFile);
  store_.read_failure.reset();
  // Once the store answers again the key file still wins, so the key is the one used during the
  // failure, not key_of(1).
  const auto after = load();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->key, during->key);
}

// 2. The store answers "missing".

TEST_F(LocalKeyTest, FirstStartStoresANewKeyAndTheNextStartReadsItBack) {
  // With the entry missing and no key file, a new key is minted and written once to the store, and
  // no key file is made.
  const auto first = load();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->source, KeySource::Keychain);
  ASSERT_EQ(store_.writes.size(), 1u);
  // 44 characters ending in '=' is the base64 of 32 bytes.
  EXPECT_EQ(store_.writes[0].size(), 44u);
  EXPECT_EQ(store_.writes[0].back(), '=');
  EXPECT_EQ(crypto::base64_decode(store_.writes[0]), std::vector<std::uint8_t>(first->key.begin(), first->key.end()));
  EXPECT_FALSE(std::filesystem::exists(key_file()));

  const auto second = load();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, first->key);
  EXPECT_EQ(store_.writes.size(), 1u) << "a stored key is never replaced";
}

// Former fault: the store came back after a run that used the key file, and
// a new store key made every saved document unreadable.
TEST_F(LocalKeyTest, MissingEntryWithAKeyFileUsesTheFile) {
  // With the entry missing but a key file present, the file's key is used and the store is not
  // written.
  plant_key_file(key_of(3));
  const auto key = load();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->key, key_of(3));
  EXPECT_EQ(key->source, KeySource::KeyFile);
  EXPECT_TRUE(store_.writes.empty());
}

TEST_F(LocalKeyTest, MissingEntryWithAnUnusableKeyFileMintsNothing) {
  // A file the protection cannot open, here one for another owner, is an error, and no new key is
  // minted or stored.
  test_support::write_bytes(key_file(), *FakeDataProtection("utente-2").protect(text_of(key_of(3))));
  expect_error(Kind::ChiaveNonDisponibile, kForeignKeyFile);
  EXPECT_TRUE(store_.writes.empty());
}

TEST_F(LocalKeyTest, FailedWriteThatDidNotLandFallsBackToANewKeyFile) {
  // After the failed write the entry is read once more. It is still absent, so the new key goes to
  // a key file instead.
  store_.write_failure = kGone;
  const auto key = load();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->source, KeySource::KeyFile);
  EXPECT_EQ(store_.reads, 2) << "the entry is looked up once more";
  EXPECT_FALSE(store_.entry);
  ASSERT_TRUE(std::filesystem::exists(key_file()));
}

TEST_F(LocalKeyTest, TimedOutWriteThatLandedIsUsed) {
  // The write reports a timeout, but the re-read finds the offered secret, so the store key is
  // used and no file is made.
  store_.write_failure = CredentialStoreFailure{CredentialStoreFailure::Kind::TimedOut, {}};
  store_.failed_write_lands = true;
  const auto key = load();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->source, KeySource::Keychain);
  EXPECT_EQ(text_of(key->key), store_.writes.at(0));
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

TEST_F(LocalKeyTest, UnconfirmedWriteGivesNoKeyRatherThanTwo) {
  store_.write_failure = kGone;
  store_.entry_after_failed_write = text_of(key_of(6));  // someone else's key landed
  // The re-read finds a different key, so the load uses neither that key nor a key file.
  expect_error(Kind::ChiaveNonDisponibile, "scrittura nel portachiavi non confermata");
  EXPECT_FALSE(std::filesystem::exists(key_file()));

  // A re-read that fails also leaves the write unconfirmed and gives the same error.
  FakeCredentialStore vanishing;
  vanishing.write_failure = kGone;
  vanishing.later_read_failure = kGone;
  const auto key = load_or_create_local_key(dir_.path(), vanishing, protection_);
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error().text, "scrittura nel portachiavi non confermata");
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

// 3. The store cannot serve.

TEST_F(LocalKeyTest, UnusableStoreCreatesAProtectedKeyFileReadOnLaterStarts) {
  // With the store failing, a key file is made and the store is never written. Later starts read
  // the same file back unchanged.
  store_.read_failure = kGone;
  const auto first = load();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->source, KeySource::KeyFile);
  EXPECT_TRUE(store_.writes.empty()) << "a failing store is never written";
  const auto content = test_support::read_bytes(key_file());
  // The file holds the protected form, so the key's base64 does not appear in it.
  EXPECT_EQ(content.find(text_of(first->key)), std::string::npos) << "the file does not show the key";
  EXPECT_EQ(test_support::mode_of(key_file()), 0600u);

  const auto second = load();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, first->key);
  EXPECT_EQ(test_support::read_bytes(key_file()), content);
}

TEST_F(LocalKeyTest, UnusableEntryIsNeitherUsedNorReplaced) {
  // The entries are: not base64, 40 characters (30 bytes), 33 bytes, and a key with a leading
  // blank. Each is refused as a key and left in the store, and a key file is made instead.
  const std::vector<std::string> entries = {"non base64!", text_of(key_of(1)).substr(0, 40),
                                            crypto::base64_encode(std::string(33, 'k')), " " + text_of(key_of(1))};
  for (const std::string& entry : entries) {
    // A fresh folder and store per entry, so the key file made for one entry does not serve the
    // next.
    TempFolder dir;
    FakeCredentialStore store;
    store.entry = entry;
    const auto key = load_or_create_local_key(dir.path(), store, protection_);
    ASSERT_TRUE(key) << entry;
    EXPECT_EQ(key->source, KeySource::KeyFile);
    EXPECT_EQ(store.entry, entry);
    EXPECT_TRUE(store.writes.empty());
  }
}

TEST_F(LocalKeyTest, CreatesTheDataFolderWhenMissing) {
  store_.read_failure = kGone;
  // Two missing levels: the data folder must be created before the key file can be written.
  const auto folder = dir_ / "nuova/cartella";
  const auto key = load_or_create_local_key(folder, store_, protection_);
  ASSERT_TRUE(key) << key.error().message();
  EXPECT_TRUE(std::filesystem::exists(folder / "local.key"));
}

// Former fault: a passing store failure minted a key file, and the data
// already under the store's key went unreadable for good.
struct DataCase {
  std::string_view name;
  std::function<void(const TempFolder&)> plant;
  // Whether local.key should exist afterwards. When false, the load must also fail, naming
  // encrypted data already present.
  bool minted;
};
void PrintTo(const DataCase& row, std::ostream* os) { *os << row.name; }

class KeyFileWithData : public ::testing::TestWithParam<DataCase> {};

// The store always fails here, so the folder's contents alone decide whether a key file may be
// minted.
TEST_P(KeyFileWithData, IsMintedOnlyWhereNoDataDependsOnAnotherKey) {
  TempFolder dir;
  GetParam().plant(dir);
  FakeCredentialStore store;
  store.read_failure = kGone;
  FakeDataProtection protection;
  const auto key = load_or_create_local_key(dir.path(), store, protection);
  EXPECT_EQ(std::filesystem::exists(dir / "local.key"), GetParam().minted);
  if (GetParam().minted) {
    EXPECT_TRUE(key) << key.error().message();
  } else {
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().message(),
              "Impossibile accedere alla chiave: portachiavi non disponibile e dati cifrati già presenti nella "
              "cartella dati");
  }
}

// Creates the database under key_of(9) and stores one document, so the folder holds data under a
// key the load cannot know.
void with_document(const TempFolder& d) {
  auto store = open_document_store(d / "documenti.db", key_of(9));
  records::StoredDocument doc;
  doc.id = "d1";
  ASSERT_TRUE(store_document(*store, doc));
}

// These do not count as data: an empty database, unrelated files, a leftover local.key temporary.
// These do: a stored document, preferenze.enc or vocabolario.enc whatever their content, or a
// leftover temporary of either.
const DataCase kDataCases[] = {
    {"empty_folder", [](const TempFolder&) {}, true},
    {"empty_database", [](const TempFolder& d) { ASSERT_TRUE(open_document_store(d / "documenti.db", key_of(9))); },
     true},
    {"unrelated_files", [](const TempFolder& d) { test_support::write_bytes(d / "note.txt", "x"); }, true},
    {"a_document", with_document, false},
    {"preferences", [](const TempFolder& d) { test_support::write_bytes(d / "preferenze.enc", "x"); }, false},
    {"vocabulary", [](const TempFolder& d) { test_support::write_bytes(d / "vocabolario.enc", "x"); }, false},
    {"leftover_temporary", [](const TempFolder& d) { test_support::write_bytes(d / "preferenze.enc.tmp", "x"); }, false},
    {"leftover_own_temporary",
     [](const TempFolder& d) { test_support::write_bytes(d / "vocabolario.enc.0123456789abcdef.tmp", "x"); }, false},
    {"leftover_key_temporary",
     [](const TempFolder& d) { test_support::write_bytes(d / "local.key.0123456789abcdef.tmp", "x"); }, true},
};

INSTANTIATE_TEST_SUITE_P(LocalKey, KeyFileWithData, ::testing::ValuesIn(kDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalKeyTest, DatabaseThatCannotBeExaminedCountsAsData) {
  store_.read_failure = kGone;
  // 4096 bytes of 'x' cannot be opened as a database. Since the file cannot be shown to hold no
  // data, it blocks minting.
  test_support::write_bytes(dir_ / "documenti.db", std::string(4096, 'x'));
  expect_error(Kind::ChiaveNonDisponibile, "impossibile verificare i dati cifrati presenti: documenti.db: il file non è un database");
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

TEST_F(LocalKeyTest, DatabaseThatIsAFifoCountsAsDataWithoutWaiting) {
  store_.read_failure = kGone;
  // A FIFO at the database path is refused by type without waiting for a writer, and it also
  // blocks minting.
  ASSERT_EQ(::mkfifo((dir_ / "documenti.db").c_str(), 0600), 0);
  expect_error(Kind::ChiaveNonDisponibile, "impossibile verificare i dati cifrati presenti: non \u00e8 un file regolare");
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

// 3.1 Reading an existing key file.

struct FileCase {
  std::string_view name;
  std::string content;
  std::optional<StorageError> error;  // nothing: the content's key is read
};
void PrintTo(const FileCase& row, std::ostream* os) { *os << row.name; }

class ExistingKeyFile : public ::testing::TestWithParam<FileCase> {};

const crypto::Key kFileKey = key_of(0x42);

// The folder holds encrypted data, so not even a key file that could never
// have held a key may be replaced (DeadKeyFile below has the folder without).
TEST_P(ExistingKeyFile, IsReadOrRefusedAndLeftUnchanged) {
  TempFolder dir;
  test_support::write_bytes(dir / "local.key", GetParam().content);
  test_support::write_bytes(dir / "vocabolario.enc", "x");
  FakeCredentialStore store;
  store.read_failure = kGone;
  FakeDataProtection protection;
  const auto key = load_or_create_local_key(dir.path(), store, protection);
  if (GetParam().error) {
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error(), *GetParam().error);
  } else {
    ASSERT_TRUE(key) << key.error().message();
    EXPECT_EQ(key->key, kFileKey);
    EXPECT_EQ(key->source, KeySource::KeyFile);
  }
  // Whatever the outcome, the key file's bytes are untouched.
  EXPECT_EQ(test_support::read_bytes(dir / "local.key"), GetParam().content);
}

// Same default owner as the protections the tests build, so its output unprotects there. It is not
// const because protect is not const.
FakeDataProtection kProtection;

// Protected and bare forms are both accepted, with blanks trimmed, no-break and ideographic spaces
// included. A wrong length gives Cifratura whether bare or protected. Protected text that is not
// base64 reports its first bad byte: 63 at offset 6 of "chiave?", or 255 at offset 4. Text that is
// neither base64 nor marked, like garbage_text, is treated as another owner's file. An empty file
// counts as a wrong length.
const FileCase kFileCases[] = {
    {"protected", *kProtection.protect(text_of(kFileKey)), std::nullopt},
    {"protected_with_a_line_break", *kProtection.protect(text_of(kFileKey) + "\n"), std::nullopt},
    {"bare", text_of(kFileKey), std::nullopt},
    {"bare_with_line_break", text_of(kFileKey) + "\r\n", std::nullopt},
    {"bare_with_unicode_spaces", "\u00A0 " + text_of(kFileKey) + " \u3000", std::nullopt},
    // Former fault: a readable bare key of the wrong length was sent to the
    // protection and reported as an unreadable file.
    {"bare_31_bytes", crypto::base64_encode(std::string(31, 'k')),
     StorageError{Kind::Cifratura, "Chiave con lunghezza errata nel file"}},
    {"bare_33_bytes", crypto::base64_encode(std::string(33, 'k')) + "\n",
     StorageError{Kind::Cifratura, "Chiave con lunghezza errata nel file"}},
    {"protected_33_bytes", *kProtection.protect(crypto::base64_encode(std::string(33, 'k'))),
     StorageError{Kind::Cifratura, "Chiave con lunghezza errata nel file"}},
    {"protected_not_base64", *kProtection.protect("chiave?"),
     StorageError{Kind::Cifratura, "Decodifica base64 fallita: Invalid symbol 63, offset 6."}},
    {"protected_not_utf8", *kProtection.protect("AAAA\xff"),
     StorageError{Kind::Cifratura, "Decodifica base64 fallita: Invalid symbol 255, offset 4."}},
    {"protected_for_another_user", *FakeDataProtection("utente-2").protect(text_of(kFileKey)),
     StorageError{Kind::ChiaveNonDisponibile, kForeignKeyFile}},
    {"garbage_text", "non è una chiave",
     StorageError{Kind::ChiaveNonDisponibile, kForeignKeyFile}},
    {"empty", "", StorageError{Kind::Cifratura, "Chiave con lunghezza errata nel file"}},
};

INSTANTIATE_TEST_SUITE_P(LocalKey, ExistingKeyFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Former fault: a first write killed half-way left an empty local.key, and
// every later start failed with "Chiave con lunghezza errata nel file". A key
// file that could never have held a key, in a folder where nothing is
// encrypted yet, is replaced as if it were absent.
struct DeadCase {
  std::string_view name;
  std::string content;
};
void PrintTo(const DeadCase& row, std::ostream* os) { *os << row.name; }

class DeadKeyFile : public ::testing::TestWithParam<DeadCase> {};

// In a folder with no data a dead key file is replaced once, with a notice. The next load reads
// the new file with an empty notice, and no temporary remains.
TEST_P(DeadKeyFile, IsReplacedWhereNothingIsEncrypted) {
  TempFolder dir;
  test_support::write_bytes(dir / "local.key", GetParam().content);
  FakeCredentialStore store;
  store.read_failure = kGone;
  FakeDataProtection protection;
  const auto first = load_or_create_local_key(dir.path(), store, protection);
  ASSERT_TRUE(first) << first.error().message();
  EXPECT_EQ(first->source, KeySource::KeyFile);
  EXPECT_EQ(first->notice,
            "local.key vuoto o di lunghezza errata in una cartella senza dati cifrati: sostituito da una chiave nuova");
  // The new file is protected for this owner and holds the returned key.
  EXPECT_EQ(protection.unprotect(test_support::read_bytes(dir / "local.key")), text_of(first->key));
  const auto again = load_or_create_local_key(dir.path(), store, protection);
  ASSERT_TRUE(again) << again.error().message();
  EXPECT_EQ(again->key, first->key);
  EXPECT_EQ(again->notice, "");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Empty, blanks only, or a readable key of the wrong length: unlike an unreadable file, none of
// these can hold a usable key.
const DeadCase kDeadCases[] = {
    {"empty", ""},
    {"blanks", " \n"},
    {"bare_31_bytes", crypto::base64_encode(std::string(31, 'k'))},
    {"bare_33_bytes", crypto::base64_encode(std::string(33, 'k')) + "\n"},
    {"protected_33_bytes", *kProtection.protect(crypto::base64_encode(std::string(33, 'k')))},
};

INSTANTIATE_TEST_SUITE_P(LocalKey, DeadKeyFile, ::testing::ValuesIn(kDeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A key file that is unreadable for another reason is never replaced, even
// where nothing is encrypted: it may be a key that only this user cannot open.
TEST_F(LocalKeyTest, UnreadableKeyFileIsNotReplacedEvenWithoutData) {
  store_.read_failure = kGone;
  // Protected for another owner, so it is unreadable here; it is kept and refused.
  const std::string other = *FakeDataProtection("utente-2").protect(text_of(key_of(3)));
  test_support::write_bytes(key_file(), other);
  expect_error(Kind::ChiaveNonDisponibile, kForeignKeyFile);
  EXPECT_EQ(test_support::read_bytes(key_file()), other);
}

TEST_F(LocalKeyTest, KeyFileThatCannotBeExaminedIsNotTakenForMissing) {
  // local.key links to itself, so the lookup fails with a loop error. Whether the store fails or
  // reports no entry, this is an error and not an absent file, and nothing is written to the
  // store.
  ASSERT_EQ(::symlink("local.key", key_file().c_str()), 0);  // a loop
  for (auto& [name, read_failure] : {std::pair{"store failing", std::optional(kGone)},
                                     std::pair{"entry missing", std::optional<CredentialStoreFailure>()}}) {
    store_.read_failure = read_failure;
    const auto key = load();
    ASSERT_FALSE(key) << name;
    EXPECT_EQ(key.error(), (StorageError{Kind::ChiaveNonDisponibile,
                                         "Impossibile leggere il file della chiave: troppi collegamenti simbolici nel percorso"}))
        << name;
    EXPECT_TRUE(store_.writes.empty()) << name;
  }
}

// Refused by type, so the load never waits on the FIFO.
TEST_F(LocalKeyTest, KeyFileThatIsAFifoIsRefusedAtOnce) {
  store_.read_failure = kGone;
  ASSERT_EQ(::mkfifo(key_file().c_str(), 0600), 0);
  expect_error(Kind::ChiaveNonDisponibile, "Impossibile leggere il file della chiave: non è un file regolare");
}

TEST_F(LocalKeyTest, KeyFileThatIsAFolder) {
  store_.read_failure = kGone;
  // A folder at the key path is refused, not replaced.
  std::filesystem::create_directories(key_file());
  expect_error(Kind::ChiaveNonDisponibile, "Impossibile leggere il file della chiave: è una cartella");
}

// 3.2 Writing a new key file.

struct WriteCase {
  std::string_view name;
  std::set<FailingFileSystem::Op> failing;
  // The expected error text.
  std::string_view text;
};
void PrintTo(const WriteCase& row, std::ostream* os) { *os << row.name; }

class NewKeyFileFails : public ::testing::TestWithParam<WriteCase> {};

// The store fails, so a key file must be written, and each row makes one file-system step fail.
TEST_P(NewKeyFileFails, AndLeavesNothingBehind) {
  TempFolder dir;
  FakeCredentialStore store;
  store.read_failure = kGone;
  FakeDataProtection protection;
  FailingFileSystem files;
  files.failing = GetParam().failing;
  const auto key = load_or_create_local_key(dir.path(), store, protection, files);
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error(), (StorageError{Kind::ChiaveNonDisponibile, std::string(GetParam().text)}));
  // A failure at any step leaves neither local.key nor a .tmp temporary behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "local.key"));
  if (std::filesystem::exists(dir.path())) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// A failed folder flush or no-replace rename is reported as a write failure, and a failed lookup
// as a read failure. So both the flush and the rename belong to writing the key file.
const WriteCase kWriteCases[] = {
    {"folder", {FailingFileSystem::Op::CreateDirectories}, "Impossibile creare la directory: errore simulato"},
    {"write", {FailingFileSystem::Op::WriteNewFile}, "Impossibile scrivere il file della chiave: errore simulato"},
    {"folder_flush", {FailingFileSystem::Op::SyncDirectory},
     "Impossibile scrivere il file della chiave: errore simulato"},
    {"lookup", {FailingFileSystem::Op::Exists}, "Impossibile leggere il file della chiave: errore simulato"},
    {"placing", {FailingFileSystem::Op::RenameNew}, "Impossibile scrivere il file della chiave: errore simulato"},
};

INSTANTIATE_TEST_SUITE_P(LocalKey, NewKeyFileFails, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A process killed while it makes the key file: this file system dies at
// its `at`-th write point (before and after each step that changes the
// folder, and after every byte count of a file being written), leaving what
// was done so far and cleaning nothing up.
struct Killed {};

// The write points are one before and one after each rename, rename_new, remove and
// sync_directory, plus one per prefix length of each file write. Lookups, reads and folder
// creation never die.
class DyingFileSystem final : public FileSystem {
  static FileSystem& real() { return system_file_system(); }
  // Post-increment compares the count before this point, so at_ = 0 dies at the very first point.
  bool dies() { return points_++ == at_; }
  template <class Step>
  auto around(Step step) {
    // Throwing Killed unwinds straight out of the code under test instead of handing it an error
    // to handle.
    if (dies()) throw Killed{};
    auto done = step();
    if (dies()) throw Killed{};
    return done;
  }
  int at_;
  int points_ = 0;

 public:
  explicit DyingFileSystem(int at) : at_(at) {}

  tl::expected<bool, FileFailure> exists(const std::filesystem::path& p) override { return real().exists(p); }
  tl::expected<std::string, FileFailure> read_file(const std::filesystem::path& p) override {
    return real().read_file(p);
  }
  tl::expected<void, FileFailure> create_directories(const std::filesystem::path& p) override {
    return real().create_directories(p);
  }
  tl::expected<void, FileFailure> write_file(const std::filesystem::path& p, std::string_view b) override {
    // A write of n bytes has n + 1 points. Dying at point k leaves the first k bytes, so k = 0
    // leaves an empty file.
    for (std::size_t k = 0; k <= b.size(); ++k) {
      if (dies()) {
        (void)real().write_file(p, b.substr(0, k));
        throw Killed{};
      }
    }
    return real().write_file(p, b);
  }
  tl::expected<void, FileFailure> write_new_file(const std::filesystem::path& p, std::string_view b) override {
    for (std::size_t k = 0; k <= b.size(); ++k) {
      if (dies()) {
        (void)real().write_new_file(p, b.substr(0, k));
        throw Killed{};
      }
    }
    return real().write_new_file(p, b);
  }
  tl::expected<void, FileFailure> rename(const std::filesystem::path& f, const std::filesystem::path& t) override {
    return around([&] { return real().rename(f, t); });
  }
  tl::expected<bool, FileFailure> rename_new(const std::filesystem::path& f, const std::filesystem::path& t) override {
    return around([&] { return real().rename_new(f, t); });
  }
  tl::expected<void, FileFailure> remove(const std::filesystem::path& p) override {
    return around([&] { return real().remove(p); });
  }
  tl::expected<void, FileFailure> sync_directory(const std::filesystem::path& p) override {
    return around([&] { return real().sync_directory(p); });
  }
};

TEST(LocalKeyKilled, AtEveryWritePointTheNextStartHasAKey) {
  FakeDataProtection protection;
  for (const bool replacing : {false, true}) {
    // Each run dies one point later, until a run completes without being killed.
    for (int at = 0;; ++at) {
      SCOPED_TRACE((replacing ? "replacing an empty key file, point " : "first key file, point ") +
                   std::to_string(at));
      TempFolder dir;
      // The second pass starts from an empty key file, which the load must replace.
      if (replacing) test_support::write_bytes(dir / "local.key", "");
      FakeCredentialStore store;
      store.read_failure = kGone;
      DyingFileSystem dying(at);
      bool killed = false;
      try {
        (void)load_or_create_local_key(dir.path(), store, protection, dying);
      } catch (const Killed&) {
        killed = true;
      }
      // Never a key file cut short: absent, the empty one given, or whole.
      if (std::filesystem::exists(dir / "local.key")) {
        const std::string content = test_support::read_bytes(dir / "local.key");
        // Only the untouched empty file given in the second pass may be anything but a whole
        // protected key.
        if (!(replacing && content.empty())) {
          const auto plain = protection.unprotect(content);
          ASSERT_TRUE(plain) << "a cut key file";
          // The decoded size is compared with 32; a decoding failure also fails the comparison.
          EXPECT_EQ(crypto::base64_decode(*plain).map([](const auto& b) { return b.size(); }), 32u);
        }
      }
      // The next start, on the real file system, must find or make a key file, and the start after
      // must return the same key.
      const auto next = load_or_create_local_key(dir.path(), store, protection);
      ASSERT_TRUE(next) << next.error().message();
      EXPECT_EQ(next->source, KeySource::KeyFile);
      const auto after = load_or_create_local_key(dir.path(), store, protection);
      ASSERT_TRUE(after) << after.error().message();
      EXPECT_EQ(after->key, next->key);
      if (!killed) {
        // The key file is the 18-character marker "PROTETTO[utente-1]" plus 44 scrambled
        // characters, 62 bytes. Writing it alone therefore passes 63 points.
        EXPECT_GT(at, 40) << "every byte of the file is a write point";
        break;
      }
    }
  }
}

TEST_F(LocalKeyTest, ProtectionThatFailsWritesNothing) {
  store_.read_failure = kGone;
  // Protection fails before any file is written, and the error names its cause.
  protection_.protect_failure = DataProtectionFailure{DataProtectionFailure::Kind::MachineIdEmpty, {}, {}};
  expect_error(Kind::ChiaveNonDisponibile, "Impossibile scrivere il file della chiave: identificativo della macchina vuoto");
  EXPECT_FALSE(std::filesystem::exists(key_file()));
}

TEST_F(LocalKeyTest, DataFolderBelowAFile) {
  store_.read_failure = kGone;
  test_support::write_bytes(dir_ / "file", "x");
  // The data folder would sit under a regular file, so creating it fails, naming the component
  // that is not a folder.
  const auto key = load_or_create_local_key(dir_ / "file/zandrelo", store_, protection_);
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error(), (StorageError{Kind::ChiaveNonDisponibile, "Impossibile creare la directory: un elemento del percorso non è una cartella"}));
}

}  // namespace
}  // namespace zandrelo::storage
