/*
 * Tests match_dictionary_patterns over a registry: each match of each pattern becomes a
 * DetectedEntity whose id is dict_, dictionary id, pattern id, pattern index and match number
 * joined by underscores. Overlapping candidates are resolved in the order that
 * dictionary_match_priority_less is checked for directly. A pattern whose search fails is listed
 * as unapplied rather than treated as having no matches. The parameterised cases compare only id
 * and byte span through Kept. Separate tests cover full entity fields, equal-id ties, the work
 * bound, text that is not UTF-8, and the unapplied message.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary_fixtures.hpp"
#include "zandrelo/dictionaries/matching.hpp"

namespace {

using namespace zandrelo;
using dictionaries::CompiledDictionary;
using dictionaries::DictionaryRegistry;
using dictionaries::match_dictionary_patterns;
using dictionaries::testing::compiled;
using records::ConfidenceLevel;
using records::DetectedEntity;
using records::EntityCategory;

// A failed registration marks the test failed, but the remaining dictionaries are still registered
// and the registry is returned.
DictionaryRegistry registry_of(std::vector<CompiledDictionary> dictionaries) {
  DictionaryRegistry registry;
  for (auto& d : dictionaries) EXPECT_TRUE(register_dictionary(registry, std::move(d)));
  return registry;
}

// Holds the id and the half-open byte span [start, end), which is enough to tell which candidates
// survived.
struct Kept {
  std::string id;
  std::uint64_t start;
  std::uint64_t end;
  bool operator==(const Kept&) const = default;
};

void PrintTo(const Kept& k, std::ostream* os) { *os << k.id << " [" << k.start << "," << k.end << ")"; }

std::vector<Kept> kept(const std::vector<DetectedEntity>& entities) {
  std::vector<Kept> out;
  for (const auto& e : entities) out.push_back({e.id, e.start, e.end});
  return out;
}

TEST(MatchDictionaryPatterns, EntityCarriesTheDictionaryFields) {
  const auto found = match_dictionary_patterns(
      registry_of({compiled("sanita", {{"cartella", "CartellaClinica", R"(CC-\d{4})", "Low"}})}), "vedi CC-1234.");
  ASSERT_TRUE(found.complete());
  ASSERT_EQ(found.entities.size(), 1u);
  DetectedEntity expected;
  // Pattern index 0 in its dictionary, first match of that pattern. Start 5 is the byte after
  // "vedi ", and end 12 is 5 plus the seven bytes of "CC-1234".
  expected.id = "dict_sanita_cartella_0_0";
  expected.category = EntityCategory::CartellaClinica;
  expected.original_value = "CC-1234";
  expected.start = 5;
  expected.end = 12;
  expected.source = records::DetectionSource::Dictionary;
  // Confidence comes from the pattern's "Low" string. A new entity is Pending, has no placeholder
  // and is not deterministically validated.
  expected.confidence = ConfidenceLevel::Low;
  expected.deterministically_validated = false;
  expected.review_status = records::ReviewStatus::Pending;
  expected.placeholder = std::nullopt;
  EXPECT_EQ(found.entities[0], expected);
}

struct Case {
  std::string_view name;
  std::vector<CompiledDictionary> dictionaries;
  std::string text;
  std::vector<Kept> kept;  // ascending by start
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Matching : public ::testing::TestWithParam<Case> {};

// The expected spans are listed ascending by start, so the vector comparison also checks the order
// in which entities come out.
TEST_P(Matching, KeepsTheExpectedEntities) {
  const auto& c = GetParam();
  const auto found = match_dictionary_patterns(registry_of(c.dictionaries), c.text);
  // None of these cases reaches the work bound or contains invalid text, so each search is
  // expected to be complete.
  EXPECT_TRUE(found.complete());
  EXPECT_EQ(kept(found.entities), c.kept);
}

// Ids end in pattern index then match number, both counted before any candidate is dropped. A
// pattern that never matches still takes index 0. In "uno MAT1 tre" the \w+ matches are numbered
// 0, 1 and 2, although match 1 loses to the High "MAT1". Overlaps are settled by confidence, then
// length, then the smaller id. A candidate that partly overlaps a kept one is dropped whole, while
// spans that only touch, such as [0,2) and [2,4), both stay. Offsets are byte offsets into the
// UTF-8 text.
const Case kCases[] = {
    {"empty_registry", {}, "Mario Rossi", {}},
    {"no_match", {compiled("d", {{"p", "Nome", "Rossi", "High"}})}, "Bianchi", {}},
    {"empty_text", {compiled("d", {{"p", "Nome", "Rossi", "High"}})}, "", {}},
    {"pattern_index_counts_a_pattern_that_never_matches",
     {compiled("d", {{"never", "Nome", "zzz", "High"}, {"name", "Nome", "Rossi", "High"}})},
     "Rossi e Rossi",
     {{"dict_d_name_1_0", 0, 5}, {"dict_d_name_1_1", 8, 13}}},
    {"match_numbers_in_text_order", {compiled("d", {{"n", "Importo", R"(\d+)", "High"}})}, "1 22 333",
     {{"dict_d_n_0_0", 0, 1}, {"dict_d_n_0_1", 2, 4}, {"dict_d_n_0_2", 5, 8}}},
    {"pattern_index_starts_afresh_per_dictionary",
     {compiled("a", {{"x", "Nome", "zzz", "High"}, {"y", "Nome", "Rossi", "High"}}),
      compiled("b", {{"z", "Cognome", "Bianchi", "High"}})},
     "Rossi Bianchi",
     {{"dict_a_y_1_0", 0, 5}, {"dict_b_z_0_0", 6, 13}}},
    {"high_beats_longer_medium",
     {compiled("d", {{"long", "NomeCompleto", "Mario Rossi", "Medium"}, {"short", "Cognome", "Rossi", "High"}})},
     "Mario Rossi",
     {{"dict_d_short_1_0", 6, 11}}},
    {"medium_beats_longer_low",
     {compiled("d", {{"long", "NomeCompleto", "Mario Rossi", "Low"}, {"short", "Cognome", "Rossi", "x"}})},
     "Mario Rossi",
     {{"dict_d_short_1_0", 6, 11}}},
    {"equal_confidence_longer_wins",
     {compiled("d", {{"short", "Cognome", "Rossi", "High"}, {"long", "NomeCompleto", "Mario Rossi", "High"}})},
     "Mario Rossi",
     {{"dict_d_long_1_0", 0, 11}}},
    {"equal_length_smaller_id_wins",
     {compiled("d", {{"zeta", "Nome", "Rossi M", "High"}, {"alfa", "Nome", "o Rossi", "High"}})},
     "Mario Rossi M",
     {{"dict_d_alfa_1_0", 4, 11}}},
    {"same_span_two_patterns_one_entity",
     {compiled("d", {{"b", "Cognome", "Rossi", "High"}, {"a", "Nome", "Rossi", "High"}})},
     "Rossi",
     {{"dict_d_a_1_0", 0, 5}}},
    {"smaller_id_across_dictionaries",
     {compiled("b", {{"p", "Cognome", "Rossi", "High"}}), compiled("a", {{"p", "Nome", "Rossi", "High"}})},
     "Rossi",
     {{"dict_a_p_0_0", 0, 5}}},
    {"touching_spans_both_stay",
     {compiled("d", {{"x", "Nome", "ab", "High"}, {"y", "Nome", "cd", "Low"}})},
     "abcd",
     {{"dict_d_x_0_0", 0, 2}, {"dict_d_y_1_0", 2, 4}}},
    {"partial_overlap_drops_the_whole_candidate",
     {compiled("d", {{"x", "Nome", "abc", "High"}, {"y", "Nome", "cdef", "Low"}})},
     "abcdef",
     {{"dict_d_x_0_0", 0, 3}}},
    {"dropped_matches_leave_gaps_in_numbers",
     {compiled("d", {{"word", "Nome", R"(\w+)", "Low"}, {"code", "Matricola", "MAT1", "High"}})},
     "uno MAT1 tre",
     {{"dict_d_word_0_0", 0, 3}, {"dict_d_code_1_0", 4, 8}, {"dict_d_word_0_2", 9, 12}}},
    {"offsets_are_bytes",
     {compiled("d", {{"p", "Cognome", "Rossi", "High"}})},
     "\xC3\xA0\xC3\xA8 Rossi",  // "àè Rossi": two characters, four bytes
     {{"dict_d_p_0_0", 5, 10}}},
    {"unicode_classes", {compiled("d", {{"p", "Nome", R"(\b\w+\b)", "High"}})}, "citt\xC3\xA0",
     {{"dict_d_p_0_0", 0, 6}}},
    // Empty matches give no entity but keep their match numbers: `a*` on
    // "baaa" finds [0,0] then [1,4].
    {"empty_match_takes_its_number", {compiled("d", {{"p", "Nome", "a*", "High"}})}, "baaa",
     {{"dict_d_p_0_1", 1, 4}}},
    {"empty_pattern_gives_nothing", {compiled("d", {{"p", "Nome", "", "High"}})}, "abc", {}},
    {"nested_repetition_on_ordinary_text", {compiled("d", {{"p", "Matricola", R"((\w+\s?)+\d)", "High"}})},
     "matricola 42, reparto 7.",
     {{"dict_d_p_0_0", 0, 12}, {"dict_d_p_0_1", 14, 23}}},
};

INSTANTIATE_TEST_SUITE_P(MatchDictionaryPatterns, Matching, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two ids can be equal across dictionaries ("a" with "b_c", "a_b" with "c"):
// such a tie keeps discovery order, which is registry order.
TEST(MatchDictionaryPatterns, EqualIdsTieBrokenByDiscoveryOrder) {
  // Both dictionaries produce the id dict_a_b_c_0_0, so confidence, length and id all tie. The
  // category of the survivor shows which one wins, although "a_b" is registered first.
  const auto found = match_dictionary_patterns(
      registry_of({compiled("a_b", {{"c", "Cognome", "Rossi", "High"}}), compiled("a", {{"b_c", "Nome", "Rossi", "High"}})}),
      "Rossi");
  ASSERT_EQ(found.entities.size(), 1u);
  EXPECT_EQ(found.entities[0].category, EntityCategory::Nome);  // dictionary "a" is searched first
}

TEST(MatchDictionaryPatterns, WorkBoundIsReportedNeverTakenForNoMatch) {
  // Nested repetition over letters with no digit explodes; the bound stops
  // it. The dictionary's other pattern still counts; the other dictionary is
  // fully applied.
  const std::string text = std::string(40, 'a') + " Rossi!";
  const auto found = match_dictionary_patterns(
      registry_of({compiled("d", {{"ok", "Cognome", "Rossi", "High"}, {"slow", "Matricola", R"((\w+\s?)+\d)", "High"}}),
                   compiled("e", {{"p", "Nome", "aaa", "Low"}})}),
      text);
  ASSERT_EQ(found.unapplied.size(), 1u);
  EXPECT_EQ(found.unapplied[0],
            (dictionaries::UnappliedPattern{"d", "slow", 1, regex::SearchError::LimitReached}));
  EXPECT_EQ(found.unapplied_dictionaries(), std::vector<std::string>{"d"});
  EXPECT_FALSE(found.complete());
  // Entities come out ordered by start, so the last one is the Rossi match at the end of the text,
  // after dictionary e's matches on the leading letters.
  ASSERT_FALSE(found.entities.empty());
  EXPECT_EQ(found.entities.back().id, "dict_d_ok_0_0");
}

TEST(MatchDictionaryPatterns, TextThatIsNotUtf8LeavesEveryPatternUnapplied) {
  // The lone 0xFF byte makes the text invalid UTF-8. Unapplied entries are ordered by dictionary
  // id, a before b even though b is registered first, and then by pattern index within a.
  const auto found = match_dictionary_patterns(
      registry_of({compiled("b", {{"p", "Nome", "x", "Low"}}), compiled("a", {{"q", "Nome", "x", "Low"}, {"r", "Nome", "y", "Low"}})}),
      "x\xFFy");
  EXPECT_TRUE(found.entities.empty());
  EXPECT_EQ(found.unapplied,
            (std::vector<dictionaries::UnappliedPattern>{{"a", "q", 0, regex::SearchError::InvalidUtf8},
                                                         {"a", "r", 1, regex::SearchError::InvalidUtf8},
                                                         {"b", "p", 0, regex::SearchError::InvalidUtf8}}));
  // Three unapplied patterns reduce to two dictionary ids, each listed once.
  EXPECT_EQ(found.unapplied_dictionaries(), (std::vector<std::string>{"a", "b"}));
}

TEST(MatchDictionaryPatterns, UnappliedLineNamesIdsOnly) {
  // The message quotes the ids as given, leaving the apostrophe in p'1 unescaped, and appends the
  // pattern index and the error's description.
  EXPECT_EQ(dictionaries::unapplied_line({"sanita", "p'1", 3, regex::SearchError::LimitReached}),
            "dizionario 'sanita', pattern 'p'1' (indice 3) non applicato: "
            "ricerca interrotta: limite di lavoro raggiunto");
}

// a_first is the expected result of dictionary_match_priority_less(a, b), that is, whether a ranks
// ahead of b.
struct PriorityCase {
  std::string_view name;
  DetectedEntity a;
  DetectedEntity b;
  bool a_first;
};

void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class Priority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(Priority, Orders) {
  EXPECT_EQ(dictionaries::dictionary_match_priority_less(GetParam().a, GetParam().b), GetParam().a_first);
}

// Keys are compared in order. Confidence comes first, ranking High before Medium before Low
// whatever the length. Then span length, so z [5,9) beats a [0,3). Then the id, compared bytewise
// with a prefix first. Start never decides, so entities equal on all three keys are not less
// either way. The id with a byte above 0x7F after "dict_" sorts after "dict_z", because that byte
// compares greater than 'z'.
const PriorityCase kPriority[] = {
    {"high_before_medium", DetectedEntity{.id = "z", .start = 0, .end = 1, .confidence = ConfidenceLevel::High},
     DetectedEntity{.id = "a", .start = 0, .end = 9, .confidence = ConfidenceLevel::Medium}, true},
    {"low_after_medium", DetectedEntity{.id = "a", .start = 0, .end = 9, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "z", .start = 0, .end = 1, .confidence = ConfidenceLevel::Medium}, false},
    {"longer_first", DetectedEntity{.id = "z", .start = 5, .end = 9, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "a", .start = 0, .end = 3, .confidence = ConfidenceLevel::Low}, true},
    {"smaller_id_first", DetectedEntity{.id = "dict_a", .start = 5, .end = 8, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "dict_b", .start = 0, .end = 3, .confidence = ConfidenceLevel::Low}, true},
    {"prefix_first", DetectedEntity{.id = "dict_a", .start = 0, .end = 1, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "dict_a_", .start = 0, .end = 1, .confidence = ConfidenceLevel::Low}, true},
    {"bytes_not_letters",
     DetectedEntity{.id = "dict_\xC3\xA0", .start = 0, .end = 1, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "dict_z", .start = 0, .end = 1, .confidence = ConfidenceLevel::Low}, false},
    {"equal_is_not_less", DetectedEntity{.id = "x", .start = 0, .end = 1, .confidence = ConfidenceLevel::Low},
     DetectedEntity{.id = "x", .start = 4, .end = 5, .confidence = ConfidenceLevel::Low}, false},
};

INSTANTIATE_TEST_SUITE_P(DictionaryMatchPriority, Priority, ::testing::ValuesIn(kPriority),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
