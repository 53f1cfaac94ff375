// Writes that are on disk when they report done, a replacement that is all
// or nothing, and temporaries that never outlive a failure.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "zandrelo/files/writing.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::files {
namespace {

namespace fs = std::filesystem;
using test_support::read_bytes;
using test_support::TempFolder;
using test_support::write_bytes;

// Collects the entry names of one folder, sorted. A test can then compare the whole content of the
// folder with an exact list and notice any temporary left behind.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// lstat reads the mode of the path itself and does not follow a link. The mask 07777 keeps the
// permission, setuid, setgid and sticky bits and drops the file type bits. A failed lstat is
// recorded as a test failure without stopping the test.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Modes below are checked with the umask of the test run taken off.
mode_t less_umask(mode_t mode) {
  // umask can only be read by setting it, so it is set to 0 and the old mask is put straight back.
  // With a mask of 022, 0644 stays 0644 and 0666 becomes 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mode & ~mask;
}

TEST(ReplaceFile, WritesThenReadsBackAndLeavesNoTemporary) {
  TempFolder dir;
  // The content is long and ends in a distinct tail, so a write that stopped short would fail the
  // comparison.
  const std::string content = std::string(300000, 'x') + "fine";
  ASSERT_TRUE(replace_file(dir / "pacchetto.json", content, 0644));
  EXPECT_EQ(read_bytes(dir / "pacchetto.json"), content);
  EXPECT_EQ(mode_of(dir / "pacchetto.json"), less_umask(0644));

  // A second replacement goes over the existing file. The folder must then hold only the target,
  // which shows that neither write left its temporary behind.
  ASSERT_TRUE(replace_file(dir / "pacchetto.json", "secondo", 0644));
  EXPECT_EQ(read_bytes(dir / "pacchetto.json"), "secondo");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"pacchetto.json"});
}

TEST(ReplaceFile, AFailingRenameLeavesTheTargetUntouchedAndNoTemporary) {
  TempFolder dir;
  // A folder with something in it cannot be renamed over.
  fs::create_directory(dir / "posto");
  write_bytes(dir / "posto" / "dentro", "vecchio");
  // The replacement is aimed at a folder that has an entry in it. The test then requires that the
  // folder is the only entry beside it, so no temporary survives the failure, and that the
  // folder's content is unchanged.
  const auto replaced = replace_file(dir / "posto", "nuovo");
  ASSERT_FALSE(replaced.has_value());
  // `error` holds the errno value, and text() gives the display message pinned here.
  EXPECT_EQ(replaced.error().error, EISDIR);
  EXPECT_EQ(replaced.error().text(), "è una cartella");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"posto"});
  EXPECT_EQ(read_bytes(dir / "posto" / "dentro"), "vecchio");
}

