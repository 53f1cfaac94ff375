// zandrelo/crypto/base64.hpp — the project's base64 codec.
//
// Standard alphabet (A-Z a-z 0-9 + /) with "=" padding, nothing else: no
// URL-safe symbols, no white space, no line breaks. Encoding always pads.
// Decoding is strict and names the first fault it meets:
//   a byte outside the alphabet, or "=" anywhere but the canonical padding
//       "Invalid symbol 10, offset 44."   (the byte's decimal value, zero-based)
//   a final group of a single symbol     "Invalid input length: 5"  (symbols)
//   a last symbol whose unused bits are not zero
//                                        "Invalid last symbol 82, offset 1."
//   padding missing or not canonical     "Invalid padding"
// These texts reach users inside storage errors, so they are fixed.
//
// Order of the checks, which decides what a text with several faults reports:
//   1. a text whose length is 1 more than a multiple of 4 and whose last byte
//      is neither a symbol nor "=" names that last byte (a stray line break
//      at the end is the usual case);
//   2. every group of four before the last, left to right: the first byte
//      that is not a symbol ("=" included);
//   3. the last group: "=" before its third position, or a symbol after "=",
//      names the (first) "=" — else the first byte that is not a symbol;
//   4. one lone symbol in the last group: invalid length;
//   5. symbols plus "=" not a multiple of 4: invalid padding;
//   6. unused bits in the last symbol.
//
//   base64_encode(bytes)                    -> "AAECAw=="
//   base64_decode("AAECAw==")               -> {0, 1, 2, 3}
//   base64_decode("AAECAw").error().message()  -> "Invalid padding"
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::crypto {

struct Base64Error {
  enum class Kind : std::uint8_t {
    InvalidSymbol,      // `symbol` at `offset` is not allowed there
    InvalidLength,      // `length` symbols: the last group holds only one
    InvalidLastSymbol,  // `symbol` at `offset` carries bits that no byte uses
    InvalidPadding,     // the padding is missing or not canonical
  };

  Kind kind = Kind::InvalidPadding;
  unsigned char symbol = 0;  // InvalidSymbol, InvalidLastSymbol
  std::size_t offset = 0;    // InvalidSymbol, InvalidLastSymbol
  std::size_t length = 0;    // InvalidLength

  // The fixed text described above.
  [[nodiscard]] std::string message() const;

  friend bool operator==(const Base64Error&, const Base64Error&) = default;
};

// 4 * ceil(n / 3) characters, padded with "=".
[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] inline std::string base64_encode(std::string_view bytes) {
  return base64_encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

[[nodiscard]] tl::expected<std::vector<std::uint8_t>, Base64Error> base64_decode(std::string_view text);

}  // namespace zandrelo::crypto
