/*
 * Table-driven check of to_winansi_text, the filter for the text the PDF fonts can show. Each case
 * pairs UTF-8 input with its expected output. Letters, the euro sign and the other characters the
 * cases keep stay as UTF-8. Every other character, every control and every ill-formed byte run
 * becomes one "?".
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

struct FilterCase {
  std::string_view name;
  std::string_view text;
  std::string_view shown;
};

class WinAnsiFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The whole output is compared, so a case also fails if the filter adds, drops or reorders
// characters.
TEST_P(WinAnsiFilterTest, Shown) { EXPECT_EQ(to_winansi_text(GetParam().text), GetParam().shown); }

const FilterCase kFilterCases[] = {
    {.name = "ascii", .text = "Codice: RSSMRA80A01H501U", .shown = "Codice: RSSMRA80A01H501U"},
    {.name = "italian_letters", .text = "Citt\u00E0 \u00E8 \u00FC", .shown = "Citt\u00E0 \u00E8 \u00FC"},
    {.name = "euro", .text = "\u20AC 10", .shown = "\u20AC 10"},
    {.name = "latin1_edges", .text = "\u00A0\u00FF", .shown = "\u00A0\u00FF"},
    {.name = "seventeen_specials",
     .text = "\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2020\u2021\u2022\u2026\u2030\u2039\u203A\u20AC\u2122",
     .shown = "\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2020\u2021\u2022\u2026\u2030\u2039\u203A\u20AC\u2122"},
    {.name = "outside_latin1", .text = "\u0141\u017A\u0152", .shown = "???"},
    {.name = "cyrillic_greek", .text = "\u0416\u03A9", .shown = "??"},
    {.name = "emoji", .text = "ok \U0001F600", .shown = "ok ?"},
    {.name = "controls", .text = "a\tb\nc\x7F", .shown = "a?b?c?"},
    {.name = "c1_controls", .text = "\u0080\u009F", .shown = "??"},
    {.name = "ill_formed", .text = "a\xFF\xE2\x82z", .shown = "a??z"},
};

INSTANTIATE_TEST_SUITE_P(Texts, WinAnsiFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::export_
