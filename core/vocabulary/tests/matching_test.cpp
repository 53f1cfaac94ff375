/*
 * Checks find_vocabulary_matches and is_whole_word against tables of cases. Each Match case builds
 * vocabulary entries from a compact EntryShape through voce, searches a text and compares the
 * hits, reduced to id, byte offsets and matched text, in text order; it also checks that the entry
 * list comes back unchanged. Among overlapping candidates the longer span wins, then, on equal
 * spans, the higher priorita, then the bytewise smaller id; overlapping losers are dropped and
 * touching spans are both kept. WholeWord cases call is_whole_word directly on byte spans.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/vocabulary/matching.hpp"

namespace zandrelo::vocabulary {
namespace {

using records::ModalitaConfronto;
using records::VoceVocabolario;

// Short names for the two comparison modes; EntryShape defaults to the normalised one.
constexpr auto kExact = ModalitaConfronto::Esatta;
constexpr auto kNormalised = ModalitaConfronto::Normalizzata;

// Holds only the fields a case varies. The defaults give an active, normalised, not whole-word
// entry with priority 0 and no aliases, so each row spells out just what it tests.
struct EntryShape {
  std::string id;
  std::string termine;
  ModalitaConfronto modalita = kNormalised;
  std::vector<std::string> alias = {};
  bool parola_intera = false;
  std::int32_t priorita = 0;
  bool attivo = true;
};

// Fills every other field with fixed values. rilevamenti is 3, not 0, so the unchanged-entries
// check in HitsInTextOrder would notice a search that wrote its hit count into the entries.
VoceVocabolario voce(const EntryShape& s) {
  return {.id = s.id,
          .termine = s.termine,
          .alias = s.alias,
          .categoria = records::EntityCategory::Cognome,
          .lingua = "it",
          .priorita = s.priorita,
          .attivo = s.attivo,
          .modalita = s.modalita,
          .parola_intera = s.parola_intera,
          .rilevamenti = 3};
}

// A hit reduced to what the cases compare: the id, the byte span in the searched text and the
// matched source text. The defaulted == lets EXPECT_EQ compare whole vectors of hits.
struct Hit {
  std::string id;
  std::uint64_t start;
  std::uint64_t end;
  std::string value;
  bool operator==(const Hit&) const = default;
};

// gtest uses this to print hits in failure messages, as id, start..end and the quoted text.
void PrintTo(const Hit& h, std::ostream* os) { *os << h.id << " " << h.start << ".." << h.end << " '" << h.value << "'"; }

// One table row: the vocabulary, the text searched and the expected hits, listed by start offset.
struct Case {
  std::string_view name;
  std::vector<EntryShape> entries;
  std::string_view text;
  std::vector<Hit> hits;
};

// Prints only the name, so gtest's parameter dumps stay short.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Match : public ::testing::TestWithParam<Case> {};

// The copy taken before the search lets the last check prove that the search reads its entries
// without changing any field.
TEST_P(Match, HitsInTextOrder) {
  const auto& c = GetParam();
  std::vector<VoceVocabolario> entries;
  for (const auto& s : c.entries) entries.push_back(voce(s));
  const auto before = entries;
  std::vector<Hit> hits;
  for (const auto& e : find_vocabulary_matches(entries, c.text)) hits.push_back({e.id, e.start, e.end, e.original_value});
  EXPECT_EQ(hits, c.hits);
  EXPECT_EQ(entries, before);  // rilevamenti and everything else untouched
}

// Offsets are bytes of the searched text, so an accented letter counts two: in the first case
// Rossì spans 12..18. Rõssi gives no hit because normalisation only lower-cases õ and does not
// fold it to o. Each id is voc_, the entry id and a counter shared by all entries and given in
// selection order. touching_spans_both_kept shows voc_a_0 then voc_b_1. In
// numbered_by_selection_sorted_by_start, the longer Alfa Beta takes 0 although it starts later. In
// whole_word_only, Rossini and Rossi2 are rejected.
const Case kCases[] = {
    // The accented hits are longer, so they are kept, and numbered, first.
    {.name = "normalised_case_and_accents",
     .entries = {{.id = "r", .termine = "Rossi"}},
     .text = "ROSSI rossi Rossì Rössi Rõssi",
     .hits = {{"voc_r_2", 0, 5, "ROSSI"}, {"voc_r_3", 6, 11, "rossi"}, {"voc_r_0", 12, 18, "Rossì"},
              {"voc_r_1", 19, 25, "Rössi"}}},
    {.name = "normalised_typographic_apostrophe",
     .entries = {{.id = "d", .termine = "Dell'Acqua"}},
     .text = "Via dell\u2019acqua 3",
     .hits = {{"voc_d_0", 4, 16, "dell\u2019acqua"}}},
    {.name = "normalised_accent_in_the_term",
     .entries = {{.id = "c", .termine = "Caffè"}},
     .text = "CAFFE e caffe",
     .hits = {{"voc_c_0", 0, 5, "CAFFE"}, {"voc_c_1", 8, 13, "caffe"}}},
    {.name = "normalised_white_space_run_covered_whole",
     .entries = {{.id = "m", .termine = "Mario Rossi"}},
     .text = "Mario   Rossi e Mario\nRossi",
     .hits = {{"voc_m_0", 0, 13, "Mario   Rossi"}, {"voc_m_1", 16, 27, "Mario\nRossi"}}},
    {.name = "normalised_term_trimmed",
     .entries = {{.id = "m", .termine = "  rossi\t"}},
     .text = "sig. Rossi",
     .hits = {{"voc_m_0", 5, 10, "Rossi"}}},
    {.name = "exact_is_case_sensitive",
     .entries = {{.id = "e", .termine = "Rossi", .modalita = kExact}},
     .text = "rossi ROSSI Rossi",
     .hits = {{"voc_e_0", 12, 17, "Rossi"}}},
    {.name = "exact_form_trimmed",
     .entries = {{.id = "e", .termine = "Rossi ", .modalita = kExact}},
     .text = "Rossi.",
     .hits = {{"voc_e_0", 0, 5, "Rossi"}}},
    {.name = "exact_does_not_fold",
     .entries = {{.id = "e", .termine = "Caffè", .modalita = kExact}},
     .text = "caffe Caffe Caffè",
     .hits = {{"voc_e_0", 12, 18, "Caffè"}}},
    {.name = "whole_word_only",
     .entries = {{.id = "r", .termine = "Rossi", .parola_intera = true}},
     .text = "Rossini Rossi2 Rossi-Bianchi l'Rossi Rossi",
     .hits = {{"voc_r_0", 15, 20, "Rossi"}, {"voc_r_1", 31, 36, "Rossi"}, {"voc_r_2", 37, 42, "Rossi"}}},
    {.name = "whole_word_at_text_start",
     .entries = {{.id = "r", .termine = "Rossi", .modalita = kExact, .parola_intera = true}},
     .text = "Rossi",
     .hits = {{"voc_r_0", 0, 5, "Rossi"}}},
    {.name = "whole_word_tested_on_the_input_text",
     .entries = {{.id = "r", .termine = "rossi", .parola_intera = true}},
     .text = "ROSSIÈ ROSSI",
     .hits = {{"voc_r_0", 8, 13, "ROSSI"}}},
    {.name = "longer_span_wins",
     .entries = {{.id = "a", .termine = "Mario Rossi"}, {.id = "b", .termine = "Rossi"}},
     .text = "Mario Rossi",
     .hits = {{"voc_a_0", 0, 11, "Mario Rossi"}}},
    {.name = "higher_priority_wins",
     .entries = {{.id = "a", .termine = "Rossi", .priorita = 1}, {.id = "b", .termine = "ROSSI", .priorita = 5}},
     .text = "Rossi",
     .hits = {{"voc_b_0", 0, 5, "Rossi"}}},
    {.name = "negative_priority_loses",
     .entries = {{.id = "a", .termine = "Rossi", .priorita = -1}, {.id = "b", .termine = "ROSSI", .priorita = 0}},
     .text = "Rossi",
     .hits = {{"voc_b_0", 0, 5, "Rossi"}}},
    {.name = "equal_priority_smaller_id_wins",
     .entries = {{.id = "b", .termine = "Rossi"}, {.id = "a", .termine = "rossi"}},
     .text = "Rossi",
     .hits = {{"voc_a_0", 0, 5, "Rossi"}}},
    {.name = "shorter_id_prefix_first",
     .entries = {{.id = "ab", .termine = "Rossi"}, {.id = "a", .termine = "rossi"}},
     .text = "Rossi",
     .hits = {{"voc_a_0", 0, 5, "Rossi"}}},
    {.name = "overlapping_occurrences_first_kept",
     .entries = {{.id = "x", .termine = "ana", .modalita = kExact}},
     .text = "anana",
     .hits = {{"voc_x_0", 0, 3, "ana"}}},
    {.name = "overlapping_occurrences_normalised",
     .entries = {{.id = "x", .termine = "ANA"}},
     .text = "anana",
     .hits = {{"voc_x_0", 0, 3, "ana"}}},
    {.name = "overlap_steps_by_characters",
     .entries = {{.id = "x", .termine = "èè", .modalita = kExact}},
     .text = "èèèè",
     .hits = {{"voc_x_0", 0, 4, "èè"}, {"voc_x_1", 4, 8, "èè"}}},
    {.name = "touching_spans_both_kept",
     .entries = {{.id = "a", .termine = "Mario"}, {.id = "b", .termine = "Rossi"}},
     .text = "MarioRossi",
     .hits = {{"voc_a_0", 0, 5, "Mario"}, {"voc_b_1", 5, 10, "Rossi"}}},
    {.name = "numbered_by_selection_sorted_by_start",
     .entries = {{.id = "A", .termine = "Alfa Beta"}, {.id = "B", .termine = "Bi"}},
     .text = "Bi e Alfa Beta",
     .hits = {{"voc_B_1", 0, 2, "Bi"}, {"voc_A_0", 5, 14, "Alfa Beta"}}},
    {.name = "aliases_after_the_termine",
     .entries = {{.id = "s", .termine = "Società Alfa", .alias = {"Alfa SpA", "  ", "ASA"}}},
     .text = "ASA, ovvero Alfa SpA o societa alfa",
     .hits = {{"voc_s_2", 0, 3, "ASA"}, {"voc_s_1", 12, 20, "Alfa SpA"}, {"voc_s_0", 23, 35, "societa alfa"}}},
    {.name = "disabled_entry_and_blank_forms",
     .entries = {{.id = "d", .termine = "Rossi", .attivo = false}, {.id = "b", .termine = " \t", .alias = {""}}},
     .text = "Rossi \t ",
     .hits = {}},
    {.name = "empty_vocabulary", .entries = {}, .text = "Rossi", .hits = {}},
    {.name = "empty_text", .entries = {{.id = "r", .termine = "Rossi"}}, .text = "", .hits = {}},
    // "i" matches only the first byte of İ's normal form "i" U+0307: no
    // whole source character, so no hit.
    {.name = "match_inside_an_expansion_dropped",
     .entries = {{.id = "i", .termine = "i"}},
     .text = "x\u0130y",
     .hits = {}},
    {.name = "expansion_matched_whole",
     .entries = {{.id = "i", .termine = "\u0130"}},
     .text = "x\u0130y \u0130",
     .hits = {{"voc_i_0", 1, 3, "\u0130"}, {"voc_i_1", 5, 7, "\u0130"}}},
    {.name = "normalised_hit_runs_to_the_text_end",
     .entries = {{.id = "m", .termine = "mario rossi"}},
     .text = "Il sig. MARIO ROSSI",
     .hits = {{"voc_m_0", 8, 19, "MARIO ROSSI"}}},
};

// Each row runs as its own test named by its name field, so names must be unique and usable as
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Vocabulary, Match, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the full DetectedEntity for one hit. The category comes from the entry, and the id is
// voc_ plus the entry id plus 0. Start 3 and end 7 are the bytes of ALFA in la ALFA srl. Source,
// High confidence, no deterministic validation and Pending review are the values expected for this
// vocabulary hit.
TEST(Match, EntityFieldsOfAHit) {
  auto v = voce({.id = "6f1c", .termine = "Alfa"});
  v.categoria = records::EntityCategory::Azienda;
  // The entry is normalised by default, so the term Alfa finds the upper-case ALFA.
  const auto hits = find_vocabulary_matches(std::vector{v}, "la ALFA srl");
  ASSERT_EQ(hits.size(), 1u);
  records::DetectedEntity expected;
  expected.id = "voc_6f1c_0";
  expected.category = records::EntityCategory::Azienda;
  expected.original_value = "ALFA";
  expected.start = 3;
  expected.end = 7;
  expected.source = records::DetectionSource::PersonalVocabulary;
  expected.confidence = records::ConfidenceLevel::High;
  expected.deterministically_validated = false;
  expected.review_status = records::ReviewStatus::Pending;
  EXPECT_EQ(hits[0], expected);
}

// A byte span [start, end) of text and whether is_whole_word should accept it.
struct WordCase {
  std::string_view name;
  std::string_view text;
  std::size_t start;
  std::size_t end;
  bool whole;
};

class WholeWord : public ::testing::TestWithParam<WordCase> {};

// is_whole_word judges the span only by the characters just before start and just after end,
// within the given text.
TEST_P(WholeWord, ByTheNeighbouringCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(is_whole_word(c.text, c.start, c.end), c.whole);
}

// Letters and digits of any script count as word characters, including a four-byte letter, an
// Arabic-Indic digit, a Roman numeral and superscript two. Hyphen, both apostrophes, low line, a
// combining mark and no-break space do not. Offsets are bytes, so after è the span starts at 2.
// The last three rows give false for an empty span between letters, an end past the text and a
// start after the end.
const WordCase kWordCases[] = {
    {.name = "whole_text", .text = "Rossi", .start = 0, .end = 5, .whole = true},
    {.name = "letter_after", .text = "Rossini", .start = 0, .end = 5, .whole = false},
    {.name = "digit_after", .text = "Rossi2", .start = 0, .end = 5, .whole = false},
    {.name = "letter_before", .text = "xRossi", .start = 1, .end = 6, .whole = false},
    {.name = "accented_letter_before", .text = "èRossi", .start = 2, .end = 7, .whole = false},
    {.name = "four_byte_letter_before", .text = "\U00010400Rossi", .start = 4, .end = 9, .whole = false},
    {.name = "hyphen_after", .text = "Rossi-Bianchi", .start = 0, .end = 5, .whole = true},
    {.name = "apostrophe_before", .text = "l'Rossi", .start = 2, .end = 7, .whole = true},
    {.name = "typographic_apostrophe_before", .text = "l\u2019Rossi", .start = 4, .end = 9, .whole = true},
    {.name = "low_line_after", .text = "Rossi_x", .start = 0, .end = 5, .whole = true},
    {.name = "arabic_indic_digit_after", .text = "Rossi\u0663", .start = 0, .end = 5, .whole = false},
    {.name = "roman_numeral_after", .text = "Rossi\u2161", .start = 0, .end = 5, .whole = false},
    {.name = "superscript_two_after", .text = "Rossi\u00B2", .start = 0, .end = 5, .whole = false},
    {.name = "combining_mark_after", .text = "Rossi\u0301", .start = 0, .end = 5, .whole = true},
    {.name = "no_break_space_around", .text = "\u00A0Rossi\u00A0", .start = 2, .end = 7, .whole = true},
    {.name = "empty_span_between_letters", .text = "ab", .start = 1, .end = 1, .whole = false},
    {.name = "end_past_the_text", .text = "Rossi", .start = 0, .end = 6, .whole = false},
    {.name = "start_after_end", .text = "Rossi", .start = 3, .end = 2, .whole = false},
};

INSTANTIATE_TEST_SUITE_P(Vocabulary, WholeWord, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::vocabulary