TEST(ReplaceFile, ATargetInAMissingFolderMakesNothing) {
  TempFolder dir;
  const auto replaced = replace_file(dir / "assente" / "posto", "nuovo");
  ASSERT_FALSE(replaced.has_value());
  EXPECT_EQ(replaced.error().error, ENOENT);
  // Not even the missing folder may appear after the failure.
  EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(WriteNewFile, RefusesWhatIsThereAndALink) {
  TempFolder dir;
  write_bytes(dir / "c'era", "vecchio");
  const auto there = write_new_file(dir / "c'era", "nuovo");
  ASSERT_FALSE(there.has_value());
  EXPECT_EQ(there.error().error, EEXIST);
  EXPECT_EQ(read_bytes(dir / "c'era"), "vecchio") << "neither cut nor removed";

  // The link points at a name that does not exist. write_new_file must still treat the link as an
  // entry that is there, and refuse it with EEXIST.
  ASSERT_EQ(::symlink("altrove", (dir / "link").c_str()), 0);
  const auto through_link = write_new_file(dir / "link", "nuovo");
  ASSERT_FALSE(through_link.has_value());
  EXPECT_EQ(through_link.error().error, EEXIST) << "a link is something there, never followed";
  EXPECT_FALSE(fs::exists(dir / "altrove")) << "nothing made where the link points";

  ASSERT_TRUE(write_new_file(dir / "nuovo", "testo"));
  EXPECT_EQ(read_bytes(dir / "nuovo"), "testo");
  // A new file written this way gets 0600 with the test's umask taken off.
  EXPECT_EQ(mode_of(dir / "nuovo"), less_umask(0600));
}

TEST(WriteFile, APrivateFileIsNeverWrittenThroughALinkAndBecomes0600) {
  TempFolder dir;
  write_bytes(dir / "vecchio", "vecchio contenuto");
  ASSERT_EQ(::chmod((dir / "vecchio").c_str(), 0644), 0);
  // The file had 0644 before. After a Private write its mode is compared with exactly 0600, not
  // through less_umask.
  ASSERT_TRUE(write_file(dir / "vecchio", "nuovo", Destination::Private));
  EXPECT_EQ(read_bytes(dir / "vecchio"), "nuovo");
  EXPECT_EQ(mode_of(dir / "vecchio"), 0600u);

  write_bytes(dir / "bersaglio", "intatto");
  ASSERT_EQ(::symlink("bersaglio", (dir / "link").c_str()), 0);
  // A Private write through a link fails with ELOOP, and the file the link points at keeps its old
  // content.
  const auto through = write_file(dir / "link", "x", Destination::Private);
  ASSERT_FALSE(through.has_value());
  EXPECT_EQ(through.error().error, ELOOP);
  EXPECT_EQ(read_bytes(dir / "bersaglio"), "intatto");
}

TEST(WriteFile, AChosenPathFollowsItsLinkAndKeepsItsMode) {
  TempFolder dir;
  write_bytes(dir / "bersaglio", "vecchio contenuto");
  ASSERT_EQ(::chmod((dir / "bersaglio").c_str(), 0640), 0);
  ASSERT_EQ(::symlink("bersaglio", (dir / "link").c_str()), 0);
  // A Chosen write goes through the link to its target and keeps the target's 0640 mode. A new
  // Chosen file gets 0666 less the umask.
  ASSERT_TRUE(write_file(dir / "link", "nuovo", Destination::Chosen));
  EXPECT_EQ(read_bytes(dir / "bersaglio"), "nuovo");
  EXPECT_EQ(mode_of(dir / "bersaglio"), 0640u);

  ASSERT_TRUE(write_file(dir / "esportato.pdf", "%PDF", Destination::Chosen));
  EXPECT_EQ(mode_of(dir / "esportato.pdf"), less_umask(0666));
}

TEST(RenameNew, NeverReplaces) {
  TempFolder dir;
  write_bytes(dir / "primo", "1");
  write_bytes(dir / "secondo", "2");
  // rename_new answers true when it moved the file and false when the destination already exists,
  // and in that case it leaves the source where it was. A source that is missing is an error,
  // ENOENT.
  EXPECT_EQ(rename_new(dir / "primo", dir / "posto"), true);
  EXPECT_EQ(rename_new(dir / "secondo", dir / "posto"), false);
  EXPECT_EQ(read_bytes(dir / "posto"), "1");
  EXPECT_EQ(read_bytes(dir / "secondo"), "2") << "left where it was";
  const auto missing = rename_new(dir / "assente", dir / "altro");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().error, ENOENT);
}

TEST(FlushFolder, FlushesAFolderAndReportsAMissingOne) {
  TempFolder dir;
  EXPECT_TRUE(flush_folder(dir.path()));
  // An empty path is accepted and flushed as the current folder.
  EXPECT_TRUE(flush_folder(fs::path())) << "the current folder";
  const auto missing = flush_folder(dir / "assente");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().text(), "file o cartella inesistente");
}

