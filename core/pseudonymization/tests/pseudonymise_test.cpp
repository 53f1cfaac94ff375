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
     {DetectedEntity{.category = EntityCategory::NomeCompleto, .original_value = "Mario Rossi", .start = 0, .end = 11},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 21, .end = 25},
      DetectedEntity{
          .category = EntityCategory::NomeCompleto, .original_value = "Mario Rossi", .start = 36, .end = 47}},
     "[PERSONA_2] scrive a [CITTA_1]. Firmato: [PERSONA_1]",
     {{"[PERSONA_1]", "Mario Rossi"}, {"[CITTA_1]", "Roma"}, {"[PERSONA_2]", "Mario Rossi"}}},
    {"numbers_count_from_the_end_whatever_the_input_order",
     "a b c",
     {DetectedEntity{.category = EntityCategory::Cap, .original_value = "c", .start = 4, .end = 5},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "a", .start = 0, .end = 1},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "b", .start = 2, .end = 3}},
     "[CAP_3] [CAP_2] [CAP_1]",
     {{"[CAP_1]", "c"}, {"[CAP_2]", "b"}, {"[CAP_3]", "a"}}},
    {"shared_label_shares_one_sequence",
     "Mario Rossi",
     {DetectedEntity{.category = EntityCategory::Nome, .original_value = "Mario", .start = 0, .end = 5},
      DetectedEntity{.category = EntityCategory::Cognome, .original_value = "Rossi", .start = 6, .end = 11}},
     "[PERSONA_2] [PERSONA_1]",
     {{"[PERSONA_1]", "Rossi"}, {"[PERSONA_2]", "Mario"}}},
    {"email_and_pec_one_sequence",
     "a@x.it b@pec.it c@y.it",
     {DetectedEntity{.category = EntityCategory::Email, .original_value = "a@x.it", .start = 0, .end = 6},
      DetectedEntity{.category = EntityCategory::Pec, .original_value = "b@pec.it", .start = 7, .end = 15},
      DetectedEntity{.category = EntityCategory::Email, .original_value = "c@y.it", .start = 16, .end = 22}},
     "[EMAIL_3] [EMAIL_2] [EMAIL_1]",
     {{"[EMAIL_1]", "c@y.it"}, {"[EMAIL_2]", "b@pec.it"}, {"[EMAIL_3]", "a@x.it"}}},
    {"equal_values_not_merged",
     "Roma Roma",
     {DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 5, .end = 9}},
     "[CITTA_2] [CITTA_1]",
     {{"[CITTA_1]", "Roma"}, {"[CITTA_2]", "Roma"}}},
    {"equal_ends_earlier_input_first_and_lower_number",
     "abcdef",
     {DetectedEntity{.category = EntityCategory::Cap, .original_value = "first", .start = 4, .end = 6},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "second", .start = 2, .end = 6}},
     // The second cuts into the first placeholder: "abcd[CAP_1]", bytes 2..6.
     "ab[CAP_2]AP_1]",
     {{"[CAP_1]", "first"}, {"[CAP_2]", "second"}}},
    {"empty_span_inserts_with_an_entry",
     "ab",
     {DetectedEntity{.category = EntityCategory::Targa, .original_value = "AB123CD", .start = 1, .end = 1}},
     "a[TARGA_1]b",
     {{"[TARGA_1]", "AB123CD"}}},
    {"empty_span_at_the_end_skipped",
     "ab",
     {DetectedEntity{.category = EntityCategory::Targa, .original_value = "x", .start = 2, .end = 2}},
     "ab",
     {}},
    {"end_beyond_the_text_takes_no_number",
     "Roma",
     {DetectedEntity{.category = EntityCategory::Citta, .original_value = "fuori", .start = 0, .end = 9},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4}},
     "[CITTA_1]",
     {{"[CITTA_1]", "Roma"}}},
    {"backwards_span_takes_no_number",
     "Roma Milano",
     {DetectedEntity{.category = EntityCategory::Citta, .original_value = "rovescio", .start = 11, .end = 5},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4}},
     "[CITTA_1] Milano",
     {{"[CITTA_1]", "Roma"}}},
    {"span_inside_a_character_takes_no_number",
     "città Roma",
     {DetectedEntity{.category = EntityCategory::Citta, .original_value = "citt\xC3", .start = 0, .end = 5},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 7, .end = 11}},
     "città [CITTA_1]",
     {{"[CITTA_1]", "Roma"}}},
    {"overlap_cuts_into_a_placeholder_and_records_its_value",
     "0123456789",
     {DetectedEntity{.category = EntityCategory::Cap, .original_value = "56789", .start = 5, .end = 10},
      DetectedEntity{.category = EntityCategory::Rea, .original_value = "3456", .start = 3, .end = 7}},
     "012[REA_1]AP_1]",
     {{"[CAP_1]", "56789"}, {"[REA_1]", "3456"}}},
    {"value_recorded_unchanged",
     "abc",
     {DetectedEntity{
         .category = EntityCategory::Iban, .original_value = "IT60X0542811101000000123456", .start = 0, .end = 3}},
     "[IBAN_1]",
     {{"[IBAN_1]", "IT60X0542811101000000123456"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Pseudonymise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pseudonymise, EveryCallNumbersFromOne) {
  const std::vector<DetectedEntity> first = {
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4}};
  const std::vector<DetectedEntity> second = {
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Milano", .start = 0, .end = 6}};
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
