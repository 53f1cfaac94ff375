// The unpacker never writes outside its folder, whatever the archive holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive_fixture.hpp"
#include "zandrelo/test_support/fake_sidecar.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "unpack.hpp"

namespace {

using namespace zandrelo::ner::testing;
using namespace zandrelo::test_support;
namespace fs = std::filesystem;

// Absent stands for any lstat failure, not only a missing path.
enum class Kind { File, Folder, Symlink, Absent };

struct Expect {
  // "../name" resolves to the temporary folder that holds the unpacked one, where an escaping
  // entry would land.
  std::string path;  // below the unpacked folder, or "../name" beside it
  Kind kind;
  // The bits compared are st_mode & 07777, so setuid, setgid and sticky bits count: 06755 does not
  // equal an expected 0755.
  unsigned mode = 0;  // checked when not 0 (File, Folder)
};

struct Case {
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
  std::string_view name = {};
  std::vector<ArchiveEntry> entries = {};
  std::vector<Expect> expect = {};
  // A failing case still checks its expectations afterwards, since entries unpacked before the
  // failure stay on disk; "Not a directory" and "File exists" are the system's own error texts.
  std::optional<std::string> error = {};  // the failure text, when the unpacking fails
};

const std::string kProgram(kNoNamesProgram);

// Worked modes from the table: 06755 becomes 0755, 0777 becomes 0755 (group and other write
// dropped), 0700 stays, 01644 becomes 0644, a folder 07777 becomes 0755, and a folder 0500 becomes
// 0700 so that "ro/f" can still be written into it. "a/../b" is skipped whole: neither "b" nor "a"
// is created.
const Case kCases[] = {
    {.name = "plain_layout",
     .entries = {folder("zandrelo-ner/"), file("zandrelo-ner/zandrelo-ner", kProgram, 0755),
                 file("zandrelo-ner/data/nomi.txt", "Mario\n")},
     .expect = {{"zandrelo-ner", Kind::Folder, 0755}, {"zandrelo-ner/zandrelo-ner", Kind::File, 0755},
                {"zandrelo-ner/data/nomi.txt", Kind::File, 0644}}},
    {.name = "leading_root_dropped",
     .entries = {file("/zandrelo-ner/zandrelo-ner", kProgram, 0755), file("//./a/./b", "x")},
     .expect = {{"zandrelo-ner/zandrelo-ner", Kind::File}, {"a/b", Kind::File}}},
    {.name = "parent_steps_skipped",
     .entries = {file("../evil", "x"), file("a/../../evil2", "x"), file("a/../b", "x"), file("ok", "x")},
     .expect = {{"../evil", Kind::Absent}, {"../evil2", Kind::Absent}, {"b", Kind::Absent}, {"a", Kind::Absent},
                {"ok", Kind::File}}},
    {.name = "setuid_setgid_sticky_and_foreign_write_cleared",
     .entries = {file("suid", kProgram, 06755), file("open", "x", 0777), file("private", "x", 0700),
                 file("sticky", "x", 01644), folder("f", 07777)},
     .expect = {{"suid", Kind::File, 0755}, {"open", Kind::File, 0755}, {"private", Kind::File, 0700},
                {"sticky", Kind::File, 0644}, {"f", Kind::Folder, 0755}}},
    {.name = "read_only_folder_still_filled",
     .entries = {folder("ro", 0500), file("ro/f", "x")},
     .expect = {{"ro", Kind::Folder, 0700}, {"ro/f", Kind::File}}},
    {.name = "absolute_link_skipped",
     .entries = {soft_link("etc", "/etc"), soft_link("abs", "/tmp/x")},
     .expect = {{"etc", Kind::Absent}, {"abs", Kind::Absent}}},
    {.name = "link_climbing_out_skipped",
     .entries = {folder("a"), soft_link("a/out", "../../x"), soft_link("up", ".."), soft_link("a/ok", "../b"),
                 soft_link("a/here", "."), soft_link("a/down", "c/d")},
     .expect = {{"a/out", Kind::Absent}, {"up", Kind::Absent}, {"a/ok", Kind::Symlink}, {"a/here", Kind::Symlink},
                {"a/down", Kind::Symlink}}},
    // "a/.." is inside by its letters, but "a" may itself be a link.
    {.name = "link_climbing_after_descending_skipped",
     .entries = {soft_link("a", "."), soft_link("esc", "a/.."), soft_link("esc2", "a/../x")},
     .expect = {{"a", Kind::Symlink}, {"esc", Kind::Absent}, {"esc2", Kind::Absent}}},
    {.name = "file_replaces_a_link_without_following_it",
     .entries = {soft_link("x", "y"), file("x", "contenuto")},
     .expect = {{"x", Kind::File}, {"y", Kind::Absent}}},
    {.name = "hard_links",
     .entries = {file("real", "x"), hard_link("same", "real"), hard_link("outside", "/etc/passwd"),
                 hard_link("up", "../real"), soft_link("l", "real"), hard_link("to_link", "l")},
     .expect = {{"same", Kind::File}, {"outside", Kind::Absent}, {"up", Kind::Absent}, {"to_link", Kind::Absent}}},
    {.name = "devices_and_fifos_skipped",
     .entries = {ArchiveEntry{"fifo", ArchiveEntry::Type::Fifo, {}, 0644, {}},
                 ArchiveEntry{"null", ArchiveEntry::Type::CharDevice, {}, 0666, {}}, file("ok", "x")},
     .expect = {{"fifo", Kind::Absent}, {"null", Kind::Absent}, {"ok", Kind::File}}},
    {.name = "entry_below_a_link_fails",
     .entries = {folder("sub"), soft_link("l", "sub"), file("l/f", "x")},
     .expect = {{"sub/f", Kind::Absent}, {"l", Kind::Symlink}},
     .error = "Not a directory"},
    {.name = "file_does_not_replace_a_folder",
     .entries = {folder("d"), file("d/keep", "x"), file("d", "x")},
     .expect = {{"d", Kind::Folder}, {"d/keep", Kind::File}},
     .error = "File exists"},
};

Kind kind_at(const fs::path& path, unsigned& mode) {
  struct stat st;
  // lstat does not follow links, so a link is reported as Symlink whatever it points to, and a
  // dangling one is not Absent; mode is left untouched when the path is absent.
  if (::lstat(path.c_str(), &st) != 0) return Kind::Absent;
  mode = st.st_mode & 07777;
  if (S_ISLNK(st.st_mode)) return Kind::Symlink;
  if (S_ISDIR(st.st_mode)) return Kind::Folder;
  return Kind::File;
}

class Unpack : public ::testing::TestWithParam<Case> {};

TEST_P(Unpack, StaysInsideItsFolder) {
  const Case& c = GetParam();
  TempFolder temp;
  // Unpacking goes into a child folder so that anything written through ".." appears in
  // temp.path() and is caught by the count at the end.
  const fs::path into = temp.path() / "x";
  fs::create_directory(into);
  const auto bytes = make_archive(c.entries);
  // make_archive builds the compressed tar bytes from the case's entries.
  const auto done = zandrelo::ner::unpack_tar_gz(bytes, into);
  if (c.error) {
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error(), *c.error);
  } else {
    // On failure the unpacker's error text is printed with the assertion.
    ASSERT_TRUE(done) << done.error();
  }
  for (const Expect& e : c.expect) {
    SCOPED_TRACE(e.path);
    unsigned mode = 0;
    EXPECT_EQ(kind_at(into / e.path, mode), e.kind);
    if (e.mode != 0) {
      EXPECT_EQ(mode, e.mode) << std::oct << mode;
    }
  }
  // Nothing beside the folder but the folder itself.
  std::size_t beside = 0;
  // Exactly one entry, the "x" folder, means no entry escaped, including escapes under names the
  // Absent expectations do not list.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(temp.path())) ++beside;
  EXPECT_EQ(beside, 1u);
}