// No writer cuts a path short at a NUL and writes somewhere else.
TEST(Writing, APathWithANulIsRefused) {
  TempFolder dir;
  // The two-byte std::string constructor keeps the NUL. A C-string literal would end the path at
  // "a".
  const fs::path bad = (dir / "a").string() + std::string("\0b", 2);
  const SystemError invalid{EINVAL};
  EXPECT_EQ(write_file(bad, "x", Destination::Private).error(), invalid);
  EXPECT_EQ(write_file(bad, "x", Destination::Chosen).error(), invalid);
  EXPECT_EQ(write_new_file(bad, "x").error(), invalid);
  EXPECT_EQ(replace_file(bad, "x").error(), invalid);
  // Qualified because std::filesystem::path arguments would also bring std::filesystem::rename in
  // by argument-dependent lookup.
  EXPECT_EQ(files::rename(dir / "a", bad).error(), invalid);
  EXPECT_EQ(rename_new(bad, dir / "b").error(), invalid);
  EXPECT_EQ(flush_folder(bad).error(), invalid);
  // The folder stays empty, so no writer created "a", the name the path would shrink to at the
  // NUL.
  EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(ReplaceFile, ATargetWithoutAParentIsRefused) {
  // Neither "/" nor an empty path has a file name to put a temporary beside, so both are refused
  // with EINVAL.
  EXPECT_EQ(replace_file("/", "x").error(), SystemError{EINVAL});
  EXPECT_EQ(replace_file("", "x").error(), SystemError{EINVAL});
}

// One row for temporary_place: an absent `place` means the target must be refused. Otherwise the
// row holds the exact folder text and temporary path text expected.
struct PlaceCase {
  std::string_view name;
  std::string_view target;
  std::optional<std::pair<std::string_view, std::string_view>> place;  // folder, temporary
};
// Lets gtest print a row by its name in failure messages instead of its bytes.
void PrintTo(const PlaceCase& row, std::ostream* os) { *os << row.name; }

class TemporaryPlaceOf : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TemporaryPlaceOf, LiesBesideTheTarget) {
  // The temporary is named after the target's file name plus "." plus the given part plus ".tmp",
  // in the target's folder. For example "dati/preferenze.enc" with "0f1e" gives the folder "dati"
  // and "dati/preferenze.enc.0f1e.tmp".
  const auto place = temporary_place(fs::path(GetParam().target), "0f1e");
  ASSERT_EQ(place.has_value(), GetParam().place.has_value());
  // Both sides are empty here, and that has already been checked as a match.
  if (!place) return;
  EXPECT_EQ(place->folder.native(), GetParam().place->first);
  EXPECT_EQ(place->temporary.native(), GetParam().place->second);
}

const PlaceCase kPlaces[] = {
    {"in_a_folder", "dati/preferenze.enc", {{"dati", "dati/preferenze.enc.0f1e.tmp"}}},
    {"absolute", "/x/preferenze.enc", {{"/x", "/x/preferenze.enc.0f1e.tmp"}}},
    {"in_the_root", "/preferenze.enc", {{"/", "/preferenze.enc.0f1e.tmp"}}},
    {"bare_name", "preferenze.enc", {{"", "preferenze.enc.0f1e.tmp"}}},
    {"trailing_slash", "a/b/", {{"a", "a/b.0f1e.tmp"}}},
    {"inner_point", "a/./b", {{"a", "a/b.0f1e.tmp"}}},
    {"leading_point", "./b", {{".", "./b.0f1e.tmp"}}},
    {"ends_in_dot_dot", "a/..", {{"a", "a/dati.0f1e.tmp"}}},
    {"empty", "", std::nullopt},
    {"bare_root", "/", std::nullopt},
};

// Each instance takes its row's name, for example
// Writing/TemporaryPlaceOf.LiesBesideTheTarget/bare_root.
INSTANTIATE_TEST_SUITE_P(Writing, TemporaryPlaceOf, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Writing, EachWriterDrawsItsOwnTemporaryName) {
  const auto a = unique_name_part();
  const auto b = unique_name_part();
  ASSERT_TRUE(a && b);
  // Each part is 16 lower-case hex characters, and two parts drawn one after the other differ.
  EXPECT_EQ(a->size(), 16u);
  EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(*a, *b);
}

}  // namespace
}  // namespace zandrelo::files
