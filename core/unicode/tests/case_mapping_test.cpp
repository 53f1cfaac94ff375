/*
 * Tests the root full lowercase mapping of to_lower_full and append_lower_full against a table of
 * inputs and expected outputs. The cases cover one-to-many results (İ to i plus U+0307), sigma
 * lowered with no word-final context, and ill-formed bytes becoming U+FFFD. The TurkishLocale
 * fixture switches the C locale, the locale variables and ICU's default locale to Turkish. Its
 * first test proves the switch took effect in ICU; its second checks that to_lower_full still
 * gives the root results.
 */
#include <gtest/gtest.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zandrelo/unicode/unicode.hpp"

namespace zandrelo::unicode {
namespace {

using namespace std::string_view_literals;

// One expectation; name becomes the test name, so it must be unique and hold only letters, digits
// and underscores.
struct Case {
  std::string_view name;
  std::string_view text;
  std::string_view lower;
};

class LowerFull : public ::testing::TestWithParam<Case> {};

TEST_P(LowerFull, MapsEachCodePointByItself) { EXPECT_EQ(to_lower_full(GetParam().text), GetParam().lower); }

// The NUL row uses sv literals so the embedded NUL is part of the length. In the ill-formed row
// the literal is split after \xFF so that B is not read into the hex escape, and the truncated E2
// 82 collapses into a single U+FFFD.
const Case kCases[] = {
    {.name = "ascii", .text = "Via ROMA 12/B_x-Y", .lower = "via roma 12/b_x-y"},
    {.name = "empty", .text = "", .lower = ""},
    {.name = "nul_kept", .text = "A\0B"sv, .lower = "a\0b"sv},
    {.name = "italian_accents", .text = "ÀÈÉÌÒÙ", .lower = "àèéìòù"},
    // Full mapping: one code point, two out.
    {.name = "capital_i_dot_above", .text = "\u0130", .lower = "i\u0307"},
    {.name = "capital_i_plain", .text = "I", .lower = "i"},
    {.name = "dotless_i_stays", .text = "\u0131", .lower = "\u0131"},
    // No Final_Sigma context: every capital sigma becomes σ.
    {.name = "sigma_word_final", .text = "ΟΔΟΣ", .lower = "οδοσ"},
    {.name = "sigma_alone", .text = "Σ", .lower = "σ"},
    {.name = "final_sigma_stays", .text = "ς", .lower = "ς"},
    {.name = "capital_sharp_s", .text = "\u1E9E", .lower = "ß"},
    {.name = "sharp_s_stays", .text = "ß", .lower = "ß"},
    {.name = "title_case_dz", .text = "\u01C5", .lower = "\u01C6"},
    {.name = "roman_numeral", .text = "\u216B", .lower = "\u217B"},
    {.name = "circled_capital", .text = "\u24B6", .lower = "\u24D0"},
    {.name = "deseret_four_bytes", .text = "\U00010400", .lower = "\U00010428"},
    {.name = "kelvin_sign", .text = "\u212A", .lower = "k"},
    {.name = "dashes_unchanged", .text = "\u2013\u2019\u201C", .lower = "\u2013\u2019\u201C"},
    {.name = "ill_formed_becomes_replacement", .text = "A\xFF" "B\xE2\x82", .lower = "a\uFFFD" "b\uFFFD"},
};

INSTANTIATE_TEST_SUITE_P(Unicode, LowerFull, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A surrogate and a value past U+10FFFF each append one U+FFFD rather than failing.
TEST(LowerFull, SurrogateAndOutOfRangeAppendAsReplacement) {
  std::string out;
  append_lower_full(out, 0xDC00);
  append_lower_full(out, 0x110000);
  EXPECT_EQ(out, "\uFFFD\uFFFD");
}

// Switches the process locale, the locale variables and ICU's default locale
// to Turkish, where "I" lower-cases to dotless ı and "İ" to plain i, and puts
// them back afterwards.
class TurkishLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the query returns null, saved_c_ keeps its "C" default.
    if (const char* c = std::setlocale(LC_ALL, nullptr)) saved_c_ = c;
    // Saved before uloc_setDefault so that TearDown can put it back.
    saved_icu_ = uloc_getDefault();
    setenv("LANG", "tr_TR.UTF-8", 1);
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
    // A missing locale must fail the test: passing would prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
        << "the tr_TR.UTF-8 locale is not installed (localedef -i tr_TR -f UTF-8 tr_TR.UTF-8)";
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
  }
  // Restores the C locale and ICU's default locale so that later tests in the same process see the
  // earlier settings.
  void TearDown() override {
    std::setlocale(LC_ALL, saved_c_.c_str());
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(saved_icu_.c_str(), &status);
    unsetenv("LC_ALL");
  }

 private:
  std::string saved_c_ = "C";
  std::string saved_icu_;
};

TEST_F(TurkishLocale, DefaultLocaleMappingWouldDiffer) {
  // Shows the setting took hold: ICU's default-locale mapping is Turkish now.
  const UChar capital_i[] = {u'I'};
  UChar out[4];
  UErrorCode status = U_ZERO_ERROR;
  // A null locale makes u_strToLower use ICU's default locale; four units of output are ample for
  // one character.
  const int32_t n = u_strToLower(out, 4, capital_i, 1, nullptr, &status);
  ASSERT_TRUE(U_SUCCESS(status));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(out[0], u'\u0131');
}

TEST_F(TurkishLocale, LeavesTheRootMappingAsItIs) {
  EXPECT_EQ(to_lower_full("I"), "i");
  EXPECT_EQ(to_lower_full("\u0130"), "i\u0307");
  EXPECT_EQ(to_lower_full("ΟΔΟΣ"), "οδοσ");
  EXPECT_EQ(to_lower_full("İSTANBUL"), "i\u0307stanbul");
}

}  // namespace
}  // namespace zandrelo::unicode
