#include "zandrelo/leak_scanner/normalise.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace {

using namespace zandrelo;

struct Case {
  std::string_view name;
  std::string_view input;
  std::string_view text;
  std::vector<std::size_t> offsets;
  bool changed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Normalise : public ::testing::TestWithParam<Case> {};

TEST_P(Normalise, GivesTextOffsetsAndFlag) {
  const Case& c = GetParam();
  const auto n = leak_scanner::normalise_for_scan(c.input);
  EXPECT_EQ(n.text, c.text);
  EXPECT_EQ(n.offsets, c.offsets);
  EXPECT_EQ(n.changed, c.changed);
  EXPECT_EQ(leak_scanner::changes_under_normalisation(c.input), c.changed);
}

const Case kCases[] = {
    {"empty", "", "", {0}, false},
    {"ascii_copied", "ab", "ab", {0, 1, 2}, false},
    {"multi_byte_copied_every_byte_pointing_at_its_start", "è€", "è€", {0, 0, 2, 2, 2, 5}, false},
    {"dropped_makes_no_entry", "A\u200BB", "AB", {0, 4, 5}, true},
    {"dropped_at_the_end", "A\uFEFF", "A", {0, 4}, true},
    {"cyrillic_capital_folded", "\u0410B", "AB", {0, 2, 3}, true},
    {"fullwidth_digit_folded", "\uFF11\uFF19", "19", {0, 3, 6}, true},
    {"blank_and_dash_folded", "1\u00A02\u20143", "1 2-3", {0, 1, 3, 4, 7, 8}, true},
    {"kelvin_sign_not_folded", "\u212A", "\u212A", {0, 0, 0, 3}, false},
    {"left_to_right_mark_dropped", "A\u200EB", "AB", {0, 4, 5}, true},
    {"invisible_plus_dropped", "1\u20642", "12", {0, 4, 5}, true},
    {"variation_selector_supplement_dropped", "1\U000E01002", "12", {0, 5, 6}, true},
    {"arabic_indic_digits_folded", "\u0661\u0662", "12", {0, 2, 4}, true},
    {"mathematical_digit_folded", "\U0001D7D5", "7", {0, 4}, true},
    {"fullwidth_at_and_full_stop_folded", "a\uFF20b\uFF0Eit", "a@b.it", {0, 1, 4, 5, 8, 9, 10}, true},
    {"fullwidth_capital_folded", "\uFF32", "R", {0, 3}, true},
    {"superscript_two_not_folded", "\u00B2", "\u00B2", {0, 0, 2}, false},
    {"circled_digit_not_folded", "\u2460", "\u2460", {0, 0, 0, 3}, false},
    {"other_greek_not_folded", "\u03B1\u0398", "\u03B1\u0398", {0, 0, 2, 2, 4}, false},
    {"no_case_change_or_accent_removal", "aÀ", "aÀ", {0, 1, 1, 3}, false},
    {"ill_formed_bytes_copied", "\xFF\xC3", "\xFF\xC3", {0, 1, 2}, false},
    {"vertical_tab_and_form_feed_are_blanks", "1\v2\f3", "1 2 3", {0, 1, 2, 3, 4, 5}, true},
    {"line_and_paragraph_breaks_are_blanks", "1\u20282\u20293\u00854", "1 2 3 4", {0, 1, 4, 5, 8, 9, 11, 12}, true},
    {"tab_and_line_feed_stay", "1\t2\n3\r", "1\t2\n3\r", {0, 1, 2, 3, 4, 5, 6}, false},
    {"ill_formed_before_a_fold", "\xE2\x82\u0430", "\xE2\x82" "a", {0, 0, 2, 4}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Normalise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every entry of the fixed table, and nothing around it.
TEST(Normalise, FoldsExactlyTheTable) {
  struct Fold {
    char32_t from;
    std::string_view to;  // empty: dropped
  };
  const Fold kTable[] = {
      {0x00AD, ""}, {0x180E, ""}, {0x200B, ""}, {0x200C, ""}, {0x200D, ""}, {0x2060, ""}, {0xFEFF, ""},
      {0x0391, "A"}, {0x0410, "A"}, {0x0392, "B"}, {0x0412, "B"}, {0x0421, "C"}, {0x0395, "E"}, {0x0415, "E"},
      {0x0397, "H"}, {0x041D, "H"}, {0x0399, "I"}, {0x039A, "K"}, {0x041A, "K"}, {0x039C, "M"}, {0x041C, "M"},
      {0x039D, "N"}, {0x039F, "O"}, {0x041E, "O"}, {0x03A1, "P"}, {0x0420, "P"}, {0x03A4, "T"}, {0x0422, "T"},
      {0x03A7, "X"}, {0x0425, "X"}, {0x03A5, "Y"}, {0x0396, "Z"}, {0x0430, "a"}, {0x0441, "c"}, {0x0435, "e"},
      {0x03BF, "o"}, {0x043E, "o"}, {0x0440, "p"}, {0x0445, "x"},
      {0xFF10, "0"}, {0xFF11, "1"}, {0xFF12, "2"}, {0xFF13, "3"}, {0xFF14, "4"}, {0xFF15, "5"}, {0xFF16, "6"},
      {0xFF17, "7"}, {0xFF18, "8"}, {0xFF19, "9"},
      {0x00A0, " "}, {0x2007, " "}, {0x2009, " "}, {0x202F, " "}, {0x3000, " "},
      {0x0085, " "}, {0x2028, " "}, {0x2029, " "},
      {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"}, {0x2212, "-"},
      {0xFE58, "-"}, {0xFF0D, "-"},
  };
  std::vector<char32_t> folded;
  for (const Fold& f : kTable) {
    std::string input;
    utf8::append(input, f.from);
    const auto n = leak_scanner::normalise_for_scan(input);
    EXPECT_EQ(n.text, f.to) << std::hex << static_cast<unsigned>(f.from);
    EXPECT_TRUE(n.changed) << std::hex << static_cast<unsigned>(f.from);
    folded.push_back(f.from);
  }
  // Beyond the table, three whole classes and nothing else: default-ignorable
  // code points are dropped, decimal digits become ASCII digits, and the
  // fullwidth forms of ASCII become ASCII. Every other character is copied.
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (std::find(folded.begin(), folded.end(), c) != folded.end()) continue;
    std::string input;
    utf8::append(input, c);
    std::string expected = input;
    if (unicode::is_default_ignorable(c)) {
      expected.clear();
    } else if (unicode::decimal_digit_value(c) >= 0) {
      expected = std::string(1, static_cast<char>('0' + unicode::decimal_digit_value(c)));
    } else if (c >= 0xFF01 && c <= 0xFF5E) {
      expected = std::string(1, static_cast<char>(c - 0xFF01 + '!'));
    }
    const bool changed = expected != input;
    ASSERT_EQ(leak_scanner::changes_under_normalisation(input), changed) << std::hex << static_cast<unsigned>(c);
    if (changed) {
      ASSERT_EQ(leak_scanner::normalise_for_scan(input).text, expected) << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
