// Version 4 UUIDs (RFC 4122 section 4.4) from the random source.
#include <array>
#include <cstdint>

#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/crypto/random.hpp"

namespace zandrelo::crypto {

tl::expected<std::string, InternalError> uuid_v4() {
  std::array<std::uint8_t, 16> b{};
  if (auto drawn = random_bytes(b); !drawn) return tl::unexpected(drawn.error());
  // Forces the top nibble of byte 6 to 4 and keeps the low nibble: a drawn 0xab becomes 0x4b.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
  // Forces the top two bits of byte 8 to 10: 0xff becomes 0xbf, 0x00 becomes 0x80.
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // variant 10xx
  const std::string digits = hex_encode(b);
  std::string out;
  out.reserve(36);
  // The 32 hex digits are split 8-4-4-4-12 with four hyphens, 36 characters in all, matching the
  // reserve.
  out.append(digits, 0, 8).append(1, '-');
  out.append(digits, 8, 4).append(1, '-');
  out.append(digits, 12, 4).append(1, '-');
  out.append(digits, 16, 4).append(1, '-');
  out.append(digits, 20, 12);
  return out;
}

}  // namespace zandrelo::crypto
