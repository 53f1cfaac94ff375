/*
 * Checks that pseudonymise_text turns a text and its detected entities into exactly the expected
 * protected text and mapping list. It also checks that numbering restarts with every call. A last
 * test shows that next_placeholder keeps one counter per label rather than per category, so
 * several categories draw from one sequence.
 */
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
  // Offsets are bytes. A span that ends past the text, ends before its start, or ends inside a
  // UTF-8 character (end 5 in "città" falls between the two bytes of "à") gets no number and is
  // left out. An empty span inside the text inserts a placeholder, while an empty span at the very
  // end is skipped.
  std::vector<DetectedEntity> entities;
  std::string_view protected_text;
  // One entry per placeholder, ordered by the start of its first span, not by input order or
  // label: in the overlap case "[REA_1]" (start 3) comes before "[CAP_1]" (start 5).
  std::vector<MappingEntry> mapping;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Pseudonymise : public ::testing::TestWithParam<Case> {};

TEST_P(Pseudonymise, GivesTheTextAndMapping) {
  const Case& c = GetParam();
  const auto r = pseudonymization::pseudonymise_text(c.text, c.entities);
  EXPECT_EQ(r.protected_text, c.protected_text);
  // Compared as whole vectors, so order and count matter. Values that are equal after folding case
  // and white space share one entry, which keeps the first writing seen ("MARIO ROSSI"). The same
  // value under two labels gets two entries: "Rossi" appears as both "[PERSONA_1]" and
  // "[AZIENDA_1]".
  EXPECT_EQ(r.mapping.mappings, c.mapping);
}

