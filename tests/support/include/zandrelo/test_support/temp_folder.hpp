// zandrelo/test_support/temp_folder.hpp — a fresh folder for one test and
// whole-file helpers for setting up and checking fixtures.
//
//   TempFolder dir;
//   const auto file = dir.write("a.txt", "Mario");
//   EXPECT_EQ(read_bytes(file), "Mario");
//
// The folder is made under the system's temporary folder when the object is
// built and removed with everything in it when the object goes, even where
// a test took away a folder's write bit.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zandrelo::test_support {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Writes `bytes` to the file `name` in the folder and gives its path.
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole content; empty when the file cannot be read.
std::string read_bytes(const std::filesystem::path& path);
// Replaces the file's content (the folder must exist).
void write_bytes(const std::filesystem::path& path, std::string_view bytes);
// Makes the missing folders, writes the file and sets its permission bits.
void write_file(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);
// The permission bits (mode & 0777); 0 when the path does not exist.
unsigned mode_of(const std::filesystem::path& path);

}  // namespace zandrelo::test_support
