/*
 * Checks the birthplace rule on marked texts, where "<...>" shows each expected place in the text,
 * then checks which cue contexts give High or Medium confidence. Each case is unmarked into plain
 * text and expected spans before the rule runs. expect_cue_rule_fields then checks the ids with
 * the "ln" prefix, the PERSONA placeholders and the LuogoNascita category.
 */
#include <gtest/gtest.h>

#include "marked_text.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

// Parameterised over MarkedCase, whose marked string holds both the text and the expected spans.
class LuogoNascitaDetect : public ::testing::TestWithParam<MarkedCase> {};

// unmark removes the brackets, so the offsets the rule must give are those of the text without
// marks.
TEST_P(LuogoNascitaDetect, FindsThePlaces) {
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_luogo_nascita(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  detection::testing::expect_cue_rule_fields(r, c.text, "ln", "PERSONA", records::EntityCategory::LuogoNascita);
}

// The place must end before a province in brackets, a following date or "Via", yet may hold "in",
// "nell'", apostrophes (including the three-byte typographic one) and hyphens. The near misses
// show that the word "nato" alone is not enough, whether followed by a lower-case word, a holiday
// name, a capitalised "NATO", or a country with no date.
const MarkedCase kCases[] = {
    {"nato_a", "nato a <Roma> il 3/5/78"},
    {"nata_a", "nata a <Lecce>, residente a Bari"},
    {"nato_slash_a", "nato/a a <Milano> il 03/05/1978"},
    {"province_in_brackets", "nato a <Reggio di Calabria> (RC) il 3/5/78"},
    {"apostrophe", "nato a <Sant'Angelo dei Lombardi> (AV)"},
    {"typographic_apostrophe", "nata a <L\xE2\x80\x99" "Aquila> il 3/5/78"},
    {"elided_preposition", "nato a <Cassano d'Adda> il 3/5/78"},
    {"nell_emilia", "nato a <Reggio nell'Emilia> il 3/5/78"},
    {"in_between", "nato a <San Giovanni in Fiore> il 3/5/78"},
    {"hyphen", "nata a <Castel San Pietro-Terme>"},
    {"accented", "nato a <Forlì> il 3/5/78"},
    {"capitals", "NATO A <ROMA> IL 03/05/1978"},
    {"capitals_in_data", "NATO A <SAN GIOVANNI IN FIORE> IN DATA 03/05/1978"},
    {"ad", "nato ad <Ancona> il 3/5/78"},
    {"after_date", "nato il 3/5/78 a <Roma>"},
    {"field", "Luogo di nascita: <Sant'Angelo dei Lombardi>"},
    {"field_with_date", "Luogo e data di nascita: <Roma>, 03/05/1978"},
    {"field_date_first", "data e luogo di nascita: 03/05/1978, <Roma>"},
    {"country_with_date", "nato in <Albania> il 3/5/1980"},
    {"foreign_town_with_country", "nato a <Tirana> (Albania) il 3/5/1980"},
    {"stops_before_via", "nato a <Roma> Via Garibaldi 12"},
    // Near misses.
    {"empty", ""},
    {"lower_case_after_a", "nato a seguito di un accordo"},
    {"holiday", "è nato a Natale"},
    {"nato_the_alliance", "vertice NATO a Bruxelles"},
    {"country_without_date", "il movimento è nato in Francia"},
    {"plural_without_date", "i nati a Roma"},
    {"date_field_only", "data di nascita: Roma"},
};
INSTANTIATE_TEST_SUITE_P(Table, LuogoNascitaDetect, ::testing::ValuesIn(kCases), detection::testing::marked_case_name);

// In text order: a place with a birth date gets High, "nata a Lecce" with no date gets Medium, and
// a place in a "luogo di nascita:" field gets High even though no date follows it.
TEST(LuogoNascita, WithoutABirthDateTheConfidenceIsMediumButNotInAField) {
  const auto r = detection::detect_luogo_nascita("nato a Roma il 3/5/78; nata a Lecce; luogo di nascita: Bari");
  ASSERT_EQ(r.entities.size(), 3u);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::Medium);
  EXPECT_EQ(r.entities[2].confidence, records::ConfidenceLevel::High);
}

}  // namespace
