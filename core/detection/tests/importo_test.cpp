/*
 * Tests detect_importo, which finds sums of money tied to a person and files them as Stipendio,
 * Reddito or Importo according to the cue. Each table case lists the expected category and
 * original text of every entity in order. Sums with no personal cue yield nothing, as do bounds
 * and ranges from laws, dates, times, averages, public fees and offers. Two further tests check
 * per-category numbering and confidence, and sums placed at every offset around a block boundary.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;
using records::EntityCategory;

struct SumCase {
  const char* name;
  std::string text;
  std::vector<std::pair<EntityCategory, std::string>> found;
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class ImportoDetect : public ::testing::TestWithParam<SumCase> {};

TEST_P(ImportoDetect, TakesSumsTiedToAPerson) {
  const auto r = detection::detect_importo(GetParam().text);
  // Every case must finish with incomplete false, so none of these texts cuts the scan short.
  EXPECT_FALSE(r.incomplete);
  std::vector<std::pair<EntityCategory, std::string>> got;
  // Comparing category and text pairs in order checks what was found, how it was classed and the
  // order of results.
  for (const auto& e : r.entities) got.emplace_back(e.category, e.original_value);
  EXPECT_EQ(got, GetParam().found);
}

// Short aliases keep the expected lists in the table readable.
constexpr auto kStip = EntityCategory::Stipendio;
constexpr auto kRedd = EntityCategory::Reddito;
constexpr auto kImp = EntityCategory::Importo;

// The currency mark belongs to the value when present, before or after the figure, separated by a
// blank or a no-break space or glued to it. "k" counts only with a currency mark, as the
// k_without_currency miss shows.
const SumCase kCases[] = {
    // Salaries.
    {"netto_del_mese", "il netto del mese \xC3\xA8 di \xE2\x82\xAC 1.850,00.", {{kStip, "\xE2\x82\xAC 1.850,00"}}},
    {"payslip_field", "Netto a pagare 1.850,00\nTotale competenze 2.300,00",
     {{kStip, "1.850,00"}, {kStip, "2.300,00"}}},
    {"ral_in_capitals", "RAL 32.000 euro", {{kStip, "32.000 euro"}}},
    {"retribuzione", "una retribuzione lorda annua di EUR 28500", {{kStip, "EUR 28500"}}},
    {"stipendio_with_k", "stipendio di \xE2\x82\xAC 32k", {{kStip, "\xE2\x82\xAC 32k"}}},
    {"currency_after", "stipendio: 1.850,00 \xE2\x82\xAC", {{kStip, "1.850,00 \xE2\x82\xAC"}}},
    // Incomes.
    {"reddito_complessivo", "reddito complessivo: 28.450 euro", {{kRedd, "28.450 euro"}}},
    {"isee", "ISEE 12.300,00", {{kRedd, "12.300,00"}}},
    {"imponibile", "Imponibile IRPEF 25.000,00", {{kRedd, "25.000,00"}}},
    // Other sums.
    {"canone", "il canone mensile di euro 650", {{kImp, "euro 650"}}},
    {"rata", "una rata di \xE2\x82\xAC 320,50", {{kImp, "\xE2\x82\xAC 320,50"}}},
    {"dovuto", "importo dovuto: 1.234,56 EUR", {{kImp, "1.234,56 EUR"}}},
    {"risarcimento", "a titolo di risarcimento la somma di \xE2\x82\xAC 15.000", {{kImp, "\xE2\x82\xAC 15.000"}}},
    {"no_break_space", "saldo \xE2\x82\xAC\xC2\xA0" "1.200", {{kImp, "\xE2\x82\xAC\xC2\xA0" "1.200"}}},
    // Near misses.
    {"catalogue_price", "prezzo di listino \xE2\x82\xAC 19,90", {}},
    {"no_cue", "la borsa costa 1.850,00 euro", {}},
    {"law_range", "il reddito \xC3\xA8 punito con la sanzione da 500 a 3.000 euro", {}},
    {"law_bound", "per redditi non superiori a euro 15.000", {}},
    {"offer_from", "in 12 rate da \xE2\x82\xAC 19,90", {}},
    {"plain_integer", "la rata n. 3 del mutuo 2", {}},
    {"a_date", "stipendio del 01.02.2023", {}},
    {"a_time", "stipendio alle 12.30", {}},
    {"another_clause", "Il canone \xC3\xA8 fisso. Il prezzo del pane \xC3\xA8 di \xE2\x82\xAC 3,50", {}},
    {"lower_case_ral", "ral 32.000", {}},
    {"k_without_currency", "stipendio 32k", {}},
    {"glued_currency_and_a_second_sum", "stipendio \xE2\x82\xAC" "1.850,00 e 1.850\xE2\x82\xAC",
     {{kStip, "\xE2\x82\xAC" "1.850,00"}, {kStip, "1.850\xE2\x82\xAC"}}},
    {"between_two_bounds", "un reddito tra 500 e 3.000 euro", {}},
    {"pay_as_a_verb", "Il cliente paga \xE2\x82\xAC 100 alla consegna.", {}},
    // Statistics, public fees and offers: nobody's own sum.
    {"mean_income", "Il reddito medio degli italiani \xC3\xA8 di 22.000 euro.", {}},
    {"mean_instalment", "La rata media dei mutui \xC3\xA8 salita a 650 euro al mese.", {}},
    {"mean_salary", "Lo stipendio medio in Italia \xC3\xA8 1.600 euro netti.", {}},
    {"public_fee", "Il canone RAI \xC3\xA8 di 90 euro l'anno.", {}},
    {"offer_to_new_clients", "Offerta: canone mensile 29,90 euro per i nuovi clienti", {}},
    {"for_every_family", "un canone di 90 euro per tutte le famiglie", {}},
    {"per_person", "quota di iscrizione, saldo 15,00 euro a persona", {}},
    {"pay_as_a_noun", "la busta paga di marzo: \xE2\x82\xAC 1.600,00; paga base \xE2\x82\xAC 1.400",
     {{kStip, "\xE2\x82\xAC 1.600,00"}, {kStip, "\xE2\x82\xAC 1.400"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, ImportoDetect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SumCase>& i) { return std::string(i.param.name); });

TEST(ImportoDetect, EachCategoryIsNumberedOnItsOwn) {
  // Numbering runs per category. The two salaries get stip_0 and stip_1 and placeholders counting
  // from 1, while the instalment between them starts its own count at imp_0. The salary cue gives
  // High confidence and the rata cue Medium.
  const auto r = detection::detect_importo("stipendio \xE2\x82\xAC 1.000; rata \xE2\x82\xAC 200; stipendio \xE2\x82\xAC 1.100");
  ASSERT_EQ(r.entities.size(), 3u);
  EXPECT_EQ(r.entities[0].id, "stip_0");
  EXPECT_EQ(r.entities[0].placeholder, "[STIPENDIO_1]");
  EXPECT_EQ(r.entities[0].confidence, records::ConfidenceLevel::High);
  EXPECT_EQ(r.entities[1].id, "imp_0");
  EXPECT_EQ(r.entities[1].placeholder, "[IMPORTO_1]");
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::Medium);
  EXPECT_EQ(r.entities[2].id, "stip_1");
  EXPECT_EQ(r.entities[2].placeholder, "[STIPENDIO_2]");
  for (const auto& e : r.entities) {
    // No sum has a checksum, so none is marked validated, yet each still comes from a
    // deterministic rule.
    EXPECT_FALSE(e.deterministically_validated);
    EXPECT_EQ(e.source, records::DetectionSource::DeterministicRule);
  }
}

// Digits across the 64-byte blocks the scan reads at once.
TEST(ImportoDetect, ASumAcrossABlockBoundary) {
  // The value starts at pad+11, after " stipendio ": byte 51 with pad 40 and byte 90 with pad 79.
  // Each byte of the 12-byte value therefore falls on offset 64 for some pad. Streaming pad names
  // the failing offset.
  for (std::size_t pad = 40; pad < 80; ++pad) {
    const std::string text = std::string(pad, 'x') + " stipendio 1.850,00 \xE2\x82\xAC";
    const auto r = detection::detect_importo(text);
    ASSERT_EQ(r.entities.size(), 1u) << pad;
    EXPECT_EQ(r.entities[0].original_value, "1.850,00 \xE2\x82\xAC") << pad;
  }
}

}  // namespace
