// Dialect behaviour that the shared cases leave out: the word characters
// next to marks and "²", `$` and a final newline, case folding written as
// PCRE2 options, the prefix tree of literal alternations, and the classes
// that PCRE2's own tables would get wrong.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

struct Case {
  std::string_view name;
  std::string_view pattern;
  std::string_view haystack;
  std::vector<Span> matches;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DialectTable : public testing::TestWithParam<Case> {};

// Each pattern compiles with default options and must give exactly the listed spans.
TEST_P(DialectTable, FindsExactlyTheseMatches) {
  const Case& c = GetParam();
  auto pattern = Pattern::compile(c.pattern);
  ASSERT_TRUE(pattern.has_value()) << pattern.error().message();
  auto found = pattern->find_all(c.haystack);
  ASSERT_TRUE(found.has_value()) << message(found.error());
  EXPECT_EQ(*found, c.matches);
}

const Case kCases[] = {
    // Word characters: Alphabetic, marks, Nd, Pc, Join_Control; "²" is No.
    {.name = "cap_before_combining_mark_is_no_word",
     .pattern = R"(\b\d{5}\b)",
     .haystack = "00100\u0301",
     .matches = {}},
    {.name = "cap_before_superscript_two_is_a_word", .pattern = R"(\b\d{5}\b)", .haystack = "00100²", .matches = {{0, 5}}},
    {.name = "superscript_two_between_words", .pattern = R"(\w+)", .haystack = "x²y", .matches = {{0, 1}, {3, 4}}},
    {.name = "connector_punctuation_joins_words", .pattern = R"(\bx\b)", .haystack = "x‿y", .matches = {}},
    {.name = "mark_alone_is_a_word", .pattern = R"(\b\W)", .haystack = "\u0301.", .matches = {{2, 3}}},
    {.name = "word_start_after_mark", .pattern = R"(\<\w)", .haystack = "a\u0301b c", .matches = {{0, 1}, {5, 6}}},

    // `$` is the very end without m, never before a final newline.
    {.name = "dollar_not_before_final_newline", .pattern = R"(\d+$)", .haystack = "123\n", .matches = {}},
    {.name = "dollar_multiline_before_newline", .pattern = R"((?m)\d+$)", .haystack = "123\n", .matches = {{0, 3}}},
    {.name = "z_not_before_final_newline", .pattern = R"(\d+\z)", .haystack = "123\n", .matches = {}},
    {.name = "caret_multiline_after_final_newline", .pattern = R"((?m)^)", .haystack = "a\n", .matches = {{0, 0}, {2, 2}}},
    {.name = "crlf_lines", .pattern = R"((?mR)^\w+$)", .haystack = "uno\r\ndue\rtre\n", .matches = {{0, 3}, {5, 8}, {9, 12}}},
    {.name = "crlf_dot_skips_carriage_return", .pattern = R"((?R).+)", .haystack = "ab\rcd", .matches = {{0, 2}, {3, 5}}},

    // Case folding: literals fold through PCRE2, classes carry their folds,
    // and a flag holds to the end of its group, across later branches.
    {.name = "flag_off_carries_to_next_branch", .pattern = R"((?i)a(?-i)k|K)", .haystack = "k K", .matches = {{2, 3}}},
    {.name = "group_flag_ends_with_group", .pattern = R"((?i:a)[k])", .haystack = "AK Ak", .matches = {{3, 5}}},
    {.name = "folded_class_takes_kelvin", .pattern = R"((?i)[k])", .haystack = "\u212A", .matches = {{0, 3}}},
    {.name = "ascii_folding_refuses_kelvin", .pattern = R"((?i-u)[k])", .haystack = "\u212A K", .matches = {{4, 5}}},
    {.name = "ascii_boundary_after_folded_literal", .pattern = R"((?i)a(?-u:\b))", .haystack = "a\u212A", .matches = {{0, 1}}},
    {.name = "folded_negated_property", .pattern = R"((?i)\P{Ll})", .haystack = "aA1", .matches = {{2, 3}}},
    {.name = "folded_difference", .pattern = R"((?i)[a-z--k]+)", .haystack = "jKl\u212A", .matches = {{0, 1}, {2, 3}}},

    // Alternations of literals, written as a prefix tree, keep their order.
    {.name = "tree_keeps_leftmost_first", .pattern = R"(cas|casa|casale)", .haystack = "casale", .matches = {{0, 3}}},
    {.name = "tree_longest_first_listed", .pattern = R"(casale|casa|cas)", .haystack = "casale casa cas", .matches = {{0, 6}, {7, 11}, {12, 15}}},
    {.name = "tree_folded_branches", .pattern = R"((?i)caso|CASA|cas)", .haystack = "CASA casa Cas", .matches = {{0, 4}, {5, 9}, {10, 13}}},
    {.name = "tree_exact_and_folded_first_letters", .pattern = R"(ab|(?i)AC|ad)", .haystack = "Ad AB ab", .matches = {{0, 2}, {6, 8}}},
    {.name = "tree_empty_branch_stays_in_place", .pattern = R"(a|ab|)", .haystack = "ab", .matches = {{0, 1}, {2, 2}}},
    {.name = "tree_branch_not_starting_with_literal", .pattern = R"(ab|\w+|ac)", .haystack = "ac", .matches = {{0, 2}}},

    // Classes whose PCRE2 spelling would differ are written out.
    {.name = "script_extensions_common_excludes_arabic_comma", .pattern = R"(\p{scx=Common})", .haystack = "\u060C", .matches = {}},
    {.name = "script_common_includes_arabic_comma", .pattern = R"(\p{sc=Common})", .haystack = "\u060C", .matches = {{0, 2}}},
    {.name = "bidi_mirrored_summation", .pattern = R"(\p{Bidi_Mirrored})", .haystack = "\u2140", .matches = {{0, 3}}},
    {.name = "grapheme_extend_value", .pattern = R"(\p{gcb=Extend})", .haystack = "e\u0301", .matches = {{1, 3}}},
    {.name = "assigned_is_not_unassigned", .pattern = R"(\p{Assigned}+)", .haystack = "a\U0010FFFF", .matches = {{0, 1}}},
    {.name = "not_equal_negates", .pattern = R"(\p{sc!=Latin}+)", .haystack = "aβγd", .matches = {{1, 5}}},

    // Former bugs.
    {.name = "empty_pattern_compiles", .pattern = "", .haystack = "ab", .matches = {{0, 0}, {1, 1}, {2, 2}}},
};

// Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(Dialect, DialectTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The prefix tree against the plain meaning of a literal alternation: at the
// leftmost position where any word matches, the first word listed wins.
std::vector<Span> reference_find_all(const std::vector<std::string>& words, const std::string& text) {
  // At each position the words are tried in list order. The first that matches is recorded, and
  // the scan jumps past it, so matches never overlap. If no word matches, the scan advances one
  // byte. The generated words are never empty, so every match advances pos.
  std::vector<Span> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool found = false;
    for (const std::string& w : words) {
      if (text.compare(pos, w.size(), w) == 0) {
        out.push_back({pos, pos + w.size()});
        pos += w.size();
        found = true;
        break;
      }
    }
    if (!found) ++pos;
  }
  return out;
}

