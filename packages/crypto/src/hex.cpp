// Hex encoding and decoding, with the decoder's fixed failure texts.
#include "zandrelo/crypto/hex.hpp"

#include <array>
#include <charconv>
#include <optional>

namespace zandrelo::crypto {
namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

std::optional<std::uint8_t> digit_value(unsigned char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// The byte read as a Latin-1 code point, quoted as Rust's `char` Debug does
// (the format the texts were fixed in).
std::string quoted_character(unsigned char c) {
  std::string out = "'";
  if (c == '\0') {
    out += "\\0";
  } else if (c == '\t') {
    out += "\\t";
  } else if (c == '\r') {
    out += "\\r";
  } else if (c == '\n') {
    out += "\\n";
  } else if (c == '\'') {
    out += "\\'";
  } else if (c == '\\') {
    out += "\\\\";
  } else if (c < 0x20 || (c >= 0x7f && c <= 0xa0) || c == 0xad) {
    // Not printable: \u{..} in lower-case hex without leading zeros.
    std::array<char, 2> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), c, 16).ptr;
    out += "\\u{";
    out.append(hex.data(), end);
    out += "}";
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    // U+0080..U+00FF in UTF-8.
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
  out += "'";
  return out;
}

}  // namespace

std::string HexError::message() const {
  switch (kind) {
    case Kind::OddLength:
      return "Odd number of digits";
    case Kind::InvalidCharacter:
      return "Invalid character " + quoted_character(character) + " at position " +
             std::to_string(position);
  }
  return {};  // only a cast can produce another kind
}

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
  if (text.size() % 2 != 0) return tl::unexpected(HexError{.kind = HexError::Kind::OddLength});
  std::vector<std::uint8_t> out(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto value = digit_value(c);
    if (!value) {
      return tl::unexpected(
          HexError{.kind = HexError::Kind::InvalidCharacter, .character = c, .position = i});
    }
    out[i / 2] = static_cast<std::uint8_t>(i % 2 == 0 ? *value << 4 : out[i / 2] | *value);
  }
  return out;
}

}  // namespace zandrelo::crypto
