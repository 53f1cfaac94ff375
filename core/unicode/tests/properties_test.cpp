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

INSTANTIATE_TEST_SUITE_P(Unicode, Properties, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The UTF-8 module keeps its own White_Space list so that trimming needs no
// tables; it must agree with the property everywhere.
TEST(WhiteSpace, Utf8ListAgreesWithIcuForEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(utf8::is_white_space(c), u_isUWhiteSpace(static_cast<UChar32>(c)) != 0) << std::hex << "U+" << static_cast<std::uint32_t>(c);
  }
}

// The ASCII shortcut of is_alphanumeric must say what the tables say.
TEST(Alphanumeric, AsciiShortcutAgreesWithTheProperties) {
  for (char32_t c = 0; c < 0x80; ++c) {
    EXPECT_EQ(is_alphanumeric(c), is_alphabetic(c) || is_number(c)) << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace zandrelo::unicode
