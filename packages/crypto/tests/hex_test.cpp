#include <string>

#include <gtest/gtest.h>

#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

using namespace std::string_view_literals;

TEST(HexEncode, LowerCaseTwoDigitsPerByte) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x0f, 0xa0, 0xff};
  // The leading zero is kept, so 0x0f becomes "0f" and each byte gives exactly two characters.
  EXPECT_EQ(hex_encode(bytes), "000fa0ff");
  // Empty input encodes to an empty string.
  EXPECT_EQ(hex_encode({}), "");
}

struct DecodeCase {
  std::string_view name;
  std::string_view text;
  std::vector<std::uint8_t> bytes;
};

class HexDecodes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(HexDecodes, ToBytes) {
  const auto decoded = hex_decode(GetParam().text);
  // The message is streamed only when the assertion fails, so error() is read only when there is
  // no value.
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message();
  EXPECT_EQ(*decoded, GetParam().bytes);
}

// In every_digit, 22 characters decode to 11 bytes, and "abcdef" and "ABCDEF" give the same three
// bytes.
const DecodeCase kDecodeCases[] = {
    {.name = "empty", .text = "", .bytes = {}},
    {.name = "lower", .text = "00ff7a", .bytes = {0x00, 0xff, 0x7a}},
    {.name = "upper", .text = "00FF7A", .bytes = {0x00, 0xff, 0x7a}},
    {.name = "mixed_within_a_byte", .text = "aBCd", .bytes = {0xab, 0xcd}},
    {.name = "every_digit", .text = "0123456789abcdefABCDEF", .bytes = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0xab, 0xcd, 0xef}},
};

INSTANTIATE_TEST_SUITE_P(Hex, HexDecodes, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  std::string_view name;
  std::string_view text;
  std::string_view message;
};

class HexRefuses : public ::testing::TestWithParam<FailureCase> {};

// Each refusal is checked through the full message text, not just the error kind.
TEST_P(HexRefuses, WithTheFixedText) {
  const auto decoded = hex_decode(GetParam().text);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_EQ(decoded.error().message(), GetParam().message);
}

// Length is checked before content, so "zzz" reports an odd length. Positions count from 0: in
// "00000g" the g is at 5. In "0011zq" only the first bad byte, z at 4, is named. The nul row needs
// the sv suffix so the literal keeps two bytes (NUL, then '0') instead of ending at the NUL. The
// split escapes such as "\x01" "0" stop the hex escape from taking the following digit.
const FailureCase kFailureCases[] = {
    {.name = "odd_length", .text = "abc", .message = "Odd number of digits"},
    {.name = "odd_length_wins_over_bad_character", .text = "zzz", .message = "Odd number of digits"},
    {.name = "g_as_sixth_character", .text = "00000g", .message = "Invalid character 'g' at position 5"},
    {.name = "first_digit_of_a_pair", .text = "00g0", .message = "Invalid character 'g' at position 2"},
    {.name = "first_bad_character_is_named", .text = "0011zq", .message = "Invalid character 'z' at position 4"},
    {.name = "prefix_0x", .text = "0x00", .message = "Invalid character 'x' at position 1"},
    {.name = "space", .text = "00 0", .message = "Invalid character ' ' at position 2"},
    {.name = "double_quote_unescaped", .text = "\"0", .message = "Invalid character '\"' at position 0"},
    {.name = "nul", .text = "\0000"sv, .message = "Invalid character '\\0' at position 0"},
    {.name = "tab", .text = "\t0", .message = "Invalid character '\\t' at position 0"},
    {.name = "carriage_return", .text = "0\r", .message = "Invalid character '\\r' at position 1"},
    {.name = "line_feed", .text = "0\n", .message = "Invalid character '\\n' at position 1"},
    {.name = "single_quote", .text = "'0", .message = "Invalid character '\\'' at position 0"},
    {.name = "backslash", .text = "\\0", .message = "Invalid character '\\\\' at position 0"},
    {.name = "control_0x01", .text = "\x01" "0", .message = "Invalid character '\\u{1}' at position 0"},
    {.name = "control_0x1f", .text = "\x1f" "0", .message = "Invalid character '\\u{1f}' at position 0"},
    {.name = "delete_0x7f", .text = "\x7f" "0", .message = "Invalid character '\\u{7f}' at position 0"},
    {.name = "c1_control_0x80", .text = "\x80" "0", .message = "Invalid character '\\u{80}' at position 0"},
    {.name = "no_break_space_0xa0", .text = "\xa0" "0", .message = "Invalid character '\\u{a0}' at position 0"},
    {.name = "soft_hyphen_0xad", .text = "\xad" "0", .message = "Invalid character '\\u{ad}' at position 0"},
    {.name = "latin1_0xa1_printable", .text = "\xa1" "0", .message = "Invalid character '\xc2\xa1' at position 0"},
    {.name = "latin1_0xff_printable", .text = "0\xff", .message = "Invalid character '\xc3\xbf' at position 1"},
    // A UTF-8 "é" is two bytes; the first is shown as the Latin-1 "Ã".
    {.name = "utf8_lead_byte_as_latin1", .text = "\xc3\xa9" "00", .message = "Invalid character '\xc3\x83' at position 0"},
};

// Instances are named after each row's name field.
INSTANTIATE_TEST_SUITE_P(Hex, HexRefuses, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HexError, CarriesByteAndPosition) {
  // The literal is split so the escape ends at 0xe9. The result is four bytes, an even length, so
  // the character check is reached.
  const auto decoded = hex_decode("00\xe9" "0");
  ASSERT_FALSE(decoded.has_value());
  // The error keeps the raw byte 0xe9 and its index. Rendering happens only in message().
  EXPECT_EQ(decoded.error(), (HexError{.kind = HexError::Kind::InvalidCharacter,
                                       .character = 0xe9,
                                       .position = 2}));
  // 0xe9 is a printable high byte, so it appears as its Latin-1 character encoded as two UTF-8
  // bytes.
  EXPECT_EQ(decoded.error().message(), "Invalid character '\xc3\xa9' at position 2");
}

}  // namespace
}  // namespace zandrelo::crypto
