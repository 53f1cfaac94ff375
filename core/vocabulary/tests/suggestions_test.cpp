/*
 * Checks how suggestions for new vocabulary terms are drawn from a text. is_suggestion_candidate
 * decides which words qualify. collect_term_suggestions splits the text into runs of candidate
 * words, counts every phrase of up to four consecutive words in a run and drops phrases covered by
 * a known vocabulary form. It then sorts by count and then text, and cuts the list at max.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zandrelo/vocabulary/suggestions.hpp"

namespace zandrelo::vocabulary {
namespace {

using records::TermSuggestion;
using records::VoceVocabolario;

// An entry with the fixed id v; only its forms and active flag matter to suggestions here.
VoceVocabolario voce(std::string termine, std::vector<std::string> alias = {}, bool attivo = true) {
  return {.id = "v", .termine = std::move(termine), .alias = std::move(alias), .attivo = attivo};
}

}  // namespace
}  // namespace zandrelo::vocabulary

namespace zandrelo::records {
// Defined in records, where TermSuggestion lives, so gtest finds it by argument-dependent lookup
// and prints each suggestion as its text and count.
void PrintTo(const TermSuggestion& t, std::ostream* os) { *os << "{\"" << t.termine << "\", " << t.occorrenze << "}"; }
}  // namespace zandrelo::records

namespace zandrelo::vocabulary {
namespace {

// A single word and whether it qualifies as a candidate.
struct CandidateCase {
  std::string_view name;
  std::string_view word;
  bool candidate;
};

void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.name; }

class Candidate : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(Candidate, CapitalisedLongEnoughNotAStopWord) {
  EXPECT_EQ(is_suggestion_candidate(GetParam().word), GetParam().candidate);
}

// A candidate starts with an upper-case letter of any script, and a title-case letter does not
// count as one. It has at least three characters, counted as characters, not bytes, as the
// four-byte Ève shows. It is not a stop word. Stop words match after case and accent folding, so
// Più and Sarà are rejected, but only as whole words: Dotto passes.
const CandidateCase kCandidateCases[] = {
    {.name = "capitalised", .word = "Rossi", .candidate = true},
    {.name = "all_capitals", .word = "ABC", .candidate = true},
    {.name = "accented_capital", .word = "Èlite", .candidate = true},
    {.name = "greek_capital", .word = "Σοφία", .candidate = true},
    {.name = "two_characters", .word = "Ab", .candidate = false},
    {.name = "three_characters_in_four_bytes", .word = "Ève", .candidate = true},
    {.name = "lower_case", .word = "rossi", .candidate = false},
    {.name = "title_case_letter_is_not_uppercase", .word = "\u01C5ivko", .candidate = false},
    {.name = "digit_first", .word = "3Rossi", .candidate = false},
    {.name = "stop_word", .word = "Della", .candidate = false},
    {.name = "stop_word_in_capitals", .word = "QUESTO", .candidate = false},
    {.name = "stop_word_after_folding_piu", .word = "Più", .candidate = false},
    {.name = "stop_word_after_folding_sara", .word = "Sarà", .candidate = false},
    {.name = "stop_word_with_full_stops", .word = "Spett..", .candidate = false},
    {.name = "english_stop_word", .word = "With", .candidate = false},
    {.name = "stop_word_prefix_is_fine", .word = "Dotto", .candidate = true},
    {.name = "empty", .word = "", .candidate = false},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Candidate, ::testing::ValuesIn(kCandidateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// max defaults to 100, more than any expected list here, so only the max rows cut the list.
struct Case {
  std::string_view name;
  std::vector<VoceVocabolario> entries = {};
  std::string_view text;
  std::uint64_t max = 100;
  std::vector<TermSuggestion> suggestions;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Suggest : public ::testing::TestWithParam<Case> {};

// Compares the whole list, so order matters: count descending, then text byte by byte.
TEST_P(Suggest, CountedSortedAndCut) {
  const auto& c = GetParam();
  EXPECT_EQ(collect_term_suggestions(c.entries, c.text, c.max), c.suggestions);
}

// A run is a sequence of candidate words joined only by plain spaces; a comma, full stop, tab,
// line break, no-break space, non-candidate or stop word ends it. In two_sentences the runs are
// Scrive Mario Rossi and Poi Mario Rossi, six phrases each. The three shared phrases count 2,
// which leaves nine entries. A phrase is dropped when a known form, active or not, contains it
// after normalisation, so Rossi alone suppresses only Rossi.
const Case kCases[] = {
    {.name = "one_run_of_two",
     .text = "Mario Rossi",
     .suggestions = {{"Mario", 1}, {"Mario Rossi", 1}, {"Rossi", 1}}},
    {.name = "two_sentences",
     .text = "Scrive Mario Rossi. Poi Mario Rossi firma.",
     .suggestions = {{"Mario", 2}, {"Mario Rossi", 2}, {"Rossi", 2}, {"Poi", 1}, {"Poi Mario", 1},
                     {"Poi Mario Rossi", 1}, {"Scrive", 1}, {"Scrive Mario", 1}, {"Scrive Mario Rossi", 1}}},
    {.name = "comma_ends_the_run",
     .text = "Mario, Rossi",
     .suggestions = {{"Mario", 1}, {"Rossi", 1}}},
    {.name = "several_blanks_join",
     .text = "Mario    Rossi",
     .suggestions = {{"Mario", 1}, {"Mario    Rossi", 1}, {"Rossi", 1}}},
    {.name = "tab_line_break_and_no_break_space_end_the_run",
     .text = "Alfa\tBeta\nGamma\u00A0Delta",
     .suggestions = {{"Alfa", 1}, {"Beta", 1}, {"Delta", 1}, {"Gamma", 1}}},
    {.name = "stop_word_breaks_the_run",
     .text = "Spett. Ditta Alfa",
     .suggestions = {{"Alfa", 1}, {"Ditta", 1}, {"Ditta Alfa", 1}}},
    {.name = "short_and_lower_case_words_are_not_candidates",
     .text = "Ab rossi ABC",
     .suggestions = {{"ABC", 1}}},
    {.name = "known_termine_contains_the_phrases",
     .entries = {voce("mario rossi")},
     .text = "Mario Rossi e Luca",
     .suggestions = {{"Luca", 1}}},
    {.name = "disabled_entry_suppresses_too",
     .entries = {voce("Verdi", {"Mario  Rossi"}, false)},
     .text = "Mario Rossi",
     .suggestions = {}},
    {.name = "known_form_shorter_than_the_phrase_does_not_suppress",
     .entries = {voce("Rossi")},
     .text = "Mario Rossi",
     .suggestions = {{"Mario", 1}, {"Mario Rossi", 1}}},
    {.name = "straight_apostrophe_inside_a_word",
     .text = "Dell'Acqua",
     .suggestions = {{"Dell'Acqua", 1}}},
    {.name = "typographic_apostrophe_separates",
     .text = "Dell\u2019Acqua",
     .suggestions = {{"Acqua", 1}, {"Dell", 1}}},
    {.name = "hyphen_inside_a_word",
     .text = "Emilia-Romagna",
     .suggestions = {{"Emilia-Romagna", 1}}},
    {.name = "first_display_text_kept",
     .text = "ROSSI firma, poi Rossi",
     .suggestions = {{"ROSSI", 2}}},
    {.name = "count_then_text_bytewise",
     .text = "Zeta Alfa, Zeta. Beta; Alfa",
     .suggestions = {{"Alfa", 2}, {"Zeta", 2}, {"Beta", 1}, {"Zeta Alfa", 1}}},
    {.name = "max_two",
     .text = "Zeta Alfa, Zeta. Beta; Alfa",
     .max = 2,
     .suggestions = {{"Alfa", 2}, {"Zeta", 2}}},
    {.name = "max_zero", .text = "Mario Rossi", .max = 0, .suggestions = {}},
    {.name = "empty_text", .text = "", .suggestions = {}},
    {.name = "digits_make_words",
     .text = "Via Roma 12",
     .suggestions = {{"Roma", 1}, {"Via", 1}, {"Via Roma", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, Suggest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Six words give phrases of one to four words: 6 + 5 + 4 + 3 = 18, each seen once. At most three
// spaces means at most four words, and the last four-word phrase is present.
TEST(Suggest, RunOfSixWordsGivesEighteenPhrasesOfAtMostFourWords) {
  const auto s = collect_term_suggestions({}, "Alfa Beta Gamma Delta Epsilon Zeta", 100);
  ASSERT_EQ(s.size(), 18u);
  for (const auto& t : s) {
    EXPECT_EQ(t.occorrenze, 1u) << t.termine;
    EXPECT_LE(std::count(t.termine.begin(), t.termine.end(), ' '), 3) << t.termine;
  }
  EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const auto& t) { return t.termine == "Gamma Delta Epsilon Zeta"; }));
}

// "Del Piero": "Del" is a stop word, so the run is Piero alone; no phrase of
// two characters or fewer is ever counted.
TEST(Suggest, PhrasesOfTwoCharactersOrFewerAreNotCounted) {
  EXPECT_EQ(collect_term_suggestions({}, "Del Piero", 10), (std::vector<TermSuggestion>{{"Piero", 1}}));
}

}  // namespace
}  // namespace zandrelo::vocabulary