TEST(DialectPrefixTree, AgreesWithThePlainAlternationOnRandomWordLists) {
  // A fixed seed keeps the 300 rounds reproducible.
  std::mt19937 rng(20240611);
  const std::string alphabet = "abc";
  for (int round = 0; round < 300; ++round) {
    // 2 to 13 words of 1 to 4 letters from a three-letter alphabet make shared prefixes and
    // duplicate words common, which stresses the prefix tree's ordering.
    std::vector<std::string> words(2 + rng() % 12);
    for (std::string& w : words) {
      const std::size_t len = 1 + rng() % 4;
      for (std::size_t i = 0; i < len; ++i) w.push_back(alphabet[rng() % alphabet.size()]);
    }
    std::string text;
    for (int i = 0; i < 30; ++i) text.push_back(alphabet[rng() % alphabet.size()]);
    std::string pattern;
    // The words are joined into a plain alternation with no escaping, since they hold only
    // letters.
    for (const std::string& w : words) pattern += (pattern.empty() ? "" : "|") + w;
    auto compiled = Pattern::compile(pattern);
    ASSERT_TRUE(compiled.has_value()) << pattern;
    auto found = compiled->find_all(text);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, reference_find_all(words, text)) << pattern << " on " << text;
  }
}

struct OptionCase {
  std::string_view name;
  CompileOptions options;
  std::string_view pattern;
  std::string_view haystack;
  std::vector<Span> matches;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class InitialFlags : public testing::TestWithParam<OptionCase> {};

// An option given through CompileOptions must act as if the pattern began with the matching inline
// flag.
TEST_P(InitialFlags, ActLikeALeadingFlagGroup) {
  const OptionCase& c = GetParam();
  auto pattern = Pattern::compile(c.pattern, c.options);
  ASSERT_TRUE(pattern.has_value()) << pattern.error().message();
  auto found = pattern->find_all(c.haystack);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, c.matches);
}

