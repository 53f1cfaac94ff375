// The one-pass walk must give exactly what handling the entries one by one
// gives, and must refuse every answer and mapping it cannot prove that for.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "restore_steps.hpp"

namespace {

using namespace zandrelo;
using pseudonymization::RestoreOutcome;
using records::MappingEntry;

// Runs the entry-by-entry restore on its own copy of the answer and returns the outcome it filled,
// so the one-pass result has a reference to be compared against.
RestoreOutcome in_turn(std::string_view answer, const std::vector<MappingEntry>& mapping) {
  RestoreOutcome out;
  pseudonymization::restore_in_turn(std::string(answer), mapping, out);
  return out;
}

// One table row: taken says whether restore_in_one_pass must accept this answer and mapping and
// return true.
struct Case {
  std::string_view name;
  std::string_view answer;
  std::vector<MappingEntry> mapping;
  bool taken;  // the one-pass walk applies
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OnePass : public ::testing::TestWithParam<Case> {};

// Checks both directions: an accepted row must match the entry-by-entry outcome, and a refused row
// must leave the outcome default-constructed, with no partial text, counts or lists.
TEST_P(OnePass, AppliesOnlyWhereItCanAndThenAgrees) {
  const Case& c = GetParam();
  RestoreOutcome fast;
  // ASSERT rather than EXPECT, so a wrong accept or refuse stops the test before the outcome is
  // compared under the wrong assumption.
  ASSERT_EQ(pseudonymization::restore_in_one_pass(c.answer, c.mapping, fast), c.taken);
  if (c.taken)
    EXPECT_EQ(fast, in_turn(c.answer, c.mapping));
  else
    EXPECT_EQ(fast, RestoreOutcome{});
}

// The refused rows show what the walk will not take: a value holding a bracket, a placeholder
// without brackets or with an inner bracket, and stray brackets around placeholders, as in
// "[X[A_1]Y]", where replacing A_1 with Mario gives "[XMarioY]", itself an entry.
const Case kCases[] = {
    {"plain_placeholders", "[A_1] e [B_2] e [A_1]", {{"[A_1]", "x"}, {"[B_2]", "y"}}, true},
    {"stray_pair_with_nothing_between", "[nota] [A_1]", {{"[A_1]", "x"}}, true},
    {"stray_close_then_open", "] [A_1] [", {{"[A_1]", "x"}}, true},
    {"missing_and_tolerant_without_change", "<B_1>? no: B_10", {{"[A_1]", "x"}, {"[B_2]", "y"}}, true},
    {"tolerant_match_in_the_answer_absorbed",
     "<A_1> [B_1] **[ A_1 ]**",
     {{"[A_1]", "x"}, {"[B_1]", "y"}, {"[A_1]", "z"}},
     true},
    {"tolerant_match_damaging_an_occurrence", "[B-A_1]", {{"[A_1]", "x"}, {"[B-A_1]", "y"}}, true},
    {"tolerant_match_inside_a_value", "[A_1] <B_1>", {{"[A_1]", "x B_1"}, {"[B_1]", "y"}, {"[C]", "z"}}, true},
    {"tolerant_match_between_stray_brackets", "[x <A_1> y]", {{"[A_1]", "v"}, {"[xvy]", "z"}}, true},
    {"unsearchable_entries_allowed", "[] [A_1]", {{"", "x"}, {"[]", "y"}, {"[A_1]", "z"}}, true},
    {"value_with_a_bracket", "[A_1]", {{"[A_1]", "x]"}}, false},
    {"placeholder_without_brackets", "A_1", {{"A_1", "x"}}, false},
    {"placeholder_with_inner_bracket", "[[A]]", {{"[[A]]", "x"}}, false},
    {"stray_open_placeholder_stray_close", "[X[A_1]Y]", {{"[A_1]", "Mario"}, {"[XMarioY]", "z"}}, false},
    {"stray_open_two_placeholders_stray_close", "[ [A_1][A_1] ]", {{"[A_1]", "x"}}, false},
};

// Turns each row's name into its test name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OnePass, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Random answers and mappings over pieces that make placeholders, altered
// forms, stray brackets and values that join into new placeholders.
TEST(OnePass, SameOutcomeAsEntryByEntry) {
  // A fixed seed makes every round repeat identically; the round number printed on failure locates
  // the failing answer.
  std::mt19937_64 random(61022);
  constexpr std::array<std::string_view, 24> kAnswerPieces = {
      "[A_1]", "[B]", "[A_1", "A_1", "<A_1>", "**", "[", "]", " ", "\u00A0", "x", "A", "_", "1", "[B",
      "B]", "<", ">", "[ B ]", "[x]", "[B-A_1]", "-", "[ A_1 ]", "<B>"};
  // "[A_1]" appears twice so duplicate entries are common; "", "[]" and "[ ]" give entries with
  // little or nothing to search for.
  constexpr std::array<std::string_view, 12> kPlaceholders = {"[A_1]", "[B]", "[A]", "[A_1]", "A_1", "[[B]]",
                                                              "[]",    "",    "[ ]", "[x]",   "[B-A_1]", "[B-x]"};
  // The last three values hold brackets; the draw below takes from them only in about one round in
  // eight.
  constexpr std::array<std::string_view, 14> kValues = {"", "x", "A_1", "B", " A", "A", "$1\\", "_1", "1",
                                                        "*", "<", "[A_1]", "]", "["};
  int taken = 0;
  // After the loop, at least 700 of the 2000 rounds must have been accepted, or the comparison
  // would prove little.
  for (int round = 0; round < 2000; ++round) {
    std::string answer;
    // Between 0 and 9 pieces, so the empty answer is among the inputs.
    const int pieces = static_cast<int>(random() % 10);
    for (int i = 0; i < pieces; ++i) answer += kAnswerPieces[random() % kAnswerPieces.size()];
    std::vector<MappingEntry> mapping;
    // Between 0 and 4 entries, so the empty mapping is tried too.
    const int entries = static_cast<int>(random() % 5);
    // With one chance in eight the index covers all 14 values, otherwise only the first 11, which
    // hold no bracket.
    for (int i = 0; i < entries; ++i) {
      // Values with brackets rarely, so that the one-pass walk often applies.
      const std::size_t v = random() % 8 == 0 ? random() % kValues.size() : random() % (kValues.size() - 3);
      mapping.push_back({std::string(kPlaceholders[random() % kPlaceholders.size()]), std::string(kValues[v])});
    }
    RestoreOutcome fast;
    // Refused rounds are skipped: only an accepted walk has to agree, and empty refusals are
    // checked by the table test.
    if (!pseudonymization::restore_in_one_pass(answer, mapping, fast)) continue;
    ++taken;
    // ASSERT stops at the first disagreement, with the answer that caused it in the message.
    ASSERT_EQ(fast, in_turn(answer, mapping)) << "round " << round << " answer \"" << answer << "\"";
  }
  // The comparison must not be vacuous.
  EXPECT_GT(taken, 700) << taken;
}

}  // namespace
