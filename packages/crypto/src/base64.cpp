// Base64 with the standard alphabet; the checks run in the order the header
// lists, because callers show the first fault found and tests pin it.
#include "zandrelo/crypto/base64.hpp"

#include <array>

namespace zandrelo::crypto {

namespace {

// The position of a character in this string is its 6-bit value; make_table inverts that mapping
// for decoding.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Every byte outside the alphabet, '=' included, maps to this, so a pad in any group but the last
// fails as an invalid symbol.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr char kPad = '=';

constexpr std::array<std::uint8_t, 256> make_table() {
  std::array<std::uint8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr auto kTable = make_table();

tl::unexpected<Base64Error> invalid_symbol(std::size_t offset, unsigned char symbol) {
  return tl::unexpected(Base64Error{Base64Error::Kind::InvalidSymbol, symbol, offset, 0});
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Four characters per started group of three bytes: 4 bytes reserve (4+2)/3*4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(kAlphabet[(n >> 6) & 63]);
    out.push_back(kAlphabet[n & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  // One leftover byte gives two symbols and "==", two give three symbols and "="; the bits below
  // the data are zero.
  if (rest != 0) {
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
    out.push_back(kAlphabet[(n >> 18) & 63]);
    out.push_back(kAlphabet[(n >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : kPad);
    out.push_back(kPad);
  }
  return out;
}

tl::expected<std::vector<std::uint8_t>, Base64Error> base64_decode(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const std::size_t rem = text.size() % 4;

  // 1. A stray last byte (a line break, usually) is named before anything else.
  if (rem == 1) {
    const unsigned char last = byte(text.size() - 1);
    if (last != kPad && kTable[last] == kInvalid) return invalid_symbol(text.size() - 1, last);
  }

  // 2. Every group before the last one is plain symbols.
  std::size_t body = text.size() - rem;
  // With no remainder, the last full group is the one that may carry padding, so it leaves the
  // body: "QUJD" gives body 0, while "QUJDRA" gives body 4 and last group "RA".
  if (rem == 0 && body >= 4) body -= 4;
  for (std::size_t i = 0; i < body; ++i)
    if (kTable[byte(i)] == kInvalid) return invalid_symbol(i, byte(i));

  // 3. The last group: symbols, then padding from its third position on.
  std::array<std::uint8_t, 4> morsels{};
  std::size_t symbols = 0;
  std::size_t pads = 0;
  std::size_t first_pad = 0;
  unsigned char last_symbol = 0;
  for (std::size_t i = body; i < text.size(); ++i) {
    const unsigned char b = byte(i);
    if (b == kPad) {
      // Padding may fill only the third and fourth positions, so "Q===" fails at its first '='.
      if (i - body < 2) return invalid_symbol(i, b);
      if (pads == 0) first_pad = i;
      ++pads;
      continue;
    }
    // A symbol after padding is reported at the first '=', not at the symbol.
    if (pads > 0) return invalid_symbol(first_pad, kPad);
    if (kTable[b] == kInvalid) return invalid_symbol(i, b);
    morsels[symbols++] = kTable[b];
    last_symbol = b;
  }

  // 4. and 5.
  if (!text.empty() && symbols < 2)
    return tl::unexpected(Base64Error{Base64Error::Kind::InvalidLength, 0, 0, body + symbols});
  // Symbols plus pads must fill the group: "QUI" has three and no pad, so it fails here.
  if ((symbols + pads) % 4 != 0) return tl::unexpected(Base64Error{Base64Error::Kind::InvalidPadding, 0, 0, 0});

  // 6. Bits of the last symbol that no whole byte takes must be zero.
  const std::size_t tail_bytes = symbols * 6 / 8;
  // Packs up to four 6-bit values into the top 24 bits; unused morsels stay zero.
  const std::uint32_t tail = (std::uint32_t{morsels[0]} << 26) | (std::uint32_t{morsels[1]} << 20) |
                             (std::uint32_t{morsels[2]} << 14) | (std::uint32_t{morsels[3]} << 8);
  // Masks the bits below the whole bytes: two symbols give one byte, so "QR==" fails because R
  // (17) sets bit 20, while "QQ==" decodes to 0x41. Empty text has a zero tail and decodes to
  // nothing.
  const std::uint32_t unused = tail_bytes == 0 ? ~std::uint32_t{0} : ~std::uint32_t{0} >> (tail_bytes * 8);
  if ((tail & unused) != 0)
    return tl::unexpected(Base64Error{Base64Error::Kind::InvalidLastSymbol, last_symbol, body + symbols - 1, 0});

  std::vector<std::uint8_t> out;
  out.reserve(body / 4 * 3 + tail_bytes);
  // Step 2 already checked these groups, so every lookup is a 6-bit value.
  for (std::size_t i = 0; i < body; i += 4) {
    const std::uint32_t n = (std::uint32_t{kTable[byte(i)]} << 18) | (std::uint32_t{kTable[byte(i + 1)]} << 12) |
                            (std::uint32_t{kTable[byte(i + 2)]} << 6) | kTable[byte(i + 3)];
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
  }
  // The last group's whole bytes come from the top of tail, most significant first.
  for (std::size_t k = 0; k < tail_bytes; ++k) out.push_back(static_cast<std::uint8_t>(tail >> (24 - 8 * k)));
  return out;
}

}  // namespace zandrelo::crypto
