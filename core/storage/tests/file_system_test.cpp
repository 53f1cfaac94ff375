// The real file system's guarantees, checked with structural faults (a folder
// where a file should be, a file as a path component): CI runs as root, so
// permission tricks would prove nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/storage/file_system.hpp"

namespace zandrelo::storage {
namespace {

using test_support::TempFolder;

// Every test goes through the process-wide real file system.
FileSystem& fs() { return system_file_system(); }

// exists answers false only when nothing can be at the path: not found, or a file used as a
// folder. Any other error is a failure carrying its cause.
TEST(FileSystem, OnlyNotFoundIsAbsence) {
  TempFolder dir;
  test_support::write_bytes(dir / "file", "x");
  EXPECT_EQ(fs().exists(dir / "file"), true);
  EXPECT_EQ(fs().exists(dir.path()), true);
  EXPECT_EQ(fs().exists(dir / "missing"), false);
  EXPECT_EQ(fs().exists(dir / "file" / "below"), false) << "ENOTDIR: nothing can be there";
  // A symbolic link loop exists as an entry but cannot be looked at.
  ASSERT_EQ(::symlink("loop", (dir / "loop").c_str()), 0);
  // The link "loop" points to itself, so the lookup fails with a loop error instead of reporting
  // absence.
  const auto looped = fs().exists(dir / "loop");
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().cause, "troppi collegamenti simbolici nel percorso");
}

TEST(FileSystem, ReadsOnlyRegularFiles) {
  TempFolder dir;
  // 20004 bytes, so the whole of a longer file must come back, tail included.
  test_support::write_bytes(dir / "file", std::string(20000, 'a') + "fine");
  EXPECT_EQ(fs().read_file(dir / "file"), std::string(20000, 'a') + "fine");

  const auto folder = fs().read_file(dir.path());
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().cause, "è una cartella");

  // Any non-regular file is refused by type, not only folders.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const auto fifo = fs().read_file(dir / "fifo");  // must not block
  ASSERT_FALSE(fifo);
  EXPECT_EQ(fifo.error().cause, "non è un file regolare");

  const auto missing = fs().read_file(dir / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().cause, "file o cartella inesistente");
}

TEST(FileSystem, CreatesPrivateFoldersAndNamesWhatIsInTheWay) {
  TempFolder dir;
  // Each new level gets mode 0700. Existing levels, a trailing slash and the empty path all
  // succeed without change.
  ASSERT_TRUE(fs().create_directories(dir / "a/b/c"));
  EXPECT_EQ(test_support::mode_of(dir / "a"), 0700u);
  EXPECT_EQ(test_support::mode_of(dir / "a/b/c"), 0700u);
  EXPECT_TRUE(fs().create_directories(dir / "a/b/c")) << "an existing folder is fine";
  EXPECT_TRUE(fs().create_directories(dir / "a/b/"));
  EXPECT_TRUE(fs().create_directories({})) << "the current folder";

  test_support::write_bytes(dir / "file", "x");
  // A file in the way gives an error both as the target and as a path component, and its content
  // is not altered.
  const auto onto = fs().create_directories(dir / "file");
  ASSERT_FALSE(onto);
  EXPECT_EQ(onto.error().cause, "il file esiste già");
  const auto through = fs().create_directories(dir / "file/sub");
  ASSERT_FALSE(through);
  EXPECT_EQ(through.error().cause, "un elemento del percorso non è una cartella");
  EXPECT_EQ(test_support::read_bytes(dir / "file"), "x");
}

TEST(FileSystem, WritesPrivateFilesWithoutFollowingLinks) {
  TempFolder dir;
  test_support::write_bytes(dir / "old", "vecchio contenuto lungo");
  ::chmod((dir / "old").c_str(), 0644);
  // The old content was longer and mode 0644, so this shows write_file truncates and resets the
  // mode to 0600.
  ASSERT_TRUE(fs().write_file(dir / "old", "nuovo"));
  EXPECT_EQ(test_support::read_bytes(dir / "old"), "nuovo");
  EXPECT_EQ(test_support::mode_of(dir / "old"), 0600u);

  test_support::write_bytes(dir / "elsewhere", "intatto");
  ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "link").c_str()), 0);
  // A link as the last component is refused rather than followed, so its target keeps its bytes.
  const auto linked = fs().write_file(dir / "link", "x");
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().cause, "troppi collegamenti simbolici nel percorso");
  EXPECT_EQ(test_support::read_bytes(dir / "elsewhere"), "intatto");
}

