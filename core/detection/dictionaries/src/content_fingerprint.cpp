#include <cstdint>

#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/dictionaries/package.hpp"

namespace zandrelo::dictionaries {
namespace {

// The standard FNV-1a-64 constants: the signing tool uses the same ones
// through this function.
constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

}  // namespace

std::string content_fingerprint(std::string_view content) {
  std::uint64_t state = kFnvOffsetBasis;
  for (const char c : content) {
    state ^= static_cast<unsigned char>(c);
    state *= kFnvPrime;  // modulo 2^64 by unsigned wrap-around
  }
  // Big-endian bytes give the digits most significant first, zeros kept.
  std::uint8_t bytes[8];
  for (int i = 7; i >= 0; --i) {
    bytes[i] = static_cast<std::uint8_t>(state & 0xff);
    state >>= 8;
  }
  return crypto::hex_encode(bytes);
}

}  // namespace zandrelo::dictionaries
