/*
 * Table tests of detect_genere using marked text: the marked spans are the expected sex or gender
 * values after a "sesso" or "genere" cue, and unmarked cases must yield nothing. Each result is
 * also checked for the shared fields with id prefix "gen", label "PERSONA" and the Genere
 * category. The misses cover form choices such as "M/F", idioms built on "genere", and statements
 * about a class of people rather than one person.
 */
#include <gtest/gtest.h>

#include "marked_text.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

class GenereDetect : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(GenereDetect, FindsTheValues) {
  // The brackets are stripped first, so c.found holds the value spans in the text the detector
  // actually reads.
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_genere(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  detection::testing::expect_cue_rule_fields(r, c.text, "gen", "PERSONA", records::EntityCategory::Genere);
}

// A value is taken only when it describes one person. The singular "Paziente di sesso maschile" is
// marked, while the plurals "pazienti" and "persone di sesso" stay unmarked. A letter counts only
// when it stands alone: "Maschio" and "e" after the cue are not values.
const MarkedCase kCases[] = {
    {"sesso_colon_f", "Sesso: <F>"},
    {"sesso_m", "sesso <M>"},
    {"sesso_lower_case_letter", "sesso: <m>"},
    {"sesso_tab", "SESSO\t<F>"},
    {"sesso_maschile", "Sesso: <maschile>"},
    {"genere_femminile", "genere: <femminile>"},
    {"genere_equals", "genere=<F>"},
    {"sesso_then_next_field", "Sesso: <F> Nazionalità: italiana"},
    {"value_on_next_line", "Sesso:\n<M>"},
    {"letter_with_full_stop", "sesso <F>."},
    {"two_people", "Sesso: <M>; sesso: <F>"},
    {"one_patient", "Paziente di sesso <maschile>, di 67 anni"},
    {"record_without_mark", "Mario Rossi, sesso <maschile>, nato a Lecce"},
    {"line_without_mark", "Sesso <femminile>\nCittadinanza italiana"},
    {"after_a_name_and_di", "Bianchi Anna, di sesso <femminile>"},
    // Near misses.
    {"empty", ""},
    {"bare_letter", "M"},
    {"form_choice", "Sesso: M/F"},
    {"form_choice_spaced", "Sesso: M / F"},
    {"form_choice_o", "sesso M o F"},
    {"gender_violence", "violenza di genere"},
    {"in_general", "in genere"},
    {"mankind", "genere umano"},
    {"genere_without_mark", "genere femminile"},
    {"class_of_people", "persone di sesso femminile"},
    {"general_statement", "il sesso femminile \xC3\xA8 pi\xC3\xB9 longevo"},
    {"of_the_sex", "studi sul sesso maschile e del sesso femminile"},
    {"class_of_patients", "pazienti di sesso maschile"},
    {"word_after_letter", "sesso e salute"},
    {"letter_in_a_word", "sesso Maschio"},
};
INSTANTIATE_TEST_SUITE_P(Table, GenereDetect, ::testing::ValuesIn(kCases), detection::testing::marked_case_name);

}  // namespace
