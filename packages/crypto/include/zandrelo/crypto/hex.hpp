// zandrelo/crypto/hex.hpp — the project's hex encoder and decoder.
//
// The decoder takes two digits to a byte, 0-9, a-f and A-F in any mix of
// case, and nothing else: no white space, no "0x", no separators. Its failure
// texts are fixed (they reach users inside signature errors):
//   odd length (checked first)  "Odd number of digits"
//   any other byte              "Invalid character 'g' at position 5"
// The byte is shown as the Latin-1 character of that value, quoted and
// escaped the way Rust's `char` Debug prints it: \0 \t \r \n \' \\ by
// backslash, U+0000-U+001F, U+007F-U+00A0 and U+00AD as \u{hex}, anything
// else as its UTF-8. The position is the zero-based byte index; with an odd
// length no position is reported.
//
//   hex_encode(bytes)            -> "00ff10"
//   hex_decode("00FF10")         -> {0x00, 0xff, 0x10}
//   hex_decode("0g").error().message()
//                                -> "Invalid character 'g' at position 1"
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::crypto {

struct HexError {
  enum class Kind : std::uint8_t {
    OddLength,         // the text has an odd number of bytes
    InvalidCharacter,  // `character` at `position` is not a hex digit
  };

  Kind kind = Kind::OddLength;
  unsigned char character = 0;  // InvalidCharacter only
  std::size_t position = 0;     // InvalidCharacter only

  // The fixed text described above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const HexError&, const HexError&) = default;
};

// Lower-case, two digits per byte.
[[nodiscard]] std::string hex_encode(std::span<const std::uint8_t> bytes);

[[nodiscard]] tl::expected<std::vector<std::uint8_t>, HexError> hex_decode(std::string_view text);

}  // namespace zandrelo::crypto
