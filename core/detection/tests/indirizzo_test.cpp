/*
 * Checks the street address rule on a table of texts and the values it takes, then checks entity
 * fields, the engine's choice between an address and the CAP inside it, and text that is not
 * UTF-8. The table compares only original_value strings in text order, not offsets. Near misses,
 * such as "via" as a preposition or street words followed by ordinary words, must give no entity.
 * Every table case must also finish without being marked incomplete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

// One table row. The expected values are whole substrings of text, so a span that is one byte too
// long or too short fails as a string mismatch.
struct AddressCase {
  const char* name;
  std::string text;
  std::vector<std::string> found;  // the values taken, in text order
};

// gtest uses this to print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Keeps the rule's entity order, so the expectation also fixes the order in which addresses are
// reported.
std::vector<std::string> values(const detection::RuleResult& r) {
  std::vector<std::string> out;
  for (const auto& e : r.entities) out.push_back(e.original_value);
  return out;
}

class IndirizzoDetect : public ::testing::TestWithParam<AddressCase> {};

// The incomplete flag is checked before the values, because an incomplete result could hold no
// entities and still match an empty expectation.
TEST_P(IndirizzoDetect, TakesTheWholeAddress) {
  const auto r = detection::detect_indirizzo(GetParam().text);
  EXPECT_FALSE(r.incomplete);
  EXPECT_EQ(values(r), GetParam().found);
}

// Ordinary spacing stops at a line break: "Via Roma 12\nMilano" gives only "Via Roma 12". When the
// next line starts with a CAP, though, the address runs on across "\r\n" to take the CAP and the
// town. Rows with one text and several values, such as "day_and_month", require each address to
// end before the next one starts.
const AddressCase kCases[] = {
    // Hits.
    {"street_number_cap_town_province", "residente in Via Roma 12, 20121 Milano (MI), dal 2010",
     {"Via Roma 12, 20121 Milano (MI)"}},
    {"lower_case_street_word", "abita in via Garibaldi 5", {"via Garibaldi 5"}},
    {"number_with_letter", "Corso Italia 45/B, 00198 Roma", {"Corso Italia 45/B, 00198 Roma"}},
    {"number_glued_letter", "Viale Monza 12a - 20127 Milano MI", {"Viale Monza 12a - 20127 Milano MI"}},
    {"n_before_number", "Piazza Duomo n. 3", {"Piazza Duomo n. 3"}},
    {"articled_preposition", "in Via dei Mille 7, Bologna (BO)", {"Via dei Mille 7, Bologna (BO)"}},
    {"elided_preposition", "Via dell'Industria 21/23", {"Via dell'Industria 21/23"}},
    {"initial_and_name", "Via G. Garibaldi 10", {"Via G. Garibaldi 10"}},
    {"day_and_month", "Via XX Settembre 4; Via 4 Novembre 18", {"Via XX Settembre 4", "Via 4 Novembre 18"}},
    {"town_with_preposition", "Via Roma 1, 87055 San Giovanni in Fiore (CS)",
     {"Via Roma 1, 87055 San Giovanni in Fiore (CS)"}},
    {"abbreviations", "V.le Monza 3, P.zza Garibaldi 2, C.so Buenos Aires 10, P.za Duomo 1",
     {"V.le Monza 3", "P.zza Garibaldi 2", "C.so Buenos Aires 10", "P.za Duomo 1"}},
    {"interno_scala_piano", "Via Verdi 8, scala B, int. 5, piano 3, 10121 Torino",
     {"Via Verdi 8, scala B, int. 5, piano 3, 10121 Torino"}},
    {"without_number", "Largo Augusto, 20122 Milano", {"Largo Augusto, 20122 Milano"}},
    {"senza_numero_civico", "Contrada Piano snc, 96017 Noto (SR)", {"Contrada Piano snc, 96017 Noto (SR)"}},
    {"kilometre", "Strada Statale 36 km 12,5", {"Strada Statale 36 km 12,5"}},
    {"localita_with_accent", "Localit\xC3\xA0 Pian di Spagna 4", {"Localit\xC3\xA0 Pian di Spagna 4"}},
    {"name_in_lower_case", "ci vediamo in via roma 12, poi", {"via roma 12"}},
    {"line_break_ends_it", "Via Roma 12\nMilano", {"Via Roma 12"}},
    {"cap_and_town_on_the_next_line", "Mario Rossi\nVia Garibaldi 21\r\n20121 Milano\nItalia",
     {"Via Garibaldi 21\r\n20121 Milano"}},
    // Near misses.
    {"via_email", "inviato via e-mail e via PEC, poi via fax", {}},
    {"via_pec_with_a_count", "trasmesso via PEC 2 volte", {}},
    {"in_via_eccezionale", "concesso in via eccezionale 3 giorni", {}},
    {"via_via", "via via 10 persone", {}},
    {"course", "il corso di formazione 2024 e il Corso di Laurea in Medicina 2023", {}},
    {"large_consumption", "la grande distribuzione e il largo consumo 3 volte", {}},
    {"strada_facendo", "strada facendo 2 amici", {}},
    {"street_alone", "ci vediamo in via Roma davanti al bar", {}},
    {"lower_case_name_then_words", "corso base 2 volte, via libera 3 progetti", {}},
    {"piazza_affari", "Piazza Affari chiude in rialzo del 2%", {}},
    {"inside_a_word", "avvia Roma 12", {}},
};

// The lambda returns each row's name as the test name, which must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, IndirizzoDetect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AddressCase>& i) { return std::string(i.param.name); });

// Ids count from 0 ("ind_0") and placeholders from 1 ("[INDIRIZZO_1]"), both in text order. The
// capitalised "Via Roma" gets High and the lower-case "via roma" gets Medium.
TEST(IndirizzoDetect, FieldsAndNumbering) {
  const std::string text = "Via Roma 12 e via roma 14.";
  const auto r = detection::detect_indirizzo(text);
  ASSERT_EQ(r.entities.size(), 2u);
  EXPECT_EQ(r.entities[0].id, "ind_0");
  EXPECT_EQ(r.entities[0].placeholder, "[INDIRIZZO_1]");
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::Indirizzo);
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_FALSE(r.entities[0].deterministically_validated);
  EXPECT_EQ(r.entities[0].source, records::DetectionSource::DeterministicRule);
  EXPECT_EQ(r.entities[1].id, "ind_1");
  EXPECT_EQ(r.entities[1].placeholder, "[INDIRIZZO_2]");
  // A name in lower case leaves more doubt.
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::Medium);
}

// Through the engine the whole address goes before the CAP inside it.
TEST(IndirizzoDetect, TheWholeAddressWinsOverItsCap) {
  // Run through the full rule set, the CAP rule would also match "20121". Only one entity may
  // remain, and it must cover the whole text, not just the CAP inside it.
  const std::string text = "Via Roma 12, 20121 Milano (MI)";
  const auto r = detection::detect_with_rules(text);
  ASSERT_EQ(r.entities.size(), 1u);
  EXPECT_EQ(r.entities[0].category, records::EntityCategory::Indirizzo);
  EXPECT_EQ(r.entities[0].original_value, text);
}

// The 0xFF byte is not valid UTF-8. The whole result is then marked incomplete and holds no
// entities, even though "Via Roma 12" comes before that byte.
TEST(IndirizzoDetect, TextNotUtf8IsIncomplete) {
  const auto r = detection::detect_indirizzo("Via Roma 12 \xFF");
  EXPECT_TRUE(r.incomplete);
  EXPECT_TRUE(r.entities.empty());
}

}  // namespace
