#include <string>

#include "readers.hpp"

namespace zandrelo::extraction {

std::string describe_size(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  if (bytes != 0 && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " byte";
}

}  // namespace zandrelo::extraction
