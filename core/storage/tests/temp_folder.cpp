/*
 * Gives each test a folder of its own under the system temporary folder, made by the constructor
 * and removed with everything in it by the destructor. It also adds helpers that read and write
 * whole files in binary and read a file's permission bits.
 */
#include "temp_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zandrelo::storage::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zandrelo-storage-XXXXXX").native();
  // mkdtemp replaces the XXXXXX in place, so after success the pattern holds the created folder's
  // name. On failure the constructor throws, so no TempFolder exists without a folder.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  // Tests may leave read-only or oddly shaped entries; best effort.
  std::filesystem::remove_all(path_, ec);
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  // trunc stops a shorter write from leaving the old file's tail behind.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned mode_of(const std::filesystem::path& path) {
  struct stat st {};
  // A path that cannot be stat'ed gives 0. This matches a file with no permission bits, so a check
  // for 0600 or 0700 still fails on it.
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace zandrelo::storage::testing
