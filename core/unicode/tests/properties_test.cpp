/*
 * Checks the per-code-point property functions of unicode.hpp against tables of known answers.
 * Some functions are also checked against ICU directly for every code point from 0 to U+10FFFF.
 * The Properties table covers alphabetic, uppercase, category, alphanumeric and number answers.
 * The ScanProperties table covers default-ignorable and decimal digit values. The UTF-8 module's
 * own White_Space list is compared with ICU for every code point. The exhaustive loops use ASSERT,
 * so the first disagreement stops the loop and prints its code point in hex.
 */
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::unicode {
namespace {

using GC = GeneralCategory;

// Expected answers for one code point; the is_number answer is not stored but derived from
// category.
struct Case {
  std::string_view name;
  char32_t code_point;
  bool alphabetic;
  bool uppercase;
  GC category;
  bool alphanumeric;
};

class Properties : public ::testing::TestWithParam<Case> {};

TEST_P(Properties, OfOneCodePoint) {
  const auto& c = GetParam();
  EXPECT_EQ(is_alphabetic(c.code_point), c.alphabetic);
  EXPECT_EQ(is_uppercase(c.code_point), c.uppercase);
  EXPECT_EQ(general_category(c.code_point), c.category);
  EXPECT_EQ(is_alphanumeric(c.code_point), c.alphanumeric);
  EXPECT_EQ(is_number(c.code_point), c.category == GC::Nd || c.category == GC::Nl || c.category == GC::No);
}

// Rows are chosen where the properties part ways. U+0345 is a mark yet Alphabetic. U+216B is a
// letter number that is Alphabetic and Uppercase, and U+24B6 a symbol that is both. ½ and
// superscript two are numbers but not Alphabetic. 0x110000 and 0xFFFFFFFF check that out-of-range
// values land on Cn with every flag false.
const Case kCases[] = {
    {.name = "ascii_upper", .code_point = U'A', .alphabetic = true, .uppercase = true, .category = GC::Lu, .alphanumeric = true},
    {.name = "ascii_lower", .code_point = U'z', .alphabetic = true, .uppercase = false, .category = GC::Ll, .alphanumeric = true},
    {.name = "ascii_digit", .code_point = U'7', .alphabetic = false, .uppercase = false, .category = GC::Nd, .alphanumeric = true},
    {.name = "apostrophe", .code_point = U'\'', .alphabetic = false, .uppercase = false, .category = GC::Po, .alphanumeric = false},
    {.name = "hyphen_minus", .code_point = U'-', .alphabetic = false, .uppercase = false, .category = GC::Pd, .alphanumeric = false},
    {.name = "low_line", .code_point = U'_', .alphabetic = false, .uppercase = false, .category = GC::Pc, .alphanumeric = false},
    {.name = "blank", .code_point = U' ', .alphabetic = false, .uppercase = false, .category = GC::Zs, .alphanumeric = false},
    {.name = "line_feed", .code_point = U'\n', .alphabetic = false, .uppercase = false, .category = GC::Cc, .alphanumeric = false},
    {.name = "e_grave_capital", .code_point = 0xC8, .alphabetic = true, .uppercase = true, .category = GC::Lu, .alphanumeric = true},
    {.name = "sharp_s", .code_point = 0xDF, .alphabetic = true, .uppercase = false, .category = GC::Ll, .alphanumeric = true},
    {.name = "dz_title_case", .code_point = 0x1C5, .alphabetic = true, .uppercase = false, .category = GC::Lt, .alphanumeric = true},
    {.name = "combining_acute", .code_point = 0x301, .alphabetic = false, .uppercase = false, .category = GC::Mn, .alphanumeric = false},
    {.name = "ypogegrammeni", .code_point = 0x345, .alphabetic = true, .uppercase = false, .category = GC::Mn, .alphanumeric = true},
    {.name = "arabic_indic_three", .code_point = 0x663, .alphabetic = false, .uppercase = false, .category = GC::Nd, .alphanumeric = true},
    {.name = "roman_twelve", .code_point = 0x216B, .alphabetic = true, .uppercase = true, .category = GC::Nl, .alphanumeric = true},
    {.name = "one_half", .code_point = 0xBD, .alphabetic = false, .uppercase = false, .category = GC::No, .alphanumeric = true},
    {.name = "superscript_two", .code_point = 0xB2, .alphabetic = false, .uppercase = false, .category = GC::No, .alphanumeric = true},
    {.name = "circled_capital_a", .code_point = 0x24B6, .alphabetic = true, .uppercase = true, .category = GC::So, .alphanumeric = true},
    {.name = "right_single_quote", .code_point = 0x2019, .alphabetic = false, .uppercase = false, .category = GC::Pf, .alphanumeric = false},
    {.name = "en_dash", .code_point = 0x2013, .alphabetic = false, .uppercase = false, .category = GC::Pd, .alphanumeric = false},
    {.name = "no_break_space", .code_point = 0xA0, .alphabetic = false, .uppercase = false, .category = GC::Zs, .alphanumeric = false},
    {.name = "zero_width_joiner", .code_point = 0x200D, .alphabetic = false, .uppercase = false, .category = GC::Cf, .alphanumeric = false},
    {.name = "cjk_ideograph", .code_point = 0x4E2D, .alphabetic = true, .uppercase = false, .category = GC::Lo, .alphanumeric = true},
    {.name = "greek_capital_sigma", .code_point = 0x3A3, .alphabetic = true, .uppercase = true, .category = GC::Lu, .alphanumeric = true},
    {.name = "private_use", .code_point = 0xE000, .alphabetic = false, .uppercase = false, .category = GC::Co, .alphanumeric = false},
    {.name = "unassigned", .code_point = 0x0378, .alphabetic = false, .uppercase = false, .category = GC::Cn, .alphanumeric = false},
    {.name = "surrogate", .code_point = 0xD800, .alphabetic = false, .uppercase = false, .category = GC::Cs, .alphanumeric = false},
    {.name = "beyond_unicode", .code_point = 0x110000, .alphabetic = false, .uppercase = false, .category = GC::Cn, .alphanumeric = false},
    {.name = "max_char32", .code_point = 0xFFFFFFFF, .alphabetic = false, .uppercase = false, .category = GC::Cn, .alphanumeric = false},
};

// Each row's name becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unicode, Properties, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The UTF-8 module keeps its own White_Space list so that trimming needs no
// tables; it must agree with the property everywhere.
TEST(WhiteSpace, Utf8ListAgreesWithIcuForEveryCodePoint) {
  // Runs to U+10FFFF inclusive, surrogates included; char32_t is 32 bits, so stepping to 0x110000
  // ends the loop without wrapping.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(utf8::is_white_space(c), u_isUWhiteSpace(static_cast<UChar32>(c)) != 0) << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

// The ASCII shortcut of is_alphanumeric must say what the tables say.
TEST(Alphanumeric, AsciiShortcutAgreesWithTheProperties) {
  // Uses EXPECT rather than ASSERT, so every disagreeing ASCII value is reported in one run.
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(is_alphanumeric(c), is_alphabetic(c) || is_number(c)) << static_cast<int>(c);
  }
}

// digit is -1 where decimal_digit_value must report no decimal value.
struct InvisibleOrDigit {
  std::string_view name;
  char32_t code_point;
  bool default_ignorable;
  int digit;
};

class ScanProperties : public ::testing::TestWithParam<InvisibleOrDigit> {};

TEST_P(ScanProperties, OfOneCodePoint) {
  const auto& c = GetParam();
  EXPECT_EQ(is_default_ignorable(c.code_point), c.default_ignorable);
  EXPECT_EQ(decimal_digit_value(c.code_point), c.digit);
}

// Invisible controls, bidi marks, variation selectors and tags must be ignorable; U+0301 and
// U+00A0 must not. No and Nl numbers give -1 although they have numeric values, and so do
// surrogates and out-of-range values.
const InvisibleOrDigit kScanCases[] = {
    {"ascii_letter", U'a', false, -1},
    {"ascii_zero", U'0', false, 0},
    {"ascii_nine", U'9', false, 9},
    {"blank", U' ', false, -1},
    {"soft_hyphen", 0xAD, true, -1},
    {"combining_grapheme_joiner", 0x34F, true, -1},
    {"combining_acute_is_visible", 0x301, false, -1},
    {"zero_width_space", 0x200B, true, -1},
    {"left_to_right_mark", 0x200E, true, -1},
    {"right_to_left_mark", 0x200F, true, -1},
    {"left_to_right_embedding", 0x202A, true, -1},
    {"right_to_left_override", 0x202E, true, -1},
    {"no_break_space_is_visible", 0xA0, false, -1},
    {"word_joiner", 0x2060, true, -1},
    {"invisible_times", 0x2062, true, -1},
    {"invisible_separator", 0x2063, true, -1},
    {"invisible_plus", 0x2064, true, -1},
    {"left_to_right_isolate", 0x2066, true, -1},
    {"variation_selector_16", 0xFE0F, true, -1},
    {"byte_order_mark", 0xFEFF, true, -1},
    {"variation_selector_supplement", 0xE0100, true, -1},
    {"tag_latin_a", 0xE0041, true, -1},
    {"arabic_indic_three", 0x663, false, 3},
    {"extended_arabic_indic_seven", 0x6F7, false, 7},
    {"devanagari_five", 0x96B, false, 5},
    {"fullwidth_eight", 0xFF18, false, 8},
    {"mathematical_bold_zero", 0x1D7CE, false, 0},
    {"mathematical_monospace_nine", 0x1D7FF, false, 9},
    {"superscript_two_not_decimal", 0xB2, false, -1},
    {"circled_one_not_decimal", 0x2460, false, -1},
    {"roman_twelve_not_decimal", 0x216B, false, -1},
    {"one_half_not_decimal", 0xBD, false, -1},
    {"surrogate", 0xD800, false, -1},
    {"beyond_unicode", 0x110000, false, -1},
    {"max_char32", 0xFFFFFFFF, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Unicode, ScanProperties, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// is_default_ignorable hands its value through to_icu, so for every in-range code point it must
// equal ICU's own answer.
TEST(DefaultIgnorable, AgreesWithIcuForEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(is_default_ignorable(c), u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0)
        << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

// Decimal digits come in runs of ten from zero: each one's value is one more
// than its left neighbour's, and the whole category Nd has a value.
TEST(DecimalDigitValue, EveryNdDigitHasItsPlaceInARunOfTen) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const int value = decimal_digit_value(c);
    // A code point outside Nd must give -1, whatever numeric value ICU may know for it.
    if (general_category(c) != GC::Nd) {
      ASSERT_EQ(value, -1) << std::hex << "U+" << static_cast<std::uint32_t>(c);
      continue;
    }
    ASSERT_GE(value, 0) << std::hex << "U+" << static_cast<std::uint32_t>(c);
    ASSERT_LE(value, 9) << std::hex << "U+" << static_cast<std::uint32_t>(c);
    // For a digit above zero, the code point just before it must be the next lower digit: U+0663
    // gives 3, so U+0662 must give 2. c - 1 is taken only when value > 0, and U+0000 is not Nd, so
    // it never goes below zero.
    if (value > 0) {
      ASSERT_EQ(decimal_digit_value(c - 1), value - 1) << std::hex << "U+" << static_cast<std::uint32_t>(c);
    }
  }
}

}  // namespace
}  // namespace zandrelo::unicode
