/*
 * Checks restore_placeholders, which takes an answer and an EntityMapping and returns the restored
 * text, the counts and the lists missing, altered, unknown and used. A parameterised table fixes
 * the whole outcome for exact placeholders, altered forms (other brackets, blanks, bold, markdown
 * escapes, letter case, separators, bare words), invented placeholders and entries of odd shapes.
 * Every row also checks that restored plus missing equals total and that used is no longer than
 * restored. Two more tests check the order of used and a mapping of twenty thousand entries.
 */
#include "zandrelo/pseudonymization/restore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using records::MappingEntry;

// The expected outcome of one row; unknown defaults to empty, so rows with no invented placeholder
// can leave it out of their designated initialisers.
struct Case {
  std::string_view name;
  std::string_view answer;
  std::vector<MappingEntry> mapping;
  // The answer after every replacement; values go in literally and are never searched again.
  std::string_view restored_text;
  // Placeholders of entries that nothing in the answer restored, in the mapping's order, as the
  // rows bare_with_a_blank_is_prose and only_brackets_missing_even_when_present show.
  std::vector<std::string> missing;
  // Each altered form as it stood in the answer, markup included, such as "[**PERSONA_1**]" or the
  // bare "PERSONA_1".
  std::vector<std::string> altered;
  // Entries restored; a placeholder found several times counts once, so "[PERSONA_1] e ancora
  // [PERSONA_1]" gives 1.
  std::uint64_t restored;
  std::vector<std::string> unknown = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Restore : public ::testing::TestWithParam<Case> {};

TEST_P(Restore, GivesTheOutcome) {
  const Case& c = GetParam();
  // The row's entry vector is wrapped in an EntityMapping in its given order, which decides which
  // duplicate wins and the order of missing.
  const auto r = pseudonymization::restore_placeholders(c.answer, records::EntityMapping{c.mapping});
  EXPECT_EQ(r.restored_text, c.restored_text);
  EXPECT_EQ(r.missing, c.missing);
  EXPECT_EQ(r.altered, c.altered);
  // total is the number of mapping entries, duplicates included: two "[A_1]" entries give a total
  // of 2 with one restored and one missing.
  EXPECT_EQ(r.total, c.mapping.size());
  EXPECT_EQ(r.restored, c.restored);
  EXPECT_EQ(r.unknown, c.unknown);
  // Each entry is either restored or missing, never both or neither; the stored mapping row gives
  // 3 restored and 0 missing out of 3.
  EXPECT_EQ(r.restored + r.missing.size(), r.total);
  // used may not list more placeholders than were restored.
  EXPECT_LE(r.used.size(), r.restored);
}

// Entries shared by many rows; kMario's placeholder is the one most altered forms below stand for.
const MappingEntry kMario{"[PERSONA_1]", "Mario Rossi"};
const MappingEntry kAnna{"[PERSONA_2]", "Anna Bianchi"};
// kPhone and kCf show that inside brackets letter case may differ and a blank may stand for an
// underscore: "[telefono_6]" and "[codice fiscale 1]" are both restored.
const MappingEntry kPhone{"[TELEFONO_6]", "340 1122334"};
const MappingEntry kCf{"[CODICE_FISCALE_1]", "RSSMRA80A01H501U"};

// Reading the rows: an exact placeholder is never listed as altered, even between asterisks or
// inside extra brackets; an answer placeholder whose label and number the mapping lacks goes to
// unknown in bracketed form (bare PERSONA_10 gives "[PERSONA_10]"), while PERSONA_1x, PERSONA_1è
// and "[NOTALABEL_3]" are left alone; a longer number never matches a shorter one; an empty or
// brackets-only placeholder is missing even when present; bytes that are not UTF-8 do not stop the
// exact or the altered restore.
const Case kCases[] = {
    {.name = "empty_mapping", .answer = "testo [PERSONA_1]", .mapping = {}, .restored_text = "testo [PERSONA_1]",
     .missing = {}, .altered = {}, .restored = 0, .unknown = {"[PERSONA_1]"}},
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
    {.name = "angle_brackets_in_bold_keep_the_bold",
     .answer = "Caro **<PERSONA_1>**,",
     .mapping = {kMario},
     .restored_text = "Caro **Mario Rossi**,",
     .missing = {}, .altered = {"<PERSONA_1>"}, .restored = 1},
    {.name = "bold_inside_brackets_goes",
     .answer = "[**PERSONA_1**] e [ *persona_1* ]",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e Mario Rossi",
     .missing = {}, .altered = {"[**PERSONA_1**]", "[ *persona_1* ]"}, .restored = 1},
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
     .restored_text = "Mario Rossi e Mario Rossi",
     .missing = {}, .altered = {"[PERSONA_1>", "<PERSONA_1]"}, .restored = 1},
    {.name = "every_bracket_assistants_use",
     .answer = "«PERSONA_1» (PERSONA_1) {PERSONA_1} \uFF3BPERSONA_1\uFF3D <PERSONA_1>",
     .mapping = {kMario},
     .restored_text = "Mario Rossi Mario Rossi Mario Rossi Mario Rossi Mario Rossi",
     .missing = {},
     .altered = {"«PERSONA_1»", "(PERSONA_1)", "{PERSONA_1}", "\uFF3BPERSONA_1\uFF3D", "<PERSONA_1>"},
     .restored = 1},
    {.name = "markdown_escapes",
     .answer = "\\[PERSONA\\_1\\] e \\[CODICE\\_FISCALE\\_1\\]",
     .mapping = {kMario, kCf},
     .restored_text = "Mario Rossi e RSSMRA80A01H501U",
     .missing = {}, .altered = {"\\[PERSONA\\_1\\]", "\\[CODICE\\_FISCALE\\_1\\]"}, .restored = 2},
    {.name = "any_letter_case_and_separator_in_brackets",
     .answer = "[telefono_6], [Persona_1], [PERSONA 1], [persona-1], [PERSONA1], [codice fiscale 1]",
     .mapping = {kMario, kPhone, kCf},
     .restored_text = "340 1122334, Mario Rossi, Mario Rossi, Mario Rossi, Mario Rossi, RSSMRA80A01H501U",
     .missing = {},
     .altered = {"[telefono_6]", "[Persona_1]", "[PERSONA 1]", "[persona-1]", "[PERSONA1]", "[codice fiscale 1]"},
     .restored = 3},
    {.name = "bare_word_in_any_case",
     .answer = "Scrivi a PERSONA_1 oggi, poi a persona_1 e a _Persona_1_",
     .mapping = {kMario},
     .restored_text = "Scrivi a Mario Rossi oggi, poi a Mario Rossi e a _Mario Rossi_",
     .missing = {}, .altered = {"PERSONA_1", "persona_1", "Persona_1"}, .restored = 1},
    // Without brackets only an underscore joins label and number: "CAP 20121"
    // and "persona 1" are prose.
    {.name = "bare_with_a_blank_is_prose",
     .answer = "la persona 1 al CAP 20121",
     .mapping = {kMario, {"[CAP_20121]", "x"}},
     .restored_text = "la persona 1 al CAP 20121",
     .missing = {"[PERSONA_1]", "[CAP_20121]"}, .altered = {}, .restored = 0},
    {.name = "unclosed_bracket_takes_the_bare_word",
     .answer = "[PERSONA_1 e poi\naltro]",
     .mapping = {kMario},
     .restored_text = "[Mario Rossi e poi\naltro]",
     .missing = {}, .altered = {"PERSONA_1"}, .restored = 1},
    {.name = "words_put_inside_the_brackets_are_shown",
     .answer = "Il locatore [PERSONA_1 Rossi] e (PERSONA_2, avv.)",
     .mapping = {kMario, kAnna},
     .restored_text = "Il locatore [Mario Rossi Rossi] e (Anna Bianchi, avv.)",
     .missing = {}, .altered = {"[PERSONA_1 Rossi]", "(PERSONA_2, avv.)"}, .restored = 2},
    {.name = "two_placeholders_in_one_pair_of_brackets",
     .answer = "(PERSONA_1 e PERSONA_2)",
     .mapping = {kMario, kAnna},
     .restored_text = "(Mario Rossi e Anna Bianchi)",
     .missing = {}, .altered = {"PERSONA_1", "PERSONA_2"}, .restored = 2},
    {.name = "a_longer_number_is_another_placeholder",
     .answer = "solo PERSONA_10 e [PERSONA_12] e PERSONA_1x",
     .mapping = {kMario},
     .restored_text = "solo PERSONA_10 e [PERSONA_12] e PERSONA_1x",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 0, .unknown = {"[PERSONA_10]", "[PERSONA_12]"}},
    {.name = "word_boundary_is_unicode",
     .answer = "PERSONA_1è èPERSONA_1",
     .mapping = {kMario},
     .restored_text = "PERSONA_1è èPERSONA_1",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 0},
    {.name = "one_ten_and_hundred_apart",
     .answer = "[PERSONA_10] [PERSONA_1] [PERSONA_100] PERSONA_10",
     .mapping = {kMario, {"[PERSONA_10]", "Anna Bianchi"}, {"[PERSONA_100]", "Luca Neri"}},
     .restored_text = "Anna Bianchi Mario Rossi Luca Neri Anna Bianchi",
     .missing = {}, .altered = {"PERSONA_10"}, .restored = 3},
    {.name = "at_the_ends_of_the_answer",
     .answer = "PERSONA_1 e [PERSONA_2",
     .mapping = {kMario, kAnna},
     .restored_text = "Mario Rossi e [Anna Bianchi",
     .missing = {}, .altered = {"PERSONA_1", "PERSONA_2"}, .restored = 2},
    {.name = "nested_brackets",
     .answer = "[[PERSONA_1]] e [<PERSONA_2>]",
     .mapping = {kMario, kAnna},
     .restored_text = "[Mario Rossi] e [Anna Bianchi]",
     .missing = {}, .altered = {"<PERSONA_2>"}, .restored = 2},
    {.name = "invented_placeholder_is_unknown",
     .answer = "[PERSONA_1] e [PERSONA_999] e [persona_999] e [NOTALABEL_3]",
     .mapping = {kMario},
     .restored_text = "Mario Rossi e [PERSONA_999] e [persona_999] e [NOTALABEL_3]",
     .missing = {}, .altered = {}, .restored = 1, .unknown = {"[PERSONA_999]"}},
    {.name = "value_inserted_literally",
     .answer = "[X_1] e <X_1>",
     .mapping = {{"[X_1]", "$1\\ $0 ${x}"}, {"[X_2]", "\\1"}},
     .restored_text = "$1\\ $0 ${x} e $1\\ $0 ${x}",
     .missing = {"[X_2]"}, .altered = {"<X_1>"}, .restored = 1},
    {.name = "value_holding_its_own_placeholder_not_searched_again",
     .answer = "[PERSONA_1] [PERSONA_1]",
     .mapping = {{"[PERSONA_1]", "x [PERSONA_1]"}},
     .restored_text = "x [PERSONA_1] x [PERSONA_1]",
     .missing = {}, .altered = {}, .restored = 1},
    {.name = "values_are_never_searched_by_later_entries",
     .answer = "[NOTA_1]",
     .mapping = {{"[NOTA_1]", "vedi [PERSONA_1]"}, kMario},
     .restored_text = "vedi [PERSONA_1]",
     .missing = {"[PERSONA_1]"}, .altered = {}, .restored = 1},
    {.name = "same_placeholder_twice_the_first_is_used",
     .answer = "[A_1]",
     .mapping = {{"[A_1]", "uno"}, {"[A_1]", "due"}},
     .restored_text = "uno",
     .missing = {"[A_1]"}, .altered = {}, .restored = 1},
    // A stored mapping of the earlier form: one entry per occurrence, numbers
    // from the end, one value under several placeholders.
    {.name = "stored_mapping_one_entry_per_occurrence",
     .answer = "[PERSONA_2] ha scritto a [CITTA_1]; firmato [PERSONA_1]",
     .mapping = {{"[PERSONA_1]", "Mario Rossi"}, {"[CITTA_1]", "Roma"}, {"[PERSONA_2]", "Mario Rossi"}},
     .restored_text = "Mario Rossi ha scritto a Roma; firmato Mario Rossi",
     .missing = {}, .altered = {}, .restored = 3},
    // Entries that never come from pseudonymisation.
    {.name = "entry_of_another_form_found_as_it_is",
     .answer = "AxB e <A.B> e [A.B]",
     .mapping = {{"[A.B]", "punto"}},
     .restored_text = "AxB e <A.B> e punto",
     .missing = {}, .altered = {}, .restored = 1},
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
    {.name = "answer_not_utf8",
     .answer = "\xFF [A_1] <B_1>\xC3",
     .mapping = {{"[A_1]", "uno"}, {"[B_1]", "due"}},
     .restored_text = "\xFF uno due\xC3",
     .missing = {}, .altered = {"<B_1>"}, .restored = 2},
};

