/*
 * Table tests of detect_eta driven by marked text: unmark strips the angle brackets into plain
 * text plus the expected spans, and the one parameterised test compares found_in of the result
 * with those spans. It also checks the fields every age entity shares: id prefix "eta", label
 * "PERSONA" and the Eta category. Hits and near misses use the same fixture, so a near miss is
 * just a case with no marks. A separate test pins the confidence each kind of cue gives.
 */
#include <gtest/gtest.h>

#include "marked_text.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

class EtaDetect : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(EtaDetect, FindsTheAges) {
  // Marks are removed before detection, so the detector never sees the brackets; c.found holds the
  // marked spans as offsets into the unmarked text.
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_eta(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  detection::testing::expect_cue_rule_fields(r, c.text, "eta", "PERSONA", records::EntityCategory::Eta);
}

// The "-enne" and "-enni" cases mark the whole word, suffix included, so the span covers "47enne"
// and not just the digits.
const MarkedCase kHits[] = {
    {"di_n_anni", "una donna di <47> anni"},
    {"di_n_anni_comma", "Mario Rossi, di <47> anni, residente a Lecce"},
    {"anni_n_after_comma", "Mario Rossi, anni <47>, residente a Lecce"},
    {"paziente_di_anni_n", "paziente di anni <47>"},
    {"anni_field", "Anni: <47>"},
    {"eta_colon", "età: <47>"},
    {"eta_n_anni", "età <47> anni"},
    {"eta_di_n_anni", "età di <47> anni"},
    {"eta_anni_n", "Età: anni <47>"},
    {"eta_apostrophe", "ETA' <47>"},
    {"enne", "un <47enne> di Lecce"},
    {"enni", "due <20enni>"},
    {"aa", "pz. <47> aa"},
    {"ha_n_anni", "il figlio ha <12> anni"},
    {"in_brackets", "Mario Rossi (<47> anni)"},
    {"di_eta", "un uomo di <47> anni di età"},
    {"di_a_town", "un uomo di <47> anni di Lecce"},
    {"one_hundred_twenty", "età: <120>"},
    {"line_start", "Mario Rossi\nanni <47>"},
    {"between_commas_after_a_name", "Mario Rossi, <45> anni, di Milano"},
    {"between_commas_after_a_person", "l'uomo, <45> anni, \xC3\xA8 stato dimesso"},
    {"closing_a_sentence", "Ricoverata la paziente, <83> anni."},
};
INSTANTIATE_TEST_SUITE_P(Hits, EtaDetect, ::testing::ValuesIn(kHits), detection::testing::marked_case_name);

// None of these texts has a mark, so each expects an empty result: durations, decades, ranges,
// values out of range (0 and 150) and numbers glued to letters.
const MarkedCase kNearMisses[] = {
    {"empty", ""},
    {"duration_da", "da 47 anni lavoriamo insieme"},
    {"ago", "47 anni fa"},
    {"di_n_anni_fa", "una scoperta di 47 anni fa"},
    {"contract", "un contratto di 5 anni"},
    {"sentence", "una pena di anni 3"},
    {"years_of_prison", "condannato a 5 anni di reclusione"},
    {"experience", "esperienza di 10 anni"},
    {"decade", "negli anni 80"},
    {"decade_gli", "fino agli anni 90"},
    {"year_after_anni", "anni 2020"},
    {"group", "per bambini di 5 anni"},
    {"per_years", "per 47 anni"},
    {"age_range", "età 18-25"},
    {"too_old", "età: 150"},
    {"zero", "età: 0"},
    {"glued_letters", "x47enne"},
    {"four_digits_enne", "1947enne"},
    {"bare_number", "47 persone"},
    {"duration_in_brackets", "dal 2010 al 2020 (10 anni)"},
    {"eta_without_number", "l'età pensionabile 67 anni"},
    {"duration_between_commas", "Dopo la crisi, 10 anni, la ripresa"},
    {"span_after_a_date", "Nel 2010, 10 anni, e poi ancora"},
    {"duration_going_on", "Mario Rossi, 10 anni di lavoro alle spalle"},
};
INSTANTIATE_TEST_SUITE_P(NearMisses, EtaDetect, ::testing::ValuesIn(kNearMisses),
                         detection::testing::marked_case_name);

TEST(Eta, ConfidenceFollowsTheCue) {
  // Three ages behind three different cues. The test reads index 0 as the "età:" field, 1 as the
  // "di ... anni" phrase and 2 as the "-enne" word, so it relies on entities coming in text order.
  const auto r = detection::detect_eta("età: 47; un uomo di 50 anni; un 30enne");
  // ASSERT rather than EXPECT, so the indexing below never runs past the vector when the count
  // differs.
  ASSERT_EQ(r.entities.size(), 3u);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::Medium);
  EXPECT_EQ(r.entities[2].confidence, records::ConfidenceLevel::High);
}

}  // namespace
