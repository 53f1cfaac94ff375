#include "zandrelo/pseudonymization/restore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using records::MappingEntry;

struct Case {
  std::string_view name;
  std::string_view answer;
  std::vector<MappingEntry> mapping;
  std::string_view restored_text;
  std::vector<std::string> missing;
  std::vector<std::string> altered;
  std::uint64_t restored;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Restore : public ::testing::TestWithParam<Case> {};

TEST_P(Restore, GivesTheOutcome) {
  const Case& c = GetParam();
  const auto r = pseudonymization::restore_placeholders(c.answer, records::EntityMapping{c.mapping});
  EXPECT_EQ(r.restored_text, c.restored_text);
  EXPECT_EQ(r.missing, c.missing);
  EXPECT_EQ(r.altered, c.altered);
  EXPECT_EQ(r.total, c.mapping.size());
  EXPECT_EQ(r.restored, c.restored);
  EXPECT_EQ(r.restored + r.missing.size(), r.total);
}

const MappingEntry kMario{"[PERSONA_1]", "Mario Rossi"};

const Case kCases[] = {
    {.name = "empty_mapping", .answer = "testo [PERSONA_1]", .mapping = {}, .restored_text = "testo [PERSONA_1]",
     .missing = {}, .altered = {}, .restored = 0},
    {.name = "exact_twice_counts_once",
     .answer = "[PERSONA_1] e ancora [PERSONA_1].",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e ancora Mario Rossi.",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "exact_between_asterisks_stays_bold",
     .answer = "**[PERSONA_1]**",
     .mapping = {kMario},
     .restored_text = "**Mario Rossi**",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "angle_brackets_in_bold_matched_whole",
     .answer = "Caro **<PERSONA_1>**,",
     .mapping = {kMario},
     .restored_text = "Caro Mario Rossi,",
     .missing = {}, .altered = {"**<PERSONA_1>**"}, .restored = 1},
    {.name = "blanks_inside_brackets",
     .answer = "a [ PERSONA_1 ] b",
     .mapping = {kMario},
     .restored_text = "a Mario Rossi b",
     .missing = {}, .altered = {"[ PERSONA_1 ]"}, .restored = 1},
    {.name = "no_break_spaces_inside_brackets",
     .answer = "a [\u00A0PERSONA_1\u00A0] b",
     .mapping = {kMario},
     .restored_text = "a Mario Rossi b",
     .missing = {}, .altered = {"[\u00A0PERSONA_1\u00A0]"}, .restored = 1},
    {.name = "openers_and_closers_need_not_agree",
     .answer = "[PERSONA_1> e <PERSONA_1]",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e <PERSONA_1]",
     .missing = {}, .altered = {"[PERSONA_1>"}, .restored = 1},
    {.name = "bare_word",
     .answer = "Scrivi a PERSONA_1 oggi",
     .mapping = {kMario},
     .restored_text = "Scrivi a Mario Rossi oggi",
     .missing = {}, .altered = {"PERSONA_1"}, .restored = 1},
    {.name = "unclosed_bracket_takes_the_bare_word",
     .answer = "[PERSONA_1 e poi",
     .mapping = {kMario},
     .restored_text = "[Mario Rossi e poi",
     .missing = {}, .altered = {"PERSONA_1"}, .restored = 1},
    {.name = "other_case_is_missing",
     .answer = "persona_1",
     .mapping = {kMario},
     .restored_text = "persona_1",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 0},
    {.name = "only_a_longer_number_is_missing",
     .answer = "solo PERSONA_10 e [PERSONA_10]",
     .mapping = {kMario},
     .restored_text = "solo PERSONA_10 e [PERSONA_10]",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 0},
    {.name = "word_boundary_is_unicode",
     .answer = "PERSONA_1è",
     .mapping = {kMario},
     .restored_text = "PERSONA_1è",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 0},
    {.name = "one_and_ten_apart",
     .answer = "[PERSONA_10] [PERSONA_1]",
     .mapping = {kMario, {"[PERSONA_10]", "Anna Bianchi"}},
     .restored_text = "Anna Bianchi Mario Rossi",
     .missing = {}, .altered = {}, .restored = 2},
    {.name = "ten_and_one_apart",
     .answer = "[PERSONA_10] [PERSONA_1]",
     .mapping = {{"[PERSONA_10]", "Anna Bianchi"}, kMario},
     .restored_text = "Anna Bianchi Mario Rossi",
     .missing = {}, .altered = {}, .restored = 2},
    {.name = "exact_leaves_a_bare_word_alone",
     .answer = "[PERSONA_1] e PERSONA_1",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e PERSONA_1",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "only_the_leftmost_altered_form",
     .answer = "<PERSONA_1> e [ PERSONA_1 ]",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e [ PERSONA_1 ]",
     .missing = {}, .altered = {"<PERSONA_1>"}, .restored = 1},
    {.name = "value_inserted_literally",
     .answer = "[X_1] e <X_1>",
     .mapping = {{"[X_1]", "$1\\ $0 ${x}"}, {"[X_2]", "\\1"}},
     .restored_text = "$1\\ $0 ${x} e <X_1>",
     .missing = {"[X_2]"}, .altered = {}, .restored = 1},
    {.name = "tolerant_value_inserted_literally",
     .answer = "<X_1>",
     .mapping = {{"[X_1]", "$1\\"}},
     .restored_text = "$1\\",
     .missing = {}, .altered = {"<X_1>"}, .restored = 1},
    {.name = "value_holding_its_own_placeholder_not_searched_again",
     .answer = "[PERSONA_1] [PERSONA_1]",
     .mapping = {{"[PERSONA_1]", "x [PERSONA_1]"}},
     .restored_text = "x [PERSONA_1] x [PERSONA_1]",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "later_entry_replaces_inside_an_earlier_value",
     .answer = "[NOTA_1]",
     .mapping = {{"[NOTA_1]", "vedi [PERSONA_1]"}, kMario},
     .restored_text = "vedi Mario Rossi",
     .missing = {}, .altered = {}, .restored = 2},
    {.name = "value_joined_with_the_answer_makes_a_later_placeholder",
     .answer = "[X[A_1]Y]",
     .mapping = {{"[A_1]", "Mario"}, {"[XMarioY]", "fatto"}},
     .restored_text = "fatto",
     .missing = {}, .altered = {}, .restored = 2},
    {.name = "tolerant_replacement_is_searched_by_later_entries",
     .answer = "<A_1>",
     .mapping = {{"[A_1]", "B_1"}, {"[B_1]", "fine"}},
     .restored_text = "fine",
     .missing = {}, .altered = {"<A_1>", "B_1"}, .restored = 2},
    {.name = "same_placeholder_twice_second_missing",
     .answer = "[A_1]",
     .mapping = {{"[A_1]", "uno"}, {"[A_1]", "due"}},
     .restored_text = "uno",
     .missing = {"[A_1]"}, .altered = {}, .restored = 1},
    {.name = "same_placeholder_twice_second_finds_the_first_value",
     .answer = "[A_1]",
     .mapping = {{"[A_1]", "A_1 bis"}, {"[A_1]", "due"}},
     .restored_text = "due bis",
     .missing = {}, .altered = {"A_1"}, .restored = 2},
    {.name = "inner_text_is_escaped",
     .answer = "AxB e <A.B>",
     .mapping = {{"[A.B]", "punto"}},
     .restored_text = "AxB e punto",
     .missing = {}, .altered = {"<A.B>"}, .restored = 1},
    {.name = "inner_text_with_every_special_character",
     .answer = "<a\\.+*?()|{}^$#&-~b>",
     .mapping = {{"[a\\.+*?()|{}^$#&-~b]", "ok"}},
     .restored_text = "ok",
     .missing = {}, .altered = {"<a\\.+*?()|{}^$#&-~b>"}, .restored = 1},
    // Escaped, "<" and ">" would be word boundaries and "[A]" would match.
    {.name = "inner_angle_brackets_stand_for_themselves",
     .answer = "[A] e [<A>>",
     .mapping = {{"[<A>]", "ok"}},
     .restored_text = "[A] e ok",
     .missing = {}, .altered = {"[<A>>"}, .restored = 1},
    // Entries that never come from pseudonymisation.
    {.name = "empty_placeholder_missing",
     .answer = "abc",
     .mapping = {{"", "x"}},
     .restored_text = "abc",
     .missing = {""}, .altered = {}, .restored = 0},
    {.name = "only_brackets_missing_even_when_present",
     .answer = "[] e [[]]",
     .mapping = {{"[]", "x"}, {"[[]]", "y"}, {"]", "z"}},
     .restored_text = "[] e [[]]",
     .missing = {"[]", "[[]]", "]"}, .altered = {}, .restored = 0},
    {.name = "placeholder_without_brackets_found_exactly",
     .answer = "ciao PERSONA_1",
     .mapping = {{"PERSONA_1", "Mario"}},
     .restored_text = "ciao Mario",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "answer_not_utf8_exact_still_restored",
     .answer = "\xFF [A_1] <B_1>",
     .mapping = {{"[A_1]", "uno"}, {"[B_1]", "due"}},
     .restored_text = "\xFF uno <B_1>",
     .missing = {"[B_1]"}, .altered = {}, .restored = 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, Restore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
