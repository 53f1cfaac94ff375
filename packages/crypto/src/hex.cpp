// Hex encoding and decoding (the decoder's failure texts are in errors.cpp).
#include "zandrelo/crypto/hex.hpp"

#include <optional>

namespace zandrelo::crypto {
namespace {

// Lower-case only, so hex_encode's output is always lower-case; indexed by one nibble, 0 to 15.
constexpr std::string_view kDigits = "0123456789abcdef";

// Value of a single hex digit in either case; any other byte, including non-ASCII ones, gives
// nullopt so hex_decode can report it.
std::optional<std::uint8_t> digit_value(unsigned char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

// Two digits per byte, high nibble first: 0xa5 becomes "a5". Empty input gives an empty string.
std::string hex_encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}

tl::expected<std::vector<std::uint8_t>, HexError> hex_decode(std::string_view text) {
  // Length is checked before any character, so "zzz" reports OddLength rather than the 'z'.
  if (text.size() % 2 != 0) return tl::unexpected(HexError{.kind = HexError::Kind::OddLength});
  std::vector<std::uint8_t> out(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto value = digit_value(c);
    // The position reported is the index in the text, not in the output.
    if (!value) {
      return tl::unexpected(
          HexError{.kind = HexError::Kind::InvalidCharacter, .character = c, .position = i});
    }
    // An even index stores the high nibble and an odd index ORs in the low one: for "a5", i=0
    // writes 0xa0 and i=1 makes it 0xa5.
    out[i / 2] = static_cast<std::uint8_t>(i % 2 == 0 ? *value << 4 : out[i / 2] | *value);
  }
  return out;
}

}  // namespace zandrelo::crypto