// Each case's name becomes its test name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, Unpack, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Unpack, KeepsContentAndReplacesAnEarlierFile) {
  TempFolder temp;
  // The second "a" replaces the first one's content, and the 200000-byte "b" checks that a large
  // body comes out whole.
  const auto bytes = make_archive({file("a", "prima"), file("a", "dopo"), file("b", std::string(200000, 'z'))});
  ASSERT_TRUE(zandrelo::ner::unpack_tar_gz(bytes, temp.path()));
  EXPECT_EQ(read_bytes(temp.path() / "a"), "dopo");
  EXPECT_EQ(read_bytes(temp.path() / "b"), std::string(200000, 'z'));
}

TEST(Unpack, RefusesWhatIsNotGzipTar) {
  TempFolder temp;
  // The false argument builds a tar that is not gzip-compressed; the unpacker refuses it with its
  // own Italian text.
  const auto bare = make_archive({file("a", "x")}, false);
  auto done = zandrelo::ner::unpack_tar_gz(bare, temp.path());
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "l'archivio non è compresso con gzip");

  // Bytes that are neither gzip nor tar are refused with the archive library's message.
  const std::vector<std::uint8_t> garbage(1000, 0x42);
  done = zandrelo::ner::unpack_tar_gz(garbage, temp.path());
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "Unrecognized archive format");

  auto truncated = make_archive({file("a", std::string(100000, 'q'))});
  // Halving the compressed bytes cuts the gzip stream, which is reported as truncated rather than
  // as a bad format.
  truncated.resize(truncated.size() / 2);
  done = zandrelo::ner::unpack_tar_gz(truncated, temp.path());
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "truncated gzip input");
}

TEST(Unpack, FolderThatIsALinkIsRefused) {
  TempFolder temp;
  fs::create_directory(temp.path() / "real");
  // The target is a link to a real folder; refusing it keeps the unpacker from writing through the
  // link, and the check below confirms "real" stays empty.
  fs::create_directory_symlink(temp.path() / "real", temp.path() / "link");
  const auto done = zandrelo::ner::unpack_tar_gz(make_archive({file("a", "x")}), temp.path() / "link");
  ASSERT_FALSE(done);
  EXPECT_EQ(done.error(), "Not a directory");
  EXPECT_FALSE(fs::exists(temp.path() / "real" / "a"));
}

}  // namespace
