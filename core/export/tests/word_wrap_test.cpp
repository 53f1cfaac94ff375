/*
 * Tests the line breaking used by the PDF layout. wrap_width turns a font size into a number of
 * characters per line. wrap_line splits a text into lines of at most that many characters,
 * counting UTF-8 characters rather than bytes. It turns any run of white space into one gap and
 * cuts a word longer than the width. Its four-argument form also keeps each line within 170 mm,
 * measured in the given font and size, so whichever limit is tighter decides.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

struct WidthCase {
  std::string_view name;
  float size_pt;
  std::size_t width;
};

class WrapWidthTest : public ::testing::TestWithParam<WidthCase> {};

// The expected widths shrink as the size grows, from 84 at 11 pt to 57 at 16 pt; at 200 pt the
// count stops at 10, its floor.
TEST_P(WrapWidthTest, CharactersPerLine) { EXPECT_EQ(wrap_width(GetParam().size_pt), GetParam().width); }

const WidthCase kWidthCases[] = {
    {.name = "title_16pt", .size_pt = 16.0F, .width = 57},
    {.name = "heading1_14pt", .size_pt = 14.0F, .width = 66},
    {.name = "heading2_12_5pt", .size_pt = 12.5F, .width = 74},
    {.name = "heading3_11_5pt", .size_pt = 11.5F, .width = 80},
    {.name = "body_11pt", .size_pt = 11.0F, .width = 84},
    {.name = "huge_size_floor_10", .size_pt = 200.0F, .width = 10},
};

INSTANTIATE_TEST_SUITE_P(Sizes, WrapWidthTest, ::testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string letters(std::size_t n) { return std::string(n, 'a'); }

// `lines` is the complete expected result; even an empty or all-blank text gives one empty line,
// never an empty vector.
struct WrapCase {
  std::string_view name;
  std::string text;
  std::size_t width;
  std::vector<std::string> lines;
};

class WrapLineTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapLineTest, Lines) { EXPECT_EQ(wrap_line(GetParam().text, GetParam().width), GetParam().lines); }

// Worked cases: 200 letters at width 84 give 84, 84 and 32, and " fine" joins the last line
// because 32 + 1 + 4 fits. In "long_word_after_text_starts_fresh" the long word does not fill the
// rest of "ab"'s line; it starts a new line, is cut at 10, and its last 2 letters form the third
// line. Twenty letters at width 10 give two full lines with no empty line before "x".
// "ab\xE2\x82cd" is 6 bytes, yet it counts as 5 characters, so it fits width 5.
const WrapCase kWrapCases[] = {
    {.name = "empty_gives_one_empty_line", .text = "", .width = 84, .lines = {""}},
    {.name = "blank_gives_one_empty_line", .text = " \t\u00A0 ", .width = 84, .lines = {""}},
    {.name = "fits", .text = "uno due tre", .width = 11, .lines = {"uno due tre"}},
    {.name = "one_over", .text = "uno due tre", .width = 10, .lines = {"uno due", "tre"}},
    {.name = "any_white_space_is_one_gap", .text = "  uno\t\tdue\u00A0\u2003tre\n", .width = 84, .lines = {"uno due tre"}},
    {.name = "word_of_200_letters",
     .text = letters(200) + " fine",
     .width = 84,
     .lines = {letters(84), letters(84), letters(32) + " fine"}},
    {.name = "long_word_after_text_starts_fresh",
     .text = "ab " + letters(12),
     .width = 10,
     .lines = {"ab", letters(10), "aa"}},
    {.name = "exact_multiple_of_width", .text = letters(20) + " x", .width = 10, .lines = {letters(10), letters(10), "x"}},
    {.name = "title_of_58_letters", .text = letters(58), .width = 57, .lines = {letters(57), "a"}},
    // Characters, not bytes: "è" is one.
    {.name = "counts_characters",
     .text = "\u00E8\u00E8\u00E8\u00E8\u00E8 \u00E8\u00E8\u00E8\u00E8",
     .width = 10,
     .lines = {"\u00E8\u00E8\u00E8\u00E8\u00E8 \u00E8\u00E8\u00E8\u00E8"}},
    {.name = "cuts_between_characters",
     .text = "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC",
     .width = 10,
     .lines = {"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC", "\u20AC\u20AC"}},
    {.name = "ill_formed_run_is_one_character", .text = "ab\xE2\x82" "cd", .width = 5, .lines = {"ab\xE2\x82" "cd"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, WrapLineTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both limits: the character count, and 170 mm in the font at its size.
struct MeasuredCase {
  std::string_view name;
  std::string text;
  std::size_t width;
  PdfFont font;
  float size_pt;
  std::vector<std::string> lines;
};

class MeasuredWrapTest : public ::testing::TestWithParam<MeasuredCase> {};

TEST_P(MeasuredWrapTest, Lines) {
  const MeasuredCase& c = GetParam();
  EXPECT_EQ(wrap_line(c.text, c.width, c.font, c.size_pt), c.lines);
}

// Concatenates `piece` n times; n of zero gives an empty string.
std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// With 78 "a" a line in Helvetica at 11 pt, 200 letters give 78, 78 and 44, and " fine" joins the
// last line. In bold at 16 pt, 54 letters fit by width where the count alone would allow 57. The
// trailing space of the repeated names leaves no empty last line. "Ж" is measured as "?", so it
// also fits 78 to a line, yet the lines keep "Ж" itself: filtering happens after wrapping.
const MeasuredCase kMeasuredCases[] = {
    // 78 "a" of Helvetica at 11 pt are 168.3 mm; 84 of them were 182 mm.
    {.name = "word_of_200_letters",
     .text = letters(200) + " fine",
     .width = 84,
     .font = PdfFont::Helvetica,
     .size_pt = 11,
     .lines = {letters(78), letters(78), letters(44) + " fine"}},
    // Narrow letters fit 84 to a line: the count still decides.
    {.name = "word_of_200_narrow_letters",
     .text = std::string(200, 'i') + " fine",
     .width = 84,
     .font = PdfFont::Helvetica,
     .size_pt = 11,
     .lines = {std::string(84, 'i'), std::string(84, 'i'), std::string(32, 'i') + " fine"}},
    {.name = "title_of_58_letters",
     .text = letters(58),
     .width = 57,
     .font = PdfFont::HelveticaBold,
     .size_pt = 16,
     .lines = {letters(54), letters(4)}},
    // Words of capitals: the line ends before the word that would pass. Six
    // names are 160.6 mm; seven, 83 characters, would have been 187.6 mm.
    {.name = "words_in_capitals",
     .text = repeat("MARIO ROSSI ", 8),
     .width = 84,
     .font = PdfFont::Helvetica,
     .size_pt = 11,
     .lines = {repeat("MARIO ROSSI ", 5) + "MARIO ROSSI", "MARIO ROSSI MARIO ROSSI"}},
    // A character outside the fonts is measured as the "?" it prints as.
    {.name = "unprintable_measured_as_question_mark",
     .text = repeat("Ж", 90),
     .width = 84,
     .font = PdfFont::Helvetica,
     .size_pt = 11,
     .lines = {repeat("Ж", 78), repeat("Ж", 12)}},
};

INSTANTIATE_TEST_SUITE_P(Texts, MeasuredWrapTest, ::testing::ValuesIn(kMeasuredCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::export_
