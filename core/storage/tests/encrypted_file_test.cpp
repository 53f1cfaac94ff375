/*
 * Tests read_encrypted_file and write_encrypted_file on a real temporary folder. The file holds a
 * single encrypted text, and a missing file reads as no content. Writes go through a temporary
 * with the .tmp extension that is then renamed over the target. Parameterized tables feed damaged
 * contents, which must be refused with a specific kind and text while the file is left unchanged.
 * FailingFileSystem makes one chosen file-system step fail, and the tests check that the target
 * then holds either the old content or the new one and that no temporary remains.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fakes.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::storage {
namespace {

using Kind = PreferencesError::Kind;
using testing::FailingFileSystem;
using test_support::TempFolder;

// No temporary of any writer is left in `folder`.
bool no_temporaries(const std::filesystem::path& folder) {
  // Looks only at the folder's direct entries, and counts an entry whose extension is .tmp,
  // folders included.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".tmp") return false;
  }
  return true;
}

using testing::key_of;
const crypto::Key kKey = key_of(1);

// What a read gave, as one comparable text.
std::string outcome(const tl::expected<std::optional<std::string>, PreferencesError>& read) {
  // Turns the three outcomes (error, no file, content) into one text, so a single EXPECT_EQ checks
  // which one occurred and what it held.
  if (!read) return "errore: " + read.error().message();
  return *read ? **read : "(nessun file)";
}

// Builds the expected failure, to compare with the whole result of a read or write.
tl::unexpected<PreferencesError> error(Kind kind, std::string text) {
  return tl::unexpected(PreferencesError{kind, std::move(text)});
}

TEST(EncryptedFile, MissingFileGivesNoContentAndWritesNothing) {
  TempFolder dir;
  EXPECT_EQ(outcome(read_encrypted_file(dir / "preferenze.enc", kKey)), "(nessun file)");
  // A missing folder counts as absence too, and neither read creates anything.
  EXPECT_EQ(outcome(read_encrypted_file(dir / "sub/preferenze.enc", kKey)), "(nessun file)");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EncryptedFile, WriteCreatesFoldersAndLeavesNoTemporary) {
  TempFolder dir;
  const auto path = dir / "a/b/preferenze.enc";
  ASSERT_TRUE(write_encrypted_file(path, kKey, R"({"x":1})"));
  EXPECT_EQ(outcome(read_encrypted_file(path, kKey)), R"({"x":1})");
  EXPECT_TRUE(no_temporaries(dir / "a/b"));
  EXPECT_EQ(test_support::mode_of(path), 0600u);
  // The file gets mode 0600 and the folder created for it gets 0700.
  EXPECT_EQ(test_support::mode_of(dir / "a"), 0700u);
  // The whole content is one encrypted text, no line break after it.
  const auto content = test_support::read_bytes(path);
  EXPECT_EQ(content.back() == '\n', false);
  EXPECT_EQ(decrypt_text(kKey, content), R"({"x":1})");
}

// Overwriting 5000 bytes with 5 leaves no old tail behind.
TEST(EncryptedFile, OverwriteReplacesTheWholeContent) {
  TempFolder dir;
  const auto path = dir / "vocabolario.enc";
  ASSERT_TRUE(write_encrypted_file(path, kKey, std::string(5000, 'v')));
  ASSERT_TRUE(write_encrypted_file(path, kKey, "corto"));
  EXPECT_EQ(outcome(read_encrypted_file(path, kKey)), "corto");
}

TEST(EncryptedFile, BareFileNameLiesInTheCurrentFolder) {
  TempFolder dir;
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const auto written = write_encrypted_file("preferenze.enc", kKey, "qui");
  // The working folder is restored before the assertion, because a failing ASSERT would return
  // early and leave it changed.
  std::filesystem::current_path(before);
  ASSERT_TRUE(written) << written.error().message();
  EXPECT_EQ(outcome(read_encrypted_file(dir / "preferenze.enc", kKey)), "qui");
  EXPECT_TRUE(no_temporaries(dir.path()));
}

struct ReadCase {
  std::string_view name;
  std::string content;  // what the file holds
  PreferencesError error;
  std::string_view message;
};
void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

class EncryptedFileRefuses : public ::testing::TestWithParam<ReadCase> {};

// A refused read must leave the file's bytes exactly as they were.
TEST_P(EncryptedFileRefuses, AndLeavesTheFileAsItWas) {
  TempFolder dir;
  const auto path = dir / "preferenze.enc";
  test_support::write_bytes(path, GetParam().content);
  const auto read = read_encrypted_file(path, kKey);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), GetParam().error);
  EXPECT_EQ(read.error().message(), GetParam().message);
  EXPECT_EQ(test_support::read_bytes(path), GetParam().content);
}

// Plaintext "ab": a ciphertext part of 24 symbols with no padding.
const std::string kSealed = *encrypt_text(kKey, "ab");

// Content faults are Corrupt, a foreign key is CryptoFailed, and a file that is not UTF-8 is
// ReadFailed. The added line break is the 25th symbol, offset 24, of the ciphertext part. The
// 11-byte nonce case replaces the 16 characters before the point. "!" takes the place of the first
// nonce symbol. The truncated case keeps the 16 nonce characters, the point and 14 of the 24
// ciphertext symbols. In the plaintext_not_utf8 case the decrypted text is a single lead byte with
// nothing after it.
const ReadCase kReadCases[] = {
    {"line_break_added", kSealed + "\n", {Kind::Corrupt, "Contenuto non decodificabile: Invalid symbol 10, offset 24."},
     "Preferenze corrotte o manomesse: Contenuto non decodificabile: Invalid symbol 10, offset 24."},
    {"other_key", *encrypt_text(key_of(2), "ab"), {Kind::CryptoFailed, "Decifratura fallita"},
     "Errore di cifratura/de-cifratura: Decifratura fallita"},
    {"no_point", "QUJD", {Kind::Corrupt, "Formato del file non riconosciuto"},
     "Preferenze corrotte o manomesse: Formato del file non riconosciuto"},
    {"nonce_of_11_bytes", "AAAAAAAAAAAAAAA=" + kSealed.substr(16), {Kind::Corrupt, "Nonce di lunghezza errata"},
     "Preferenze corrotte o manomesse: Nonce di lunghezza errata"},
    {"nonce_not_base64", "!" + kSealed.substr(1), {Kind::Corrupt, "Nonce non decodificabile: Invalid symbol 33, offset 0."},
     "Preferenze corrotte o manomesse: Nonce non decodificabile: Invalid symbol 33, offset 0."},
    {"truncated", kSealed.substr(0, 31), {Kind::Corrupt, "Contenuto non decodificabile: Invalid padding"},
     "Preferenze corrotte o manomesse: Contenuto non decodificabile: Invalid padding"},
    {"plaintext_not_utf8", *encrypt_text(kKey, "\xc3"), {Kind::Corrupt, "Contenuto non UTF-8: sequenza non valida dal byte 0"},
     "Preferenze corrotte o manomesse: Contenuto non UTF-8: sequenza non valida dal byte 0"},
    {"file_not_utf8", "\xff" + kSealed, {Kind::ReadFailed, "Lettura fallita: preferenze.enc: sequenza non valida dal byte 0"},
     "Errore nella lettura delle preferenze: Lettura fallita: preferenze.enc: sequenza non valida dal byte 0"},
};

INSTANTIATE_TEST_SUITE_P(EncryptedFile, EncryptedFileRefuses, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A FIFO in the file's place (a second process could leave one) is refused
// at once with the read failure, never waited on.
TEST(EncryptedFile, AFifoInThePlaceOfTheFileIsRefusedAtOnce) {
  TempFolder dir;
  // The FIFO has no writer, so a read that waited on it would block the test.
  ASSERT_EQ(::mkfifo((dir / "vocabolario.enc").c_str(), 0600), 0);
  const auto read = read_encrypted_file(dir / "vocabolario.enc", kKey);
  EXPECT_EQ(read, error(Kind::ReadFailed, "Lettura fallita: vocabolario.enc: non è un file regolare"));
  EXPECT_EQ(read.error().message(),
            "Errore nella lettura delle preferenze: Lettura fallita: vocabolario.enc: non è un file regolare");
}

TEST(EncryptedFile, AFolderInThePlaceOfTheFileCannotBeRead) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "preferenze.enc/x");
  // The folder holds an entry, so it is a directory that cannot be read as a file.
  EXPECT_EQ(read_encrypted_file(dir / "preferenze.enc", kKey), error(Kind::ReadFailed, "Lettura fallita: preferenze.enc: è una cartella"));
}

// Former fault: any failure to look a file up counted as absence, so the
// caller started from its defaults and its next save replaced the file.
TEST(EncryptedFile, OnlyNotFoundCountsAsAbsent) {
  TempFolder dir;
  // The link points to its own name, so following it loops.
  ASSERT_EQ(::symlink("preferenze.enc", (dir / "preferenze.enc").c_str()), 0);  // a loop
  EXPECT_EQ(read_encrypted_file(dir / "preferenze.enc", kKey),
            error(Kind::ReadFailed, "Lettura fallita: preferenze.enc: troppi collegamenti simbolici nel percorso"));

  FailingFileSystem files;
  // The file exists, but the failing existence check must still be reported as a read failure and
  // not as absence.
  files.failing = {FailingFileSystem::Op::Exists};
  test_support::write_bytes(dir / "vocabolario.enc", kSealed);
  EXPECT_EQ(read_encrypted_file(dir / "vocabolario.enc", kKey, files),
            error(Kind::ReadFailed, "Lettura fallita: vocabolario.enc: errore simulato"));

  // A file where a folder should be means nothing can be below it.
  test_support::write_bytes(dir / "file", "x");
  // Unlike a write, a read through a path whose folder part is a regular file reports absence.
  EXPECT_EQ(outcome(read_encrypted_file(dir / "file/preferenze.enc", kKey)), "(nessun file)");
}

struct WriteCase {
  std::string_view name;
  FailingFileSystem::Op failing;
  std::string_view text;
  bool replaced;  // the target holds the new content after the failure
};
void PrintTo(const WriteCase& row, std::ostream* os) { *os << row.name; }

class EncryptedFileWriteFails : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EncryptedFileWriteFails, WithoutLosingWhatWasStored) {
  // Every case starts from a file that holds "vecchio", then the chosen step fails during a write
  // of "nuovo".
  TempFolder dir;
  const auto path = dir / "preferenze.enc";
  ASSERT_TRUE(write_encrypted_file(path, kKey, "vecchio"));
  FailingFileSystem files;
  files.failing = {GetParam().failing};
  EXPECT_EQ(write_encrypted_file(path, kKey, "nuovo", files), error(Kind::WriteFailed, std::string(GetParam().text)));
  EXPECT_EQ(outcome(read_encrypted_file(path, kKey)), GetParam().replaced ? "nuovo" : "vecchio");
  EXPECT_TRUE(no_temporaries(dir.path()));
}

// Only the folder flush leaves the new content in place, because the rename has already happened
// when it fails; a failure in folder creation stops the write before anything is written.
const WriteCase kWriteCases[] = {
    {"temporary_write", FailingFileSystem::Op::WriteNewFile, "Scrittura del temporaneo fallita: preferenze.enc: errore simulato", false},
    {"rename", FailingFileSystem::Op::Rename, "Impossibile completare la scrittura: preferenze.enc: errore simulato", false},
    {"folder_flush", FailingFileSystem::Op::SyncDirectory, "Impossibile completare la scrittura: preferenze.enc: errore simulato", true},
    {"folder_creation", FailingFileSystem::Op::CreateDirectories, "Impossibile creare la directory: preferenze.enc: errore simulato", false},
};

INSTANTIATE_TEST_SUITE_P(EncryptedFile, EncryptedFileWriteFails, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncryptedFile, StructuralWriteFailures) {
  TempFolder dir;
  // The target is a folder with something in it: the rename fails.
  std::filesystem::create_directories(dir / "preferenze.enc/x");
  EXPECT_EQ(write_encrypted_file(dir / "preferenze.enc", kKey, "n"),
            error(Kind::WriteFailed, "Impossibile completare la scrittura: preferenze.enc: è una cartella"));
  // The failed rename leaves the folder and its entry untouched.
  EXPECT_TRUE(std::filesystem::exists(dir / "preferenze.enc/x"));
  EXPECT_TRUE(no_temporaries(dir.path()));

  // Whatever holds the old fixed temporary name no longer stands in the
  // way: every write has a temporary of its own.
  ASSERT_TRUE(write_encrypted_file(dir / "vocabolario.enc", kKey, "vecchio"));
  // A folder with the old fixed temporary name would count for no_temporaries, so this part of the
  // test does not call it again.
  std::filesystem::create_directories(dir / "vocabolario.enc.tmp");
  ASSERT_TRUE(write_encrypted_file(dir / "vocabolario.enc", kKey, "n"));
  EXPECT_EQ(outcome(read_encrypted_file(dir / "vocabolario.enc", kKey)), "n");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "vocabolario.enc.tmp"));

  // A path component is a file.
  test_support::write_bytes(dir / "file", "x");
  EXPECT_EQ(write_encrypted_file(dir / "file/sub/preferenze.enc", kKey, "n"),
            error(Kind::WriteFailed, "Impossibile creare la directory: preferenze.enc: un elemento del percorso non è una cartella"));
  // The regular file in the way keeps its bytes.
  EXPECT_EQ(test_support::read_bytes(dir / "file"), "x");

  // The empty path and "/" are both refused with the same message before any folder is created.
  EXPECT_EQ(write_encrypted_file("", kKey, "n"), error(Kind::WriteFailed, "Il percorso non ha una directory"));
  EXPECT_EQ(write_encrypted_file("/", kKey, "n"), error(Kind::WriteFailed, "Il percorso non ha una directory"));
}

}  // namespace
}  // namespace zandrelo::storage