// Numbers follow the starts, but replacement takes the span that ends later first, with equal ends
// taken in input order. For "0123456789", CAP 5..10 is replaced first, giving "01234[CAP_1]". REA
// 3..7 then covers the bytes "34[C" and gives "012[REA_1]AP_1]". Each label counts on its own,
// which is why both placeholders are numbered 1. The mapping still records "56789" for the
// placeholder that was cut.
const Case kCases[] = {
    {"no_entities", "Mario Rossi", {}, "Mario Rossi", {}},
    {"worked_example",
     "Mario Rossi scrive a Roma. Firmato: Mario Rossi",
     {DetectedEntity{.category = EntityCategory::NomeCompleto, .original_value = "Mario Rossi", .start = 0, .end = 11},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 21, .end = 25},
      DetectedEntity{
          .category = EntityCategory::NomeCompleto, .original_value = "Mario Rossi", .start = 36, .end = 47}},
     "[PERSONA_1] scrive a [CITTA_1]. Firmato: [PERSONA_1]",
     {{"[PERSONA_1]", "Mario Rossi"}, {"[CITTA_1]", "Roma"}}},
    {"numbers_follow_reading_order_whatever_the_input_order",
     "a b c",
     {DetectedEntity{.category = EntityCategory::Cap, .original_value = "c", .start = 4, .end = 5},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "a", .start = 0, .end = 1},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "b", .start = 2, .end = 3}},
     "[CAP_1] [CAP_2] [CAP_3]",
     {{"[CAP_1]", "a"}, {"[CAP_2]", "b"}, {"[CAP_3]", "c"}}},
    {"shared_label_shares_one_sequence",
     "Mario Rossi",
     {DetectedEntity{.category = EntityCategory::Nome, .original_value = "Mario", .start = 0, .end = 5},
      DetectedEntity{.category = EntityCategory::Cognome, .original_value = "Rossi", .start = 6, .end = 11}},
     "[PERSONA_1] [PERSONA_2]",
     {{"[PERSONA_1]", "Mario"}, {"[PERSONA_2]", "Rossi"}}},
    {"email_and_pec_one_sequence",
     "a@x.it b@pec.it c@y.it",
     {DetectedEntity{.category = EntityCategory::Email, .original_value = "a@x.it", .start = 0, .end = 6},
      DetectedEntity{.category = EntityCategory::Pec, .original_value = "b@pec.it", .start = 7, .end = 15},
      DetectedEntity{.category = EntityCategory::Email, .original_value = "c@y.it", .start = 16, .end = 22}},
     "[EMAIL_1] [EMAIL_2] [EMAIL_3]",
     {{"[EMAIL_1]", "a@x.it"}, {"[EMAIL_2]", "b@pec.it"}, {"[EMAIL_3]", "c@y.it"}}},
    {"equal_values_share_one_placeholder",
     "Roma Roma",
     {DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4},
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 5, .end = 9}},
     "[CITTA_1] [CITTA_1]",
     {{"[CITTA_1]", "Roma"}}},
    {"case_and_blanks_folded_first_writing_kept",
     "MARIO ROSSI, poi Mario\n Rossi e Mario Rossi",
     {DetectedEntity{.category = EntityCategory::NomeCompleto, .original_value = "MARIO ROSSI", .start = 0, .end = 11},
      DetectedEntity{
          .category = EntityCategory::NomeCompleto, .original_value = "Mario\n Rossi", .start = 17, .end = 29},
      DetectedEntity{.category = EntityCategory::Nome, .original_value = "Mario Rossi", .start = 32, .end = 43}},
     "[PERSONA_1], poi [PERSONA_1] e [PERSONA_1]",
     {{"[PERSONA_1]", "MARIO ROSSI"}}},
    {"categories_sharing_a_label_share_numbers_and_values",
     "Rossi firma. Il sig. Giuseppe Mancini e Giuseppe Mancini, codice fiscale presso Rossi",
     {DetectedEntity{.category = EntityCategory::Cognome, .original_value = "Rossi", .start = 0, .end = 5},
      DetectedEntity{
          .category = EntityCategory::NomeCompleto, .original_value = "Giuseppe Mancini", .start = 21, .end = 37},
      DetectedEntity{.category = EntityCategory::Nome, .original_value = "Giuseppe Mancini", .start = 40, .end = 56},
      DetectedEntity{.category = EntityCategory::Azienda, .original_value = "Rossi", .start = 80, .end = 85}},
     "[PERSONA_1] firma. Il sig. [PERSONA_2] e [PERSONA_2], codice fiscale presso [AZIENDA_1]",
     {{"[PERSONA_1]", "Rossi"}, {"[PERSONA_2]", "Giuseppe Mancini"}, {"[AZIENDA_1]", "Rossi"}}},
    {"different_values_never_share",
     "Mario e Mario Rossi e Maria",
     {DetectedEntity{.category = EntityCategory::Nome, .original_value = "Mario", .start = 0, .end = 5},
      DetectedEntity{.category = EntityCategory::NomeCompleto, .original_value = "Mario Rossi", .start = 8, .end = 19},
      DetectedEntity{.category = EntityCategory::Nome, .original_value = "Maria", .start = 22, .end = 27}},
     "[PERSONA_1] e [PERSONA_2] e [PERSONA_3]",
     {{"[PERSONA_1]", "Mario"}, {"[PERSONA_2]", "Mario Rossi"}, {"[PERSONA_3]", "Maria"}}},
    {"equal_ends_earlier_input_replaced_first",
     "abcdef",
     {DetectedEntity{.category = EntityCategory::Cap, .original_value = "first", .start = 4, .end = 6},
      DetectedEntity{.category = EntityCategory::Cap, .original_value = "second", .start = 2, .end = 6}},
     // Numbered by start; the second then cuts into the first placeholder:
     // "abcd[CAP_2]", bytes 2..6.
     "ab[CAP_1]AP_2]",
     {{"[CAP_1]", "second"}, {"[CAP_2]", "first"}}},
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
     {{"[REA_1]", "3456"}, {"[CAP_1]", "56789"}}},
    {"value_recorded_unchanged",
     "abc",
     {DetectedEntity{
         .category = EntityCategory::Iban, .original_value = "IT60X0542811101000000123456", .start = 0, .end = 3}},
     "[IBAN_1]",
     {{"[IBAN_1]", "IT60X0542811101000000123456"}}},
};

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Pseudonymise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counters live only inside one call: two separate calls on different cities both produce
// "[CITTA_1]".
TEST(Pseudonymise, EveryCallNumbersFromOne) {
  const std::vector<DetectedEntity> first = {
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Roma", .start = 0, .end = 4}};
  const std::vector<DetectedEntity> second = {
      DetectedEntity{.category = EntityCategory::Citta, .original_value = "Milano", .start = 0, .end = 6}};
  EXPECT_EQ(pseudonymization::pseudonymise_text("Roma", first).protected_text, "[CITTA_1]");
  EXPECT_EQ(pseudonymization::pseudonymise_text("Milano", second).protected_text, "[CITTA_1]");
}

// Fax, Cellulare and Telefono all map to the TELEFONO label and share its counter, while
// CodiceFiscale has its own.
TEST(NextPlaceholder, CountsPerLabel) {
  pseudonymization::PlaceholderCounters counters;
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Fax), "[TELEFONO_1]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Cellulare), "[TELEFONO_2]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::CodiceFiscale), "[CODICE_FISCALE_1]");
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Telefono), "[TELEFONO_3]");
  // The counter holds the last number issued, not the next one.
  EXPECT_EQ(counters.at("TELEFONO"), 3u);
  // Setting the counter by hand moves the sequence: with 9 stored, the next CAP placeholder is
  // number 10.
  counters["CAP"] = 9;
  EXPECT_EQ(pseudonymization::next_placeholder(counters, EntityCategory::Cap), "[CAP_10]");
}

}  // namespace
