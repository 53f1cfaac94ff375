// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zandrelo::ner::testing {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the trailing six X's in place, so the pattern must be a writable buffer
    // that ends in exactly "XXXXXX"; each call yields a new, uniquely named folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "zandrelo-ner-test-XXXXXX").string();
    // A failure is recorded without stopping the test; path_ then holds the pattern with its X's,
    // a folder that does not exist.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // Unpacked folders may have lost the owner's write bit.
    std::error_code ignored;
    // Each folder is given back rwx before the walk descends into it, because the iterator enters
    // a folder only on the next increment; a folder unpacked as 0000 could not be listed or
    // emptied otherwise. Errors are swallowed so the destructor never throws.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      // Links to folders are skipped: is_directory follows the link, so without the is_symlink
      // test a folder outside this one could have its mode changed.
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The unnamed stream is flushed and closed at the end of its statement, before chmod sets the
// mode, and chmod is not affected by the umask.
inline void write_text(const std::filesystem::path& path, const std::string& content, unsigned mode = 0644) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  ::chmod(path.c_str(), mode);
}

// A file that cannot be opened reads as an empty string.
inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zandrelo::ner::testing
