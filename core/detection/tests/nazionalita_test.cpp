/*
 * Checks the citizenship rule on marked texts, where "<...>" shows each expected nationality or
 * country, then checks the confidence of field cues against "cittadino". After unmarking,
 * expect_cue_rule_fields checks the "naz" ids, the PERSONA placeholders and the Nazionalita
 * category.
 */
#include <gtest/gtest.h>

#include "marked_text.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

// Parameterised over MarkedCase, like the birthplace tests.
class NazionalitaDetect : public ::testing::TestWithParam<MarkedCase> {};

// The spans are compared in text order against those left by unmark, including the validated flag,
// which "<...>" sets to false.
TEST_P(NazionalitaDetect, FindsTheCitizenships) {
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_nazionalita(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  detection::testing::expect_cue_rule_fields(r, c.text, "naz", "PERSONA", records::EntityCategory::Nazionalita);
}

// After a field cue such as "cittadinanza:", any word counts, even one like "kirghisa". After
// "cittadino", ordinary adjectives such as "italiano", "europeo" and "onesto" are near misses.
// "reddito di cittadinanza", "cittadinanza attiva", a blank field and "non comunitaria" must give
// nothing.
const MarkedCase kCases[] = {
    {"cittadinanza_colon", "cittadinanza: <albanese>"},
    {"cittadinanza_without_mark", "cittadinanza <italiana>"},
    {"nazionalita", "nazionalità <italiana>"},
    {"di_nazionalita", "di nazionalità <marocchina>"},
    {"nazionalita_apostrophe", "NAZIONALITA' <ROMENA>"},
    {"country_name", "Cittadinanza: <Italia>"},
    {"country_of_two_words", "Cittadinanza: <Regno Unito>"},
    {"any_word_in_a_field", "cittadinanza: <kirghisa>"},
    {"compound", "nazionalità <italo-americana>"},
    {"plural_ending", "cittadinanza <tedesca>"},
    {"cittadino", "Rossi, cittadino <marocchino>"},
    {"un_cittadino", "un cittadino <albanese>"},
    {"cittadina", "una cittadina <rumena>"},
    {"two_fields", "nazionalità <italiana> e cittadinanza <albanese>"},
    // Near misses.
    {"empty", ""},
    {"income_support", "reddito di cittadinanza"},
    {"income_support_amount", "reddito di cittadinanza: 500 euro"},
    {"active_citizenship", "cittadinanza attiva"},
    {"law_citizen", "il cittadino italiano residente all'estero"},
    {"every_citizen", "ogni cittadino europeo"},
    {"small_town", "la cittadina marocchina di Fes"},
    {"citizen_without_nationality", "un cittadino onesto"},
    {"empty_field", "Cittadinanza: ______"},
    {"field_with_non", "cittadinanza: non comunitaria"},
};
INSTANTIATE_TEST_SUITE_P(Table, NazionalitaDetect, ::testing::ValuesIn(kCases), detection::testing::marked_case_name);

// A "cittadinanza:" field gives High, while the value after "un cittadino" gives only Medium.
TEST(Nazionalita, ACitizenIsMediumConfidence) {
  const auto r = detection::detect_nazionalita("cittadinanza: albanese; un cittadino marocchino");
  ASSERT_EQ(r.entities.size(), 2u);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::Medium);
}

}  // namespace
