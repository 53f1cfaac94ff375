/*
 * Tests ner::locate_ner_sidecar, which turns two environment variables, a resource folder and an
 * application-data folder into one of three answers: the sidecar is Located, ExpectedButAbsent
 * with a path, or NotExpected. The Location fixture builds both trees under a TempFolder and
 * clears the two variables around every test. It also captures stderr around each locate call, so
 * that messages can be compared byte for byte. The archive cases write a tar.gz with make_archive
 * and keep its SHA-256 hex digest. They then check the install folder named from that digest, the
 * per-process partial folder, and which digest-file contents count as a match. Smaller suites
 * cover install_sidecar, the rename message, application_data_folder and name_of.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive_fixture.hpp"
#include "installation.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/crypto/digest.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/ner/location.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::ner::testing;
using namespace zandrelo::test_support;
using ner::NerSidecarLocation;
using ner::NerSourceKind;
namespace fs = std::filesystem;

// Builds the expected Located value; the defaults (no script, kind RisorseApplicazione) are what
// every resource-folder and archive case expects.
NerSidecarLocation located(const fs::path& program, std::string script = {},
                           NerSourceKind kind = NerSourceKind::RisorseApplicazione) {
  return {NerSidecarLocation::Located{program.string(), std::move(script), kind}};
}
// The reason is the path the locator reports: the plain program path when the ner folder is empty,
// otherwise the archive path or the missing interpreter.
NerSidecarLocation absent(const fs::path& reason) { return {NerSidecarLocation::ExpectedButAbsent{reason.string()}}; }
const NerSidecarLocation kNotExpected{NerSidecarLocation::NotExpected{}};

std::string digest_of(const std::vector<std::uint8_t>& bytes) { return crypto::hex_encode(crypto::sha256(bytes)); }

// A std::string copy, so it can be passed as file content to write_file and to the archive
// builder.
const std::string kProgram(kNoNamesProgram);

class Location : public ::testing::Test {
 protected:
  // Both variables are cleared first so a developer's own environment cannot turn a resource case
  // into the development form.
  void SetUp() override {
    ::unsetenv("ZANDRELO_NER_PYTHON");
    ::unsetenv("ZANDRELO_NER_SCRIPT");
  }
  // Clearing again after the test keeps a setenv made inside one test from reaching the next.
  void TearDown() override { SetUp(); }

  fs::path resources() const { return temp_.path() / "risorse"; }
  fs::path ner_folder() const { return resources() / "ner"; }
  fs::path archive_path() const { return ner_folder() / "zandrelo-ner.tar.gz"; }
  fs::path digest_path() const { return ner_folder() / "zandrelo-ner.tar.gz.sha256"; }
  // The leaf it.zandrelo.desktop is the same one application_data_folder appends in kFolders.
  fs::path app_data() const { return temp_.path() / "dati" / "it.zandrelo.desktop"; }
  ner::ApplicationFolders folders() const { return {resources(), app_data()}; }

  // Writes the archive among the resources and gives its digest.
  std::string put_archive(const std::vector<ArchiveEntry>& entries) {
    const auto bytes = make_archive(entries);
    fs::create_directories(ner_folder());
    write_file(archive_path(), std::string(bytes.begin(), bytes.end()));
    // The digest is taken from the bytes as built, so it is what a correct digest file would hold.
    return digest_of(bytes);
  }
  std::string put_sidecar_archive() {
    // Mode 04755 carries the setuid bit on purpose: ArchiveWithoutDigestFileIsInstalledOnce checks
    // that the installed copy ends up as 0755.
    return put_archive({folder("zandrelo-ner/"), file("zandrelo-ner/zandrelo-ner", kProgram, 04755)});
  }
  // Install folder name: "ner-" plus the first 16 hex characters of the digest, so each distinct
  // archive gets its own folder.
  fs::path installed(const std::string& digest) const { return app_data() / ("ner-" + digest.substr(0, 16)); }
  fs::path program_in(const std::string& digest) const { return installed(digest) / "zandrelo-ner" / "zandrelo-ner"; }
  // The partial folder is keyed by this process's pid, so a test can predict it and see whether it
  // was removed or left behind.
  fs::path partial() const { return app_data() / ("ner-parziale-" + std::to_string(::getpid())); }

  // Locates with stderr captured into `stderr_`.
  NerSidecarLocation locate(const ner::ApplicationFolders& f) {
    ::testing::internal::CaptureStderr();
    // The capture wraps only the locate call; stderr_ is overwritten on every call, so each check
    // sees only the latest call's output.
    auto where = ner::locate_ner_sidecar(f);
    stderr_ = ::testing::internal::GetCapturedStderr();
    return where;
  }
  NerSidecarLocation locate() { return locate(folders()); }

  TempFolder temp_;
  std::string stderr_;
};

// ---------------------------------------------------------------------------
// The development form

TEST_F(Location, DevelopmentFormWhenBothVariablesAreSet) {
  const auto python = temp_.path() / "python3";
  write_file(python, "", 0755);
  ::setenv("ZANDRELO_NER_PYTHON", python.c_str(), 1);
  ::setenv("ZANDRELO_NER_SCRIPT", "/non/esiste/ner.py", 1);
  // The script is taken as given even though it does not exist; only the interpreter is checked.
  EXPECT_EQ(locate(), located(python, "/non/esiste/ner.py", NerSourceKind::Ambiente));
}

TEST_F(Location, MissingInterpreterIsAbsentWithoutLookingAtTheResources) {
  write_file(ner_folder() / "zandrelo-ner", kProgram, 0755);
  ::setenv("ZANDRELO_NER_PYTHON", "/non/esiste/python3", 1);
  ::setenv("ZANDRELO_NER_SCRIPT", "ner.py", 1);
  // A plain program exists in the resources, but with both variables set the missing interpreter
  // decides the answer.
  EXPECT_EQ(locate(), absent("/non/esiste/python3"));
}

TEST_F(Location, OneVariableOrNotUtf8LeavesItToTheResources) {
  write_file(ner_folder() / "zandrelo-ner", kProgram, 0755);
  const auto python = temp_.path() / "python3";
  write_file(python, "", 0755);
  ::setenv("ZANDRELO_NER_PYTHON", python.c_str(), 1);
  // PYTHON alone is not the development form, so the plain program in the resources is used.
  EXPECT_EQ(locate(), located(ner_folder() / "zandrelo-ner"));
  ::setenv("ZANDRELO_NER_SCRIPT", "ner\xFF.py", 1);
  // A SCRIPT value that is not UTF-8 counts as unset, so the result stays the resource program.
  EXPECT_EQ(locate(), located(ner_folder() / "zandrelo-ner"));
}

// ---------------------------------------------------------------------------
// Resources without an archive

TEST_F(Location, NoResourceFolderIsNotExpected) { EXPECT_EQ(locate(ner::ApplicationFolders{std::nullopt, app_data()}), kNotExpected); }

// A resource folder without its ner folder means recognition was never shipped, not that it broke.
TEST_F(Location, NoNerFolderIsNotExpected) {
  fs::create_directories(resources());
  EXPECT_EQ(locate(), kNotExpected);
}

// An existing but empty ner folder is ExpectedButAbsent, reported under the plain program's path.
TEST_F(Location, EmptyNerFolderIsAbsentWithThePlainProgramsPath) {
  fs::create_directories(ner_folder());
  EXPECT_EQ(locate(), absent(ner_folder() / "zandrelo-ner"));
}

TEST_F(Location, PlainProgram) {
  write_file(ner_folder() / "zandrelo-ner", kProgram, 0755);
  EXPECT_EQ(locate(), located(ner_folder() / "zandrelo-ner"));
  EXPECT_EQ(stderr_, "");
}

// ---------------------------------------------------------------------------
// The archive

TEST_F(Location, ArchiveWithoutDigestFileIsInstalledOnce) {
  const std::string digest = put_sidecar_archive();
  // With no digest file the archive is unpacked into the data folder without any comparison, and
  // the program inside it is what is located.
  EXPECT_EQ(locate(), located(program_in(digest)));
  EXPECT_EQ(stderr_, "");
  struct stat st;
  ASSERT_EQ(::stat(program_in(digest).c_str(), &st), 0);
  // Masking with 07777 isolates the permission and special bits: 04755 from the archive must
  // arrive as 0755.
  EXPECT_EQ(st.st_mode & 07777, 0755u) << "setuid cleared, execute kept";
  EXPECT_FALSE(fs::exists(partial()));

  // Installed: found again without unpacking, even under a wrong digest file.
  write_file(digest_path(), std::string(64, '0'));
  // A digest file of 64 zeros cannot match, and the marker file "segno" would be lost if the
  // folder were unpacked again. Both surviving shows that an existing install folder is used
  // before the digest file or the archive is looked at.
  write_file(installed(digest) / "segno", "");
  EXPECT_EQ(locate(), located(program_in(digest)));
  EXPECT_TRUE(fs::exists(installed(digest) / "segno"));
  EXPECT_EQ(stderr_, "");
}

TEST_F(Location, DigestInUpperCaseWithLineFeedMatches) {
  const std::string digest = put_sidecar_archive();
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A leading blank, upper case and a line feed still match: the text is trimmed and compared
  // without regard to case.
  write_file(digest_path(), " " + upper + "\n");
  EXPECT_EQ(locate(), located(program_in(digest)));
}

TEST_F(Location, BlankOrNotUtf8DigestFileIsNoComparison) {
  const std::string digest = put_sidecar_archive();
  write_file(digest_path(), " \n\t");
  EXPECT_EQ(locate(), located(program_in(digest)));
  // The install is removed so the second check really reinstalls, rather than finding the first
  // install and skipping the digest file.
  fs::remove_all(installed(digest));
  write_file(digest_path(), "\xFF\xFE");
  EXPECT_EQ(locate(), located(program_in(digest)));
}

TEST_F(Location, DigestFollowedByTheNameDoesNotMatch) {
  const std::string digest = put_sidecar_archive();
  // The "digest  name" line form is not accepted; after trimming, the whole content must be the
  // digest.
  write_file(digest_path(), digest + " zandrelo-ner.tar.gz\n");
  EXPECT_EQ(locate(), absent(archive_path()));
  const std::string gap(18, ' ');
  // In the message, "atteso" quotes the file's trimmed text and "trovato" quotes the computed
  // digest. The 18-space gaps are part of the text exactly as written.
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: l'archivio del riconoscitore non corrisponde a quello distribuito" +
                         gap + "(atteso " + digest + " zandrelo-ner.tar.gz, trovato " + digest +
                         "). Non viene estratto: sarebbe codice non nostro" + gap +
                         "eseguito con i permessi dell'utente.\n");
  EXPECT_FALSE(fs::exists(installed(digest)));
  EXPECT_FALSE(fs::exists(partial()));
}

TEST_F(Location, ArchiveWithoutTheProgramsFolder) {
  const std::string digest = put_archive({file("altro/zandrelo-ner", kProgram, 0755)});
  EXPECT_EQ(locate(), absent(archive_path()));
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: l'archivio non conteneva il riconoscitore atteso\n");
  // The extracted folder stays in place under the digest's name even though the program is
  // missing. So the folder is moved into place before the program path is checked.
  EXPECT_TRUE(fs::exists(installed(digest) / "altro" / "zandrelo-ner"));
}

TEST_F(Location, UnreadableArchive) {
  // A folder at the archive's path gives the "è una cartella" reason instead of an attempt to read
  // it.
  fs::create_directories(archive_path());  // a folder in its place
  EXPECT_EQ(locate(), absent(archive_path()));
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: archivio del riconoscitore non leggibile: è una cartella\n");
}

// A FIFO with no writer in the archive's or the digest's place: refused at
// once, never waited on.
TEST_F(Location, FifoInPlaceOfTheArchiveOrItsDigestIsNotWaitedOn) {
  fs::create_directories(ner_folder());
  ASSERT_EQ(::mkfifo(archive_path().c_str(), 0600), 0);
  EXPECT_EQ(locate(), absent(archive_path()));
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: archivio del riconoscitore non leggibile: non \u00e8 un file "
                     "regolare\n");

  // The FIFO is removed so put_sidecar_archive can write a regular archive at that path.
  fs::remove(archive_path());
  const std::string digest = put_sidecar_archive();
  ASSERT_EQ(::mkfifo(digest_path().c_str(), 0600), 0);
  // A FIFO as the digest file is handled like a missing digest file: the install goes ahead and
  // nothing is written to stderr.
  EXPECT_EQ(locate(), located(program_in(digest)));
  EXPECT_EQ(stderr_, "");
}

TEST_F(Location, BrokenArchiveLeavesThePartialFolder) {
  fs::create_directories(ner_folder());
  write_file(archive_path(), "non è un archivio");
  EXPECT_EQ(locate(), absent(archive_path()));
  EXPECT_TRUE(stderr_.starts_with("riconoscitore non estraibile: estrazione del riconoscitore fallita: ")) << stderr_;
  // A failed extraction leaves its partial folder in place; the next lines check what that means
  // for a later install.
  EXPECT_TRUE(fs::exists(partial()));
  // The next installation of this process starts from a clean partial folder.
  const std::string digest = put_sidecar_archive();
  // A leftover file is planted in this pid's partial folder. Its absence from the finished install
  // shows the partial folder is emptied before extraction.
  write_file(partial() / "avanzo", "");
  EXPECT_EQ(locate(), located(program_in(digest)));
  EXPECT_FALSE(fs::exists(installed(digest) / "avanzo"));
}

TEST_F(Location, PartialFolderCannotBeMade) {
  put_sidecar_archive();
  // A regular file at "dati" makes the data folder's parent not a directory, so creating the
  // partial folder fails.
  write_file(temp_.path() / "dati", "un file dove andrebbe una cartella");
  EXPECT_EQ(locate(), absent(archive_path()));
  // The OS's own error text follows the fixed prefix.
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: cartella di estrazione non creabile: Not a directory\n");
}

// Former fault: with no application-data folder the archive was unpacked in
// the shared temporary folder and run from there unchecked.
TEST_F(Location, NoApplicationDataFolderUnpacksNothing) {
  put_sidecar_archive();
  EXPECT_EQ(locate(ner::ApplicationFolders{resources(), std::nullopt}), absent(archive_path()));
  // Without an application-data folder nothing is unpacked anywhere, and the archive is reported
  // absent.
  EXPECT_EQ(stderr_, "riconoscitore non estraibile: cartella dei dati dell'applicazione non determinabile\n");
}

// Former fault: a second installer's rename failed over the folder the first
// had just put in place, and name recognition was reported unusable.
TEST_F(Location, ProgramInstalledMeanwhileByAnotherProcessIsUsed) {
  const auto bytes = make_archive({folder("zandrelo-ner/"), file("zandrelo-ner/zandrelo-ner", kProgram, 0755)});
  const std::string digest = digest_of(bytes);
  // The fields are, in order: partial folder, final install folder, program path.
  ner::InstallPaths paths{partial(), installed(digest), program_in(digest)};
  write_file(paths.program, "dell'altro processo", 0755);
  // Another process's program is already at the final path. The install still reports success,
  // keeps that program untouched and removes its own partial folder.
  ASSERT_TRUE(ner::install_sidecar(bytes, paths));
  EXPECT_EQ(read_bytes(paths.program), "dell'altro processo");
  EXPECT_FALSE(fs::exists(paths.partial));
}

TEST(RenameMessage, NamesTheError) {
  // The message is the fixed prefix followed by the error code's message text.
  EXPECT_EQ(ner::rename_extracted_folder(std::make_error_code(std::errc::directory_not_empty)),
            "rinomina della cartella estratta fallita: Directory not empty");
}

// ---------------------------------------------------------------------------
// The application-data folder

struct FolderCase {
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::optional<std::string_view> xdg_data_home;
  std::optional<std::string_view> home;
  std::optional<std::string_view> folder;
};

// XDG_DATA_HOME counts only when it is absolute and non-empty; otherwise HOME is used if absolute
// and non-empty, with .local/share appended. For example, "dati" with HOME /home/u gives
// /home/u/.local/share/it.zandrelo.desktop. When neither qualifies there is no fallback folder.
const FolderCase kFolders[] = {
    {"xdg_absolute", "/dati/xdg", "/home/u", "/dati/xdg/it.zandrelo.desktop"},
    {"xdg_relative_falls_back_to_home", "dati", "/home/u", "/home/u/.local/share/it.zandrelo.desktop"},
    {"xdg_empty_falls_back_to_home", "", "/home/u", "/home/u/.local/share/it.zandrelo.desktop"},
    {"home_only", std::nullopt, "/home/u", "/home/u/.local/share/it.zandrelo.desktop"},
    {"neither", std::nullopt, std::nullopt, std::nullopt},
    {"relative_home", std::nullopt, "u", std::nullopt},
    {"empty_home", "", "", std::nullopt},
};

class ApplicationDataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ApplicationDataFolder, NeverATemporaryFolder) {
  const FolderCase& c = GetParam();
  const auto got = ner::application_data_folder(c.xdg_data_home, c.home);
  if (!c.folder) {
    // The streamed *got is only evaluated when the expectation fails, which is exactly when got
    // holds a folder.
    EXPECT_FALSE(got) << *got;
    return;
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(got->string(), *c.folder);
}

// Each instance is named after its case, so a failure names the rule it broke.
INSTANTIATE_TEST_SUITE_P(All, ApplicationDataFolder, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NerSourceKind, VariantNames) {
  // name_of gives the enumerator's own spelling.
  EXPECT_EQ(ner::name_of(NerSourceKind::RisorseApplicazione), "RisorseApplicazione");
  EXPECT_EQ(ner::name_of(NerSourceKind::Ambiente), "Ambiente");
}

}  // namespace
