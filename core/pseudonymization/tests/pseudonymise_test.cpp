#include "zandrelo/pseudonymization/pseudonymise.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;
using records::MappingEntry;

DetectedEntity entity(EntityCategory category, std::uint64_t start, std::uint64_t end, std::string value) {
  DetectedEntity e;
  e.category = category;
  e.start = start;
  e.end = end;
  e.original_value = std::move(value);
  return e;
}

struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<DetectedEntity> entities;
  std::string_view protected_text;
  std::vector<MappingEntry> mapping;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Pseudonymise : public ::testing::TestWithParam<Case> {};

TEST_P(Pseudonymise, GivesTheTextAndMapping) {
  const Case& c = GetParam();
  const auto r = pseudonymization::pseudonymise_text(c.text, c.entities);
  EXPECT_EQ(r.protected_text, c.protected_text);
  EXPECT_EQ(r.mapping.mappings, c.mapping);
}

const Case kCases[] = {
    {"no_entities", "Mario Rossi", {}, "Mario Rossi", {}},
    {"worked_example",
     "Mario Rossi scrive a Roma. Firmato: Mario Rossi",
     {entity(EntityCategory::NomeCompleto, 0, 11, "Mario Rossi"), entity(EntityCategory::Citta, 21, 25, "Roma"),
      entity(EntityCategory::NomeCompleto, 36, 47, "Mario Rossi")},
     "[PERSONA_2] scrive a [CITTA_1]. Firmato: [PERSONA_1]",
     {{"[PERSONA_1]", "Mario Rossi"}, {"[CITTA_1]", "Roma"}, {"[PERSONA_2]", "Mario Rossi"}}},
    {"numbers_count_from_the_end_whatever_the_input_order",
     "a b c",
     {entity(EntityCategory::Cap, 4, 5, "c"), entity(EntityCategory::Cap, 0, 1, "a"),
      entity(EntityCategory::Cap, 2, 3, "b")},
     "[CAP_3] [CAP_2] [CAP_1]",
     {{"[CAP_1]", "c"}, {"[CAP_2]", "b"}, {"[CAP_3]", "a"}}},
    {"shared_label_shares_one_sequence",
     "Mario Rossi",
     {entity(EntityCategory::Nome, 0, 5, "Mario"), entity(EntityCategory::Cognome, 6, 11, "Rossi")},
     "[PERSONA_2] [PERSONA_1]",
     {{"[PERSONA_1]", "Rossi"}, {"[PERSONA_2]", "Mario"}}},
    {"email_and_pec_one_sequence",
     "a@x.it b@pec.it c@y.it",
     {entity(EntityCategory::Email, 0, 6, "a@x.it"), entity(EntityCategory::Pec, 7, 15, "b@pec.it"),
      entity(EntityCategory::Email, 16, 22, "c@y.it")},
     "[EMAIL_3] [EMAIL_2] [EMAIL_1]",
     {{"[EMAIL_1]", "c@y.it"}, {"[EMAIL_2]", "b@pec.it"}, {"[EMAIL_3]", "a@x.it"}}},
    {"equal_values_not_merged",
     "Roma Roma",
     {entity(EntityCategory::Citta, 0, 4, "Roma"), entity(EntityCategory::Citta, 5, 9, "Roma")},
     "[CITTA_2] [CITTA_1]",
     {{"[CITTA_1]", "Roma"}, {"[CITTA_2]", "Roma"}}},
    {"equal_ends_earlier_input_first_and_lower_number",
     "abcdef",
     {entity(EntityCategory::Cap, 4, 6, "first"), entity(EntityCategory::Cap, 2, 6, "second")},
     // The second cuts into the first placeholder: "abcd[CAP_1]", bytes 2..6.
     "ab[CAP_2]AP_1]",
     {{"[CAP_1]", "first"}, {"[CAP_2]", "second"}}},
    {"empty_span_inserts_with_an_entry",
     "ab",
     {entity(EntityCategory::Targa, 1, 1, "AB123CD")},
     "a[TARGA_1]b",
     {{"[TARGA_1]", "AB123CD"}}},
    {"empty_span_at_the_end_skipped", "ab", {entity(EntityCategory::Targa, 2, 2, "x")}, "ab", {}},
    {"end_beyond_the_text_takes_no_number",
     "Roma",
     {entity(EntityCategory::Citta, 0, 9, "fuori"), entity(EntityCategory::Citta, 0, 4, "Roma")},
     "[CITTA_1]",
     {{"[CITTA_1]", "Roma"}}},
    {"backwards_span_takes_no_number",
     "Roma Milano",
     {entity(EntityCategory::Citta, 11, 5, "rovescio"), entity(EntityCategory::Citta, 0, 4, "Roma")},
     "[CITTA_1] Milano",
     {{"[CITTA_1]", "Roma"}}},
    {"span_inside_a_character_takes_no_number",
     "città Roma",
     {entity(EntityCategory::Citta, 0, 5, "citt\xC3"), entity(EntityCategory::Citta, 7, 11, "Roma")},
     "città [CITTA_1]",
     {{"[CITTA_1]", "Roma"}}},
    {"overlap_cuts_into_a_placeholder_and_records_its_value",
     "0123456789",
     {entity(EntityCategory::Cap, 5, 10, "56789"), entity(EntityCategory::Rea, 3, 7, "3456")},
     "012[REA_1]AP_1]",
     {{"[CAP_1]", "56789"}, {"[REA_1]", "3456"}}},
    {"value_recorded_unchanged",
     "abc",
     {entity(EntityCategory::Iban, 0, 3, "IT60X0542811101000000123456")},
     "[IBAN_1]",
     {{"[IBAN_1]", "IT60X0542811101000000123456"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pseudonymise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pseudonymise, EveryCallNumbersFromOne) {
  const std::vector<DetectedEntity> first = {entity(EntityCategory::Citta, 0, 4, "Roma")};
  const std::vector<DetectedEntity> second = {entity(EntityCategory::Citta, 0, 6, "Milano")};
  EXPECT_EQ(pseudonymization::pseudonymise_text("Roma", first).protected_text, "[CITTA_1]");
  EXPECT_EQ(pseudonymization::pseudonymise_text("Milano", second).protected_text, "[CITTA_1]");
}

TEST(NextPlaceholder, CountsPerLabel) {
  pseudonymization::PlaceholderCounters counters;
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Fax), "[TELEFONO_1]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Cellulare), "[TELEFONO_2]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::CodiceFiscale), "[CODICE_FISCALE_1]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Telefono), "[TELEFONO_3]");
  EXPECT_EQ(counters.at("TELEFONO"), 3u);
  counters["CAP"] = 9;
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Cap), "[CAP_10]");
}

}  // namespace
