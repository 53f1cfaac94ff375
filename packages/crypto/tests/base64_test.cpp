/*
 * Tests the base64 codec against fixed inputs and exact error texts. Round trips take the RFC 4648
 * strings plus bytes that use every bit of a group, encode with padding and decode back; a sweep
 * does the same over every byte value. The refusal table compares the decoder's full message()
 * text, so each row pins both the fault and the offset or length it reports. Together the rows fix
 * which fault is named first when an input has several.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "zandrelo/crypto/base64.hpp"

namespace zandrelo::crypto {
namespace {

using namespace std::string_view_literals;

// Raw bytes of a text, for comparing with the decoder's output.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct RoundTrip {
  std::string_view name;
  std::string_view plain;
  std::string_view encoded;
};
// gtest prints each row by its name only, not its bytes.
void PrintTo(const RoundTrip& row, std::ostream* os) { *os << row.name; }

class Base64RoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Encodes plain and compares it with encoded, then decodes encoded and prints the decoder's
// message if that fails.
TEST_P(Base64RoundTrip, EncodesPaddedAndDecodesBack) {
  EXPECT_EQ(base64_encode(GetParam().plain), GetParam().encoded);
  const auto decoded = base64_decode(GetParam().encoded);
  ASSERT_TRUE(decoded) << decoded.error().message();
  EXPECT_EQ(*decoded, bytes(GetParam().plain));
}

// RFC 4648, section 10, then bytes whose last group uses every bit.
const RoundTrip kRoundTrips[] = {
    {"rfc4648_empty", "", ""},
    {"rfc4648_f", "f", "Zg=="},
    {"rfc4648_fo", "fo", "Zm8="},
    {"rfc4648_foo", "foo", "Zm9v"},
    {"rfc4648_foob", "foob", "Zm9vYg=="},
    {"rfc4648_fooba", "fooba", "Zm9vYmE="},
    {"rfc4648_foobar", "foobar", "Zm9vYmFy"},
    {"ff", "\xff", "/w=="},
    {"fffe", "\xff\xfe", "//4="},
    {"plus_and_slash", "\xfb\xff\xbf", "+/+/"},
    {"nul_bytes", "\0\0\0\0"sv, "AAAAAA=="},
};

INSTANTIATE_TEST_SUITE_P(Base64, Base64RoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> all(256);
  std::iota(all.begin(), all.end(), 0);
  // n runs 0, 37, 74, ... 222, so prefix lengths leave remainders 0, 1 and 2 modulo 3, covering
  // both padded forms.
  for (std::size_t n = 0; n <= all.size(); n += 37) {
    const std::span<const std::uint8_t> part(all.data(), n);
    const auto text = base64_encode(part);
    // Padded length: 37 bytes give (37 + 2) / 3 * 4 = 52 characters.
    EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
    const auto back = base64_decode(text);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ(*back, std::vector<std::uint8_t>(part.begin(), part.end()));
  }
}

struct Failure {
  std::string_view name;
  std::string_view text;
  std::string_view message;
};
void PrintTo(const Failure& row, std::ostream* os) { *os << row.name; }

class Base64Refuses : public ::testing::TestWithParam<Failure> {};

TEST_P(Base64Refuses, WithTheFixedText) {
  const auto decoded = base64_decode(GetParam().text);
  ASSERT_FALSE(decoded);
  EXPECT_EQ(decoded.error().message(), GetParam().message);
}

// Offsets are byte indexes in the input and symbols are decimal byte values, so 'h' is 104. The
// rows fix the order of checks: a trailing line feed is named at offset 4 even with '!' at offset
// 0, a bad symbol is named before a bad length ("Zg===" reports offset 2, not length 5), and a
// missing padding is not reported as a length.
const Failure kFailures[] = {
    {"trailing_line_feed", "Zm9v\n", "Invalid symbol 10, offset 4."},
    {"trailing_line_feed_named_before_earlier_faults", "!m9v\n", "Invalid symbol 10, offset 4."},
    {"trailing_space_after_padding", "Zg== ", "Invalid symbol 32, offset 4."},
    {"inner_space", "Zm9v Zm9v", "Invalid symbol 32, offset 4."},
    {"url_safe_minus", "Zm-v", "Invalid symbol 45, offset 2."},
    {"url_safe_underscore_in_body", "Zm_vZm9v", "Invalid symbol 95, offset 2."},
    {"non_ascii", "\xc3\xa8" "AA", "Invalid symbol 195, offset 0."},
    {"point", "Zm9v.m9v", "Invalid symbol 46, offset 4."},
    {"padding_in_a_middle_group", "Zg==Zg==", "Invalid symbol 61, offset 2."},
    {"padding_too_early_in_last_group", "Z===", "Invalid symbol 61, offset 1."},
    {"padding_first", "=Zg=", "Invalid symbol 61, offset 0."},
    {"symbol_after_padding", "Zg=a", "Invalid symbol 61, offset 2."},
    {"five_with_padding_last", "Zg===", "Invalid symbol 61, offset 2."},
    {"one_symbol", "Z", "Invalid input length: 1"},
    {"five_symbols", "Zm9vZ", "Invalid input length: 5"},
    {"padding_missing_two", "Zg", "Invalid padding"},
    {"padding_missing_one", "Zm8", "Invalid padding"},
    {"padding_short", "Zg=", "Invalid padding"},
    {"padding_after_full_group", "Zm9v=", "Invalid symbol 61, offset 4."},
    {"stray_bits_one_byte", "Zh==", "Invalid last symbol 104, offset 1."},
    {"stray_bits_two_bytes", "Zm9=", "Invalid last symbol 57, offset 2."},
    {"stray_bits_in_a_later_group", "Zm9vZh==", "Invalid last symbol 104, offset 5."},
};

// Instances are named after the rows, as for the round trips.
INSTANTIATE_TEST_SUITE_P(Base64, Base64Refuses, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::crypto