TEST(FileSystem, NewFileMustNotExist) {
  TempFolder dir;
  // write_new_file creates exclusively: a second call fails and the first content stays.
  ASSERT_TRUE(fs().write_new_file(dir / "key", "k1"));
  EXPECT_EQ(test_support::mode_of(dir / "key"), 0600u);
  const auto again = fs().write_new_file(dir / "key", "k2");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().cause, "il file esiste già");
  EXPECT_EQ(test_support::read_bytes(dir / "key"), "k1");
}

TEST(FileSystem, RenameRemoveAndFolderFlush) {
  TempFolder dir;
  test_support::write_bytes(dir / "a", "A");
  ASSERT_TRUE(fs().rename(dir / "a", dir / "b"));
  EXPECT_EQ(test_support::read_bytes(dir / "b"), "A");
  // full/x makes full a folder, so renaming a file onto it fails with "è una cartella".
  ASSERT_TRUE(fs().create_directories(dir / "full/x"));
  const auto over_folder = fs().rename(dir / "b", dir / "full");
  ASSERT_FALSE(over_folder);
  EXPECT_EQ(over_folder.error().cause, "è una cartella");
  ASSERT_TRUE(fs().remove(dir / "b"));
  // A second removal reports not-found rather than success.
  EXPECT_EQ(fs().remove(dir / "b"), tl::unexpected(FileFailure{"file o cartella inesistente"}));
  EXPECT_TRUE(fs().sync_directory(dir.path()));
  // The empty path stands for the current folder, as in create_directories.
  EXPECT_TRUE(fs().sync_directory({}));
  EXPECT_EQ(fs().sync_directory(dir / "missing"), tl::unexpected(FileFailure{"file o cartella inesistente"}));
}

TEST(FileSystem, PathWithNulIsRefusedNotCut) {
  TempFolder dir;
  test_support::write_bytes(dir / "a", "A");
  // Appends a NUL and "b" to the path of a. A C call given this path would stop at the NUL and
  // reach a, so the whole path must be refused.
  const std::filesystem::path cut = (dir / "a").native() + std::string("\0b", 2);
  EXPECT_EQ(fs().exists(cut), tl::unexpected(FileFailure{"argomento non valido"}));
  EXPECT_EQ(fs().write_file(cut, "x"), tl::unexpected(FileFailure{"argomento non valido"}));
  EXPECT_EQ(test_support::read_bytes(dir / "a"), "A");
}

// rename_new returns true when it placed the file and false when the target already exists,
// keeping both files. It gives a failure only for other errors, such as a missing source.
TEST(FileSystem, RenameNewNeverReplaces) {
  TempFolder dir;
  test_support::write_bytes(dir / "nuovo", "N");
  EXPECT_EQ(fs().rename_new(dir / "nuovo", dir / "posto"), true);
  EXPECT_EQ(test_support::read_bytes(dir / "posto"), "N");
  EXPECT_FALSE(std::filesystem::exists(dir / "nuovo"));

  test_support::write_bytes(dir / "altro", "A");
  EXPECT_EQ(fs().rename_new(dir / "altro", dir / "posto"), false);
  EXPECT_EQ(test_support::read_bytes(dir / "posto"), "N") << "the first one stays";
  EXPECT_EQ(test_support::read_bytes(dir / "altro"), "A") << "the loser is left where it was";

  const auto missing = fs().rename_new(dir / "assente", dir / "altrove");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().cause, "file o cartella inesistente");
}

}  // namespace
}  // namespace zandrelo::storage
