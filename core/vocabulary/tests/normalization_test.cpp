/*
 * Checks the two normalisers. normalize_with_offsets lower-cases, folds a fixed set of accented
 * Latin letters, maps typographic dashes and apostrophes to ASCII and collapses white-space runs
 * to one blank. For each output byte it records the source offset of the character that byte came
 * from. normalize_term gives the trimmed key. The tables fix exact outputs, one test checks the
 * offset invariants on mixed text, and the last runs both under a Turkish locale to show that
 * locale settings do not change the result.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "zandrelo/utf8/utf8.hpp"
#include "zandrelo/vocabulary/normalization.hpp"

namespace zandrelo::vocabulary {
namespace {

using namespace std::string_view_literals;

// Source text, its expected normal form and the expected source offset for each byte of that form.
struct Case {
  std::string_view name;
  std::string_view source;
  std::string_view text;
  std::vector<std::uint64_t> offsets;
};

class Normalise : public ::testing::TestWithParam<Case> {};

// Both fields are compared whole, so offsets must have exactly one entry per byte of n.text.
TEST_P(Normalise, TextAndOneOffsetPerByte) {
  const auto& c = GetParam();
  const auto n = normalize_with_offsets(c.source);
  EXPECT_EQ(n.text, c.text);
  EXPECT_EQ(n.offsets, c.offsets);
}

// Each output byte carries the start of its source character. In caffe_uno, è sits at 4..5, the
// two blanks at 6..7 and Ù at 8..9, so caffe uno gets offsets 0,1,2,3,4, then 6 for the single
// kept blank, 8 for u, then 10 and 11. A character that stays multibyte repeats its offset for
// each byte, as ã's two bytes both show 0. Runs are not trimmed here: each end keeps one blank, at
// 0 and at 8.
const Case kCases[] = {
    {.name = "caffe_uno", .source = "Caffè  Ùno", .text = "caffe uno", .offsets = {0, 1, 2, 3, 4, 6, 8, 10, 11}},
    {.name = "empty", .source = "", .text = "", .offsets = {}},
    {.name = "ascii_lower_cased_only", .source = "Via G. Verdi, 12/A_b", .text = "via g. verdi, 12/a_b",
     .offsets = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {.name = "every_folding_letter",
     .source = "ÀÁÂÄàáâäÇçÈÉÊËèéêëÌÍÎÏìíîïÑñÒÓÔÖòóôöÙÚÛÜùúûü",
     .text = "aaaaaaaacceeeeeeeeiiiiiiiinnoooooooouuuuuuuu",
     .offsets = {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42,
                 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86}},
    {.name = "other_latin1_letters_only_lower_cased", .source = "ÃÅÕÆØÝß", .text = "ãåõæøýß",
     .offsets = {0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12}},
    {.name = "three_dashes", .source = "a\u2013b\u2014c\u2212d", .text = "a-b-c-d", .offsets = {0, 1, 4, 5, 8, 9, 12}},
    {.name = "three_apostrophes", .source = "\u2018\u2019\u02BC", .text = "'''", .offsets = {0, 3, 6}},
    {.name = "other_dashes_and_double_quotes_pass", .source = "\u2010\u201C", .text = "\u2010\u201C",
     .offsets = {0, 0, 0, 3, 3, 3}},
    {.name = "white_space_runs_leave_one_blank_each_end", .source = "\t\n Rossi \u3000\u00A0",
     .text = " rossi ", .offsets = {0, 3, 4, 5, 6, 7, 8}},
    {.name = "every_white_space_character",
     .source = "x\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009"
               "\u200A\u2028\u2029\u202F\u205F\u3000y",
     .text = "x y", .offsets = {0, 1, 62}},
    {.name = "zero_width_space_is_not_white_space", .source = "a\u200Bb", .text = "a\u200Bb",
     .offsets = {0, 1, 1, 1, 4}},
    {.name = "capital_i_dot_above_three_bytes_one_offset", .source = "x\u0130y", .text = "xi\u0307y",
     .offsets = {0, 1, 1, 1, 3}},
    {.name = "capital_sigma_never_final", .source = "ΟΔΟΣ", .text = "οδοσ", .offsets = {0, 0, 2, 2, 4, 4, 6, 6}},
    {.name = "nul_kept", .source = "A\0B"sv, .text = "a\0b"sv, .offsets = {0, 1, 2}},
    {.name = "ill_formed_becomes_replacement", .source = "A\xFF" "b", .text = "a\uFFFD" "b", .offsets = {0, 1, 1, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Normalise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Source term and the key normalize_term should give for it.
struct TermCase {
  std::string_view name;
  std::string_view source;
  std::string_view key;
};

class Term : public ::testing::TestWithParam<TermCase> {};

// Unlike normalize_with_offsets, the key drops the blanks at both ends, so a term of blanks alone
// gives an empty key.
TEST_P(Term, TrimmedNormalForm) { EXPECT_EQ(normalize_term(GetParam().source), GetParam().key); }

const TermCase kTermCases[] = {
    {.name = "trimmed_and_collapsed", .source = "  Mario\t\tROSSI \n", .key = "mario rossi"},
    {.name = "blanks_only", .source = " \u3000\u00A0 ", .key = ""},
    {.name = "typographic_apostrophe", .source = "Dell\u2019Acqua", .key = "dell'acqua"},
    {.name = "accents_fold", .source = "Perché Più", .key = "perche piu"},
    {.name = "full_stops_kept", .source = "Spett.", .key = "spett."},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Term, ::testing::ValuesIn(kTermCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Invariants on mixed text with multibyte letters, white-space runs, a dash and a four-byte
// character. There is one offset per output byte, each is a character boundary strictly inside the
// source, offsets never decrease, and the output is valid UTF-8.
TEST(Normalise, OffsetsNeverDecreaseAndFallOnSourceBoundaries) {
  const std::string_view source = "  L\u2019AQUILA \u0130stanbul ΣΟΦΊΑ\t\tCaffè\u00A0—  \U0001F600 Über ";
  const auto n = normalize_with_offsets(source);
  ASSERT_EQ(n.offsets.size(), n.text.size());
  for (std::size_t i = 0; i < n.offsets.size(); ++i) {
    EXPECT_TRUE(utf8::is_boundary(source, n.offsets[i])) << i;
    EXPECT_LT(n.offsets[i], source.size()) << i;
    if (i > 0) {
      EXPECT_LE(n.offsets[i - 1], n.offsets[i]) << i;
    }
  }
  EXPECT_TRUE(utf8::is_valid(n.text));
}

// The process locale and the locale variables must not change the result:
// under tr_TR "I" would lower-case to dotless ı and "İ" to plain i.
TEST(Normalise, TurkishLocaleGivesTheSameResultAsCUtf8) {
  const std::string_view source = "İSTANBUL ΟΔΟΣ Iİ";
  const std::string expected = "i\u0307stanbul οδοσ ii\u0307";
  // The string setlocale returns can be overwritten by a later call, so the name is copied before
  // the locale changes.
  const std::string saved = std::setlocale(LC_ALL, nullptr);

  // Both the environment variables and the process locale are switched, so neither route can sway
  // the normalisers unseen.
  setenv("LANG", "tr_TR.UTF-8", 1);
  setenv("LC_ALL", "tr_TR.UTF-8", 1);
  // Without the Turkish locale the check fails at once and names the command that installs it.
  ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
      << "the tr_TR.UTF-8 locale is not installed (localedef -i tr_TR -f UTF-8 tr_TR.UTF-8)";
  const auto turkish = normalize_with_offsets(source);
  const auto turkish_key = normalize_term(source);

  setenv("LANG", "C.UTF-8", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  // C.UTF-8 gives the reference result that the Turkish run must equal.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  const auto c_utf8 = normalize_with_offsets(source);

  // Puts back the saved process locale and removes LC_ALL before any expectation is checked.
  std::setlocale(LC_ALL, saved.c_str());
  unsetenv("LC_ALL");
  EXPECT_EQ(turkish.text, expected);
  EXPECT_EQ(turkish_key, expected);
  // Compares the whole results, offsets included.
  EXPECT_EQ(turkish, c_utf8);
}

}  // namespace
}  // namespace zandrelo::vocabulary