// Sets one bool option to the given value and leaves every other option at its default.
CompileOptions with(bool CompileOptions::*flag, bool value) {
  CompileOptions o;
  o.*flag = value;
  return o;
}

// Under case_insensitive, "k" matches "K" at (0,1) and U+212A at (1,4). swap_greed makes a+ lazy,
// giving one span per 'a'. ignore_whitespace drops the blanks and the "# c" comment. With unicode
// off, \w+ stops before "è" at byte 4.
const OptionCase kOptionCases[] = {
    {"case_insensitive", with(&CompileOptions::case_insensitive, true), "k", "K\u212A", {{0, 1}, {1, 4}}},
    {"case_insensitive_undone_inline", with(&CompileOptions::case_insensitive, true), "(?-i)k", "Kk", {{1, 2}}},
    {"multi_line", with(&CompileOptions::multi_line, true), "^a", "a\na", {{0, 1}, {2, 3}}},
    {"dot_matches_new_line", with(&CompileOptions::dot_matches_new_line, true), "a.b", "a\nb", {{0, 3}}},
    {"swap_greed", with(&CompileOptions::swap_greed, true), "a+", "aa", {{0, 1}, {1, 2}}},
    {"ignore_whitespace", with(&CompileOptions::ignore_whitespace, true), "a b # c", "ab", {{0, 2}}},
    {"unicode_off", with(&CompileOptions::unicode, false), R"(\w+)", "caffè", {{0, 4}}},
};

INSTANTIATE_TEST_SUITE_P(Options, InitialFlags, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// At nest_limit 2, two nested groups compile and a third level is refused with NestTooDeep.
TEST(DialectLimits, NestLimitIsAnOption) {
  CompileOptions o;
  o.nest_limit = 2;
  EXPECT_TRUE(Pattern::compile("((a))", o).has_value());
  auto deep = Pattern::compile("(((a)))", o);
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().code, Error::NestTooDeep);
}

// The same \w{10} is refused at size_limit 100 yet compiles under the default limit, so the limit
// is the only difference.
TEST(DialectLimits, SizeLimitIsAnOption) {
  CompileOptions o;
  o.size_limit = 100;
  auto big = Pattern::compile(R"(\w{10})", o);
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().code, Error::TooLarge);
  EXPECT_TRUE(Pattern::compile(R"(\w{10})").has_value());
}

TEST(DialectLimits, OverlongPatternTextIsRefusedBeforeParsing) {
  CompileOptions o;
  o.size_limit = 8000;
  // A comment compiles to nothing: only the length of the text decides.
  const std::string comment = "(?x)#" + std::string(995, 'a');
  EXPECT_TRUE(Pattern::compile(comment, o).has_value());
  auto long_text = Pattern::compile(comment + "a", o);
  ASSERT_FALSE(long_text.has_value());
  EXPECT_EQ(long_text.error().code, Error::TooLarge);
}

// Nesting two counts of 65535 would repeat "abc" more than four billion times. It must be refused
// as TooLarge without building that program.
TEST(DialectLimits, HugeProgramIsRefusedBeforeItIsBuilt) {
  auto huge = Pattern::compile("(?:(?:abc){65535}){65535}");
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(huge.error().code, Error::TooLarge);
}

}  // namespace
}  // namespace zandrelo::regex
