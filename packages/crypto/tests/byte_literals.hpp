// Byte strings written in tests: from hex digits or from text.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto::testing {

// Hex written in a test is trusted; a typo stops the test binary loudly.
inline std::vector<std::uint8_t> from_hex(std::string_view digits) {
  auto bytes = hex_decode(digits);
  if (!bytes) std::abort();
  return *bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> array_from_hex(std::string_view digits) {
  const auto bytes = from_hex(digits);
  if (bytes.size() != N) std::abort();
  std::array<std::uint8_t, N> out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

inline std::vector<std::uint8_t> from_text(std::string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace zandrelo::crypto::testing
