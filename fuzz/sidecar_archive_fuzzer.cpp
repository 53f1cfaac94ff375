// The sidecar archive's unpacking on arbitrary bytes, into a fresh folder
// inside an otherwise empty one: nothing may crash, and nothing may ever be
// written outside the folder, whatever names and links the archive holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "unpack.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path sandbox = [] {
    std::string pattern = (fs::temp_directory_path() / "zandrelo-fuzz-unpack-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  const fs::path folder = sandbox / "ner";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directory(folder);
  auto unpacked = zandrelo::ner::unpack_tar_gz(std::span<const std::uint8_t>(data, size), folder);
  if (!unpacked) (void)unpacked.error();
  // The sandbox holds the folder and nothing else.
  for (const auto& entry : fs::directory_iterator(sandbox)) {
    if (entry.path().filename() != "ner") std::abort();
  }
  fs::remove_all(folder, ignored);
  return 0;
}
