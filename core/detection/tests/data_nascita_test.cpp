/*
 * Tests the birth-date rule, detect_data_nascita, on marked texts. detection::testing::unmark
 * turns each marked string into the plain text and the spans expected in it. Braces mark a date
 * found and validated; angle brackets mark one found but not validated, such as an impossible day
 * or a bare year after "classe". Three tables cover written forms, birth cues and near misses that
 * must yield nothing. Single tests then check confidence, how a date wins over a telephone
 * candidate on the same bytes, the whole engine, non-UTF-8 input and a megabyte of birth lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "marked_text.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using detection::testing::MarkedCase;

class DataNascitaDetect : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(DataNascitaDetect, FindsTheBirthDates) {
  // The markers are stripped before detection, so the offsets in c.found count bytes of c.text and
  // not of the marked string.
  const auto c = detection::testing::unmark(GetParam().marked);
  const auto r = detection::detect_data_nascita(c.text);
  EXPECT_EQ(detection::testing::found_in(r), c.found);
  // Besides the spans, every entity the rule made is checked field by field against the text, the
  // rule's "dn" and "PERSONA" strings and the DataNascita category.
  detection::testing::expect_cue_rule_fields(r, c.text, "dn", "PERSONA", records::EntityCategory::DataNascita);
}

// Forms a birth date may take after a plain "nato il" cue: slash, dot or hyphen separators, two-
// or four-digit years, full or shortened month names in any case, year-first order, and "del"
// before the year. In the last case the full stop after the date stays outside the span.
const MarkedCase kForms[] = {
    {"slashes_short_year", "nato il {3/5/78}"},
    {"slashes", "nato il {03/05/1978}"},
    {"dots", "nata il {03.05.1978}"},
    {"hyphens", "nato il {3-5-1978}"},
    {"month_name", "nata il {3 maggio 1978}"},
    {"month_name_capital", "nato il {03 Maggio 1978}"},
    {"month_abbreviation", "nato il {3 mag. 1978}"},
    {"month_abbreviation_no_dot", "nato il {3 set 1978}"},
    {"first_of_the_month", "nata il {1\xC2\xB0 maggio 1978}"},
    {"month_in_capitals", "NATO IL {3 MAGGIO 1978}"},
    {"iso", "nato il {1978-05-03}"},
    {"year_with_del", "nato il {3 maggio del 1978}"},
    {"elided_article", "nata l'{8 maggio 1978}"},
    {"il_giorno", "nato il giorno {3/5/1978}"},
    {"in_data", "nato in data {03/05/1978}"},
    {"sentence_full_stop_after", "Mario Rossi, nato il {03/05/1978}. Residente a Lecce."},
};
INSTANTIATE_TEST_SUITE_P(Forms, DataNascitaDetect, ::testing::ValuesIn(kForms), detection::testing::marked_case_name);

// Cues other than "nato il": a place or province between cue and date, gender forms like "nato/a"
// or "nata/o", labels such as "Data di nascita:" followed by a tab or a line break, and
// abbreviations like "d.n." or "n.". In "two_people" each cue brings its own date.
const MarkedCase kCues[] = {
    {"nato_a_il", "nato a Roma il {3/5/78}"},
    {"nata_a_province_il", "nata a Reggio di Calabria (RC) il {03/05/1978}"},
    {"nato_a_comma_il", "nato a Roma, il {3 maggio 1978}"},
    {"nato_slash_a", "nato/a il {03/05/1978}"},
    {"nato_slash_a_a", "nato/a a Milano il {03/05/1978}"},
    {"nata_o", "nata/o il {03/05/1978}"},
    {"nato_bracket_a", "nato(a) il {03/05/1978}"},
    {"data_di_nascita_colon", "Data di nascita: {03/05/1978}"},
    {"data_nascita_tab", "DATA NASCITA\t{03/05/1978}"},
    {"nascita_colon", "nascita: {3/5/78}"},
    {"luogo_e_data", "Luogo e data di nascita: Roma, {03/05/1978}"},
    {"data_e_luogo", "data e luogo di nascita: {03/05/1978}, Roma"},
    {"d_n", "d.n. {03/05/1978}"},
    {"d_n_colon", "D.N.: {3/5/1978}"},
    {"n_il", "Mario Rossi n. il {3/5/78}"},
    {"n_a_il", "Mario Rossi n. a Lecce il {3/5/78}"},
    {"date_before_place", "nato il {3/5/78} a Roma"},
    {"in_country_with_date", "nato in Albania il {3/5/1980}"},
    {"two_people", "Mario, nato il {3/5/78}, e Anna, nata il {4.6.1980}"},
    {"form_in_capitals", "NATO A ROMA (RM) IL {03/05/1978}"},
    {"line_break_after_cue", "Data di nascita:\n{03/05/1978}"},
    // A day that does not exist is still a date after a birth cue; it is
    // only not validated.
    {"day_that_does_not_exist", "nato il <31/02/1978>"},
    {"leap_day", "nato il {29/02/1980}"},
    {"leap_day_not_leap_year", "nato il <29/02/1979>"},
    {"year_of_birth", "classe <1978>"},
};
INSTANTIATE_TEST_SUITE_P(Cues, DataNascitaDetect, ::testing::ValuesIn(kCues), detection::testing::marked_case_name);

// Texts that must yield no entity: a date with no birth cue, a day above 31, a month above 12, a
// year like 1278, a three-digit year, a date glued to a fifth year digit, "nato" used of a thing,
// "NATO" as the alliance, a school year or class label after "classe", and a cue several words
// away from the date.
const MarkedCase kNearMisses[] = {
    {"empty", ""},
    {"date_without_cue", "Milano, 3 maggio 2024"},
    {"deadline", "scadenza 03/05/2025"},
    {"minutes_date", "verbale del 12/03/2024, ore 10"},
    {"number_after_n", "pratica n. 12/3/2020"},
    {"n_without_date", "fattura n. il cui importo"},
    {"day_out_of_range", "nato il 32/05/1978"},
    {"month_out_of_range", "nato il 03/13/1978"},
    {"year_out_of_range", "nato il 03/05/1278"},
    {"three_digit_year", "nato il 3/5/789"},
    {"date_glued_to_digits", "nato il 03/05/19789"},
    {"born_in_a_thing", "il progetto è nato a Milano per caso"},
    {"nato_the_alliance", "la NATO il 3/5/1999 ha deciso"},
    {"plural_without_date", "i nati a Roma"},
    {"school_year", "classe 2024/25"},
    {"class_of_energy", "classe A4"},
    {"nascita_of_a_thing", "la nascita della repubblica il 2 giugno 1946"},
    {"certificate_number", "certificato di nascita n. 12345"},
    {"cue_far_from_date", "nato a seguito di un accordo firmato il 3/5/2020"},
};
INSTANTIATE_TEST_SUITE_P(NearMisses, DataNascitaDetect, ::testing::ValuesIn(kNearMisses),
                         detection::testing::marked_case_name);

// Entities come out by start: "classe 1978" first, at Medium confidence and not validated, then
// the full date at High and validated.
TEST(DataNascita, AYearAloneHasMediumConfidence) {
  const auto r = detection::detect_data_nascita("classe 1978, nato il 3/5/78");
  ASSERT_EQ(r.entities.size(), 2u);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::Medium);
  EXPECT_FALSE(r.entities[0].deterministically_validated);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::High);
  EXPECT_TRUE(r.entities[1].deterministically_validated);
}

// A telephone candidate over exactly the bytes of a birth date (a dotted
// number form): equally long, both validated, same start; the date wins by
// its category name, which sorts first.
TEST(DataNascita, WinsOverATelephoneCandidateOnTheSameBytes) {
  const std::string text = "nato il 03.05.1978";
  auto date = detection::detect_data_nascita(text).entities;
  ASSERT_EQ(date.size(), 1u);
  // The copy keeps the date's span, so length and start tie; with the flag also set, only the
  // category name is left to decide.
  records::DetectedEntity phone = date[0];
  phone.id = "tel_0";
  phone.category = records::EntityCategory::Telefono;
  phone.deterministically_validated = true;
  // The telephone comes first in the input, so gathering order does not decide the outcome.
  const auto kept = detection::select_rule_candidates({phone, date[0]});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].category, records::EntityCategory::DataNascita);
}

TEST(DataNascita, TheEngineKeepsTheDateAndNotAPhoneOrPostalCode) {
  // The whole engine runs every rule. The dotted date could also read as a telephone number and
  // "00100" as a postal code; only the date and the postal code stand next to the place and
  // province.
  const std::string text = "Mario Rossi, nato a Roma (RM) il 03.05.1978, CAP 00100";
  const auto r = detection::detect_with_rules(text);
  ASSERT_FALSE(r.incomplete);
  std::vector<std::string> values;
  for (const auto& e : r.entities) values.push_back(std::string(records::name_of(e.category)) + "=" + e.original_value);
  EXPECT_EQ(values, (std::vector<std::string>{"LuogoNascita=Roma", "Provincia=RM", "DataNascita=03.05.1978",
                                              "Cap=00100"}));
}

TEST(DataNascita, TextNotUtf8IsIncomplete) {
  // A 0xFF byte is never valid in UTF-8. The whole result is marked incomplete and emptied,
  // including the date before it.
  const auto r = detection::detect_data_nascita("nato il 3/5/78 \xFF");
  EXPECT_TRUE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}

// Every cue of a long run of birth lines is read once: the count is exact
// and nothing is left incomplete.
TEST(DataNascita, AMegabyteOfBirthLines) {
  std::string text;
  // The loop appends whole copies of the line until the text reaches 1 MiB, so text.size() /
  // line.size() is exactly the number of lines, and each line holds one date.
  const std::string line = "nato a Sant'Angelo dei Lombardi (AV) il 3 maggio 1978; ";
  while (text.size() < (1u << 20)) text += line;
  const auto r = detection::detect_data_nascita(text);
  EXPECT_FALSE(r.incomplete);
  EXPECT_EQ(r.entities.size(), text.size() / line.size());
}

}  // namespace