// Turns each row's name into its test name; names must stay unique.
INSTANTIATE_TEST_SUITE_P(Cases, Restore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// used follows the answer's order of first appearance, whatever the form: the altered
// "<persona_2>" comes first, so "[PERSONA_2]" leads and is listed once despite its later exact
// copy; the phone never appears, so it is only missing.
TEST(Restore, UsedListsWhatTheAnswerHeldInOrder) {
  const records::EntityMapping mapping{{kMario, kAnna, kPhone}};
  const auto r = pseudonymization::restore_placeholders("<persona_2>, poi [PERSONA_1] e [PERSONA_2]", mapping);
  EXPECT_EQ(r.used, (std::vector<std::string>{"[PERSONA_2]", "[PERSONA_1]"}));
  EXPECT_EQ(r.missing, (std::vector<std::string>{"[TELEFONO_6]"}));
}

// Each entry is found in one pass: a large answer with many placeholders of
// a large mapping gives every value back, with nothing left over.
TEST(Restore, ManyPlaceholdersOfALargeMapping) {
  records::EntityMapping mapping;
  std::string answer, expected;
  // Twenty thousand entries "[PERSONA_i]" with values "vi", each written once into the answer,
  // separated by ", ".
  for (int i = 1; i <= 20000; ++i) {
    const std::string p = "[PERSONA_" + std::to_string(i) + "]";
    mapping.mappings.push_back({p, "v" + std::to_string(i)});
    // Every third number is written as the bare form with a blank, "persona i", which is prose and
    // stays as written in the expected text.
    answer += (i % 3 == 0 ? "persona " + std::to_string(i) : p) + ", ";
    expected += (i % 3 == 0 ? "persona " + std::to_string(i) : "v" + std::to_string(i)) + ", ";
  }
  const auto r = pseudonymization::restore_placeholders(answer, mapping);
  EXPECT_EQ(r.restored_text, expected);  // a bare form with a blank is prose
  // Only the bracketed two thirds are restored: 20000 - 20000 / 3 = 20000 - 6666 = 13334.
  EXPECT_EQ(r.restored, 20000u - 20000u / 3);
}

}  // namespace
