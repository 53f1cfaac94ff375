// Only regular files are read, and nothing ever waits: a FIFO without a
// writer, a socket, a device and a folder are each refused at once.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "zandrelo/files/regular_file.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::files {
namespace {

namespace fs = std::filesystem;
using Kind = ReadFailure::Kind;

using test_support::TempFolder;
using test_support::write_bytes;

// The 200004 bytes take several 64 KiB reads, and an empty file reads as an empty string, not a
// failure.
TEST(RegularFile, ReadsTheWholeFile) {
  TempFolder dir;
  const std::string content = std::string(200000, 'a') + "fine";
  write_bytes(dir / "file", content);
  EXPECT_EQ(read_regular_file(dir / "file"), content);
  write_bytes(dir / "empty", "");
  EXPECT_EQ(read_regular_file(dir / "empty"), std::string());
}

TEST(RegularFile, FollowsALinkToARegularFile) {
  TempFolder dir;
  write_bytes(dir / "file", "testo");
  // The link target is relative and is resolved from the link's own folder.
  ASSERT_EQ(::symlink("file", (dir / "link").c_str()), 0);
  EXPECT_EQ(read_regular_file(dir / "link"), "testo");
}

// `name` both picks what make builds and becomes the test's name in the instantiation below.
struct Refusal {
  const char* name;
  Kind kind;
  const char* text;
};

class SpecialFile : public testing::TestWithParam<Refusal> {};

// Each is made in a fresh folder under the name "x".
fs::path make(const TempFolder& dir, const char* name) {
  const fs::path path = dir / "x";
  const std::string kind = name;
  if (kind == "fifo") {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else if (kind == "fifo_with_a_reader") {
    // Made the same as "fifo"; the test body opens the reader.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
  } else if (kind == "socket") {
    // Binding makes a socket file at the path that stays after the socket is closed; open on it
    // then fails with ENXIO, which stat turns into NotRegular.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(s);
  } else if (kind == "folder") {
    fs::create_directory(path);
  } else if (kind == "device") {
    // /dev/null is a character device: it opens without trouble and is refused only by fstat.
    return "/dev/null";
  } else if (kind == "missing") {
  }
  // For "missing" nothing is made, so open fails with ENOENT and the kind is System.
  return path;
}

TEST_P(SpecialFile, IsRefusedAtOnce) {
  const Refusal& r = GetParam();
  TempFolder dir;
  const fs::path path = make(dir, r.name);
  // A FIFO that someone holds open for reading still has no writer.
  int reader = -1;
  // O_NONBLOCK lets this reader's open return even though no writer exists.
  if (std::string(r.name) == "fifo_with_a_reader") reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  const auto got = read_regular_file(path);
  if (reader >= 0) ::close(reader);
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().kind, r.kind);
  // The text is checked too: NotRegular's fixed words, the folder's EISDIR words and the missing
  // file's ENOENT words.
  EXPECT_EQ(got.error().text(), r.text);
}

INSTANTIATE_TEST_SUITE_P(All, SpecialFile,
                         testing::Values(Refusal{"fifo", Kind::NotRegular, "non è un file regolare"},
                                         Refusal{"fifo_with_a_reader", Kind::NotRegular, "non è un file regolare"},
                                         Refusal{"socket", Kind::NotRegular, "non è un file regolare"},
                                         Refusal{"device", Kind::NotRegular, "non è un file regolare"},
                                         Refusal{"folder", Kind::Directory, "è una cartella"},
                                         Refusal{"missing", Kind::System, "file o cartella inesistente"}),
                         [](const testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST(RegularFile, RefusesMoreThanTheLimit) {
  TempFolder dir;
  write_bytes(dir / "file", std::string(1001, 'x'));
  const auto over = read_regular_file(dir / "file", 1000);
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().kind, Kind::TooLarge);
  // A limit equal to the size is allowed, since both checks refuse only sizes above it.
  EXPECT_EQ(read_regular_file(dir / "file", 1001), std::string(1001, 'x'));
}

TEST(RegularFile, RefusesAPathWithANul) {
  TempFolder dir;
  write_bytes(dir / "a", "x");
  // Built with length 2 so the NUL stays inside the path instead of ending the string.
  const auto got = read_regular_file(std::string((dir / "a").string()) + std::string("\0b", 2));
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().error, EINVAL);
}

// The opening step alone, as the data folder's lock uses it: a FIFO opened
// for writing has no reader, and is still refused at once.
TEST(RegularFile, OpensForWritingOnlyARegularFile) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // No reader holds the FIFO, so the non-blocking open for writing fails with ENXIO and stat marks
  // it NotRegular.
  const auto fifo = open_regular_file(dir / "fifo", O_WRONLY | O_CREAT, 0600);
  ASSERT_FALSE(fifo.has_value());
  EXPECT_EQ(fifo.error().kind, Kind::NotRegular);

  const auto made = open_regular_file(dir / "nuovo", O_RDWR | O_CREAT, 0600);
  ASSERT_TRUE(made.has_value());
  EXPECT_TRUE(*made);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "nuovo").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  // Mode 0600 less any umask leaves group and others without permission bits.
  EXPECT_EQ(info.st_mode & 0077, 0u);
}

}  // namespace
}  // namespace zandrelo::files
