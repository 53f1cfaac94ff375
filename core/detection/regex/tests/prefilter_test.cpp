// A pattern's form for a multi-pattern scanner, and the search that tries
// only the starts the scanner left.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

Pattern compiled(const std::string& source) {
  auto p = Pattern::compile(source);
  EXPECT_TRUE(p) << source << ": " << (p ? "" : p.error().message());
  return p ? *p : *Pattern::compile("x");
}

struct FormCase {
  const char* name;
  const char* pattern;
  std::optional<std::size_t> reach;  // nullopt: no form
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class Form : public ::testing::TestWithParam<FormCase> {};

TEST_P(Form, ReachesBackAsFarAsTheLongestStart) {
  const FormCase& c = GetParam();
  const auto form = compiled(c.pattern).prefilter_form();
  ASSERT_EQ(form.has_value(), c.reach.has_value());
  if (!form) return;
  EXPECT_EQ(form->reach, *c.reach) << form->expression;
  for (const char ch : form->expression) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << form->expression;
}

constexpr FormCase kForms[] = {
    {"ascii_literal", "abc", 3},
    // "à" is two bytes; the boundaries take none.
    {"accented_literal_with_boundaries", R"(\bcittà\b)", 6},
    // "k" folds with the Kelvin sign, three bytes.
    {"caseless_k", "(?i)k", 3},
    {"counted_class", R"([0-9]{2,5})", 5},
    // \w holds characters beyond U+FFFF: four bytes each.
    {"unicode_word_counted", R"(\w{1,3})", 12},
    {"alternation_takes_the_longest_branch", "a|bcd|ef", 3},
    {"empty_branch", "a(?:|bc)", 3},
    {"lazy_counts_as_greedy", R"(x.{0,10}?y)", 2 + 10 * 4},
    // An open repetition ends the start: "a", then one "b" or none.
    {"star_ends_the_start", "ab*", 2},
    // One round of \s (U+3000 is three bytes), then the start ends.
    {"plus_after_cue_gives_one_round", R"(dott\.\s+\w+)", 5 + 3},
    // Past the budget only how the matches begin is kept: one round of the
    // count, a digit (of up to four bytes).
    {"long_count_is_cut", R"(\d{300})", 4},
    {"optional_part_that_fits", R"((?:n\.\s)?matricola)", 2 + 3 + 9},
    // An optional part too large to fit: the matches begin inside it ("n."
    // and one blank) or after it ("matricola").
    {"optional_part_too_large", R"((?:n\.\s{1,100})?matricola)", 9},
    {"open_star_then_literal", "a*bc", 2},
    {"optional_only", "a?", std::nullopt},
    {"boundary_only", R"(\b)", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(PrefilterForm, Form, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefilterForm, NoneInByteMode) {
  CompileOptions options;
  options.syntax = Syntax::PcreBytes;
  auto p = Pattern::compile("abc", options);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->prefilter_form());
}

TEST(PrefilterForm, NoneForAPatternThatCannotMatch) {
  EXPECT_FALSE(compiled("a[b&&c]").prefilter_form());
}

TEST(PrefilterForm, CopiesShareTheirProgram) {
  const Pattern a = compiled("abc");
  const Pattern copy = a;  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_TRUE(copy.shares_program_with(a));
  EXPECT_FALSE(compiled("abc").shares_program_with(a));
}

struct StartsCase {
  const char* name;
  const char* pattern;
  const char* text;
  std::vector<StartRange> starts;
  std::vector<Span> expected;
};

void PrintTo(const StartsCase& c, std::ostream* os) { *os << c.name; }

class Starts : public ::testing::TestWithParam<StartsCase> {};

TEST_P(Starts, FindsTheMatchesThatStartInTheRanges) {
  const StartsCase& c = GetParam();
  const Pattern p = compiled(c.pattern);
  auto haystack = Haystack::from_utf8(c.text);
  ASSERT_TRUE(haystack);
  auto found = p.find_all_starting_in(*haystack, c.starts);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, c.expected);
}

const StartsCase kStarts[] = {
    {"every_start_is_find_all", R"(\d+)", "a1 22 333", {{0, 9}}, {{1, 2}, {3, 5}, {6, 9}}},
    {"no_ranges_no_matches", R"(\d+)", "a1 22 333", {}, {}},
    {"only_the_ranges_are_tried", R"(\d+)", "a1 22 333", {{3, 3}, {6, 6}}, {{3, 5}, {6, 9}}},
    // The match runs past its range: a range bounds where a match starts,
    // never where it ends.
    {"a_match_may_end_beyond_its_range", R"(\d+)", "a1 22 333", {{6, 6}}, {{6, 9}}},
    // The boundary looks at the byte before the range.
    {"boundary_sees_before_the_range", R"(\bab)", "xab ab", {{1, 5}}, {{4, 6}}},
    {"anchor_sees_the_whole_text", "^ab", "abab", {{2, 3}}, {}},
    {"end_anchor_sees_the_whole_text", "ab$", "abab", {{0, 1}}, {}},
    // A range that begins inside a character starts at the next one.
    {"range_inside_a_character", "è", "èè", {{1, 3}}, {{2, 4}}},
    // After a match, the next search starts where it ended, as find-all's.
    {"matches_do_not_overlap_across_ranges", "aa", "aaaa", {{0, 1}, {2, 3}}, {{0, 2}, {2, 4}}},
    {"a_later_range_inside_a_match_is_skipped", "aaa", "aaaaaa", {{0, 0}, {1, 2}, {3, 3}}, {{0, 3}, {3, 6}}},
    {"leftmost_first_within_a_range", "ab|abc", "abc", {{0, 0}}, {{0, 2}}},
    {"ranges_past_the_end", "a", "a", {{0, 0}, {5, 9}}, {{0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(FindAllStartingIn, Starts, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// With a start filter (a pattern that begins with a digit) the search skips
// to possible starts by itself; the ranges still bound it.
TEST(FindAllStartingIn, StartFilterStaysInsideTheRanges) {
  const Pattern p = compiled(R"(\d{3})");
  const std::string text = "123 abc 456 def 789";
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack);
  auto found = p.find_all_starting_in(*haystack, {{4, 9}});
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, (std::vector<Span>{{8, 11}}));
}

// The budget is the whole text's; the work is only that of the ranges.
TEST(FindAllStartingIn, CountsOnlyTheWorkOfTheRanges) {
  const Pattern p = compiled(R"(\b[\w\s]+ s\.r\.l\.)");
  std::string text;
  while (text.size() < 200000) text += "aa bb cc ";
  text += "s.r.l";
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack);
  Work whole;
  EXPECT_FALSE(p.find_all(*haystack, &whole));
  Work ranged;
  auto found = p.find_all_starting_in(*haystack, {{0, 10}}, &ranged);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->empty());
  EXPECT_EQ(ranged.budget, whole.budget);
  EXPECT_LT(ranged.steps, whole.steps);
}

}  // namespace
}  // namespace zandrelo::regex
