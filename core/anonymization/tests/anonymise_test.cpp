/*
 * Checks anonymise_text against a table of cases, one parameterised test per row, and bare_label
 * on three categories. The rows pin down what the protection ignores: the review status, the
 * entity's stored value and the difference between categories sharing a label. A span running past
 * the text's end leaves the text untouched.
 */
#include "zandrelo/anonymization/anonymization.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

// One row: the text and entities go in, and expected is the whole protected text; name becomes the
// test's name.
struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<DetectedEntity> entities;
  std::string_view expected;
};

// Lets gtest show a failing case by its name rather than by its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Anonymise : public ::testing::TestWithParam<Case> {};

TEST_P(Anonymise, GivesTheProtectedText) {
  EXPECT_EQ(anonymization::anonymise_text(GetParam().text, GetParam().entities), GetParam().expected);
}

// Marks a copy Rejected; anonymise_text still replaces it, since the caller chooses which entities
// go.
DetectedEntity rejected(DetectedEntity e) {
  e.review_status = records::ReviewStatus::Rejected;
  return e;
}

// The last row spans 1..4 over the three bytes of "abc", past the end, so it is skipped and the
// text comes back unchanged.
const Case kCases[] = {
    {"no_entities", "Mario Rossi", {}, "Mario Rossi"},
    {"worked_example",
     "Mario Rossi scrive a Roma. Firmato: Mario Rossi",
     {DetectedEntity{.category = EntityCategory::NomeCompleto, .start = 0, .end = 11},
      DetectedEntity{.category = EntityCategory::Citta, .start = 21, .end = 25},
      DetectedEntity{.category = EntityCategory::NomeCompleto, .start = 36, .end = 47}},
     "[PERSONA] scrive a [CITTA]. Firmato: [PERSONA]"},
    {"shared_label_looks_alike",
     "Mario Rossi",
     {DetectedEntity{.category = EntityCategory::Nome, .start = 0, .end = 5},
      DetectedEntity{.category = EntityCategory::Cognome, .start = 6, .end = 11}},
     "[PERSONA] [PERSONA]"},
    {"review_status_not_looked_at",
     "tel 0612345678",
     {rejected(DetectedEntity{.category = EntityCategory::Telefono, .start = 4, .end = 14})},
     "tel [TELEFONO]"},
    {"value_not_compared_with_the_text",
     "abc",
     {DetectedEntity{.category = EntityCategory::Email, .original_value = "altro@example.it", .start = 0, .end = 3}},
     "[EMAIL]"},
    {"outside_the_text_skipped", "abc", {DetectedEntity{.category = EntityCategory::Cap, .start = 1, .end = 4}}, "abc"},
};

// Names each instance after its row, so every name must stay a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, Anonymise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BareLabel, IsTheLabelInBrackets) {
  EXPECT_EQ(anonymization::bare_label(EntityCategory::CodiceFiscale), "[CODICE_FISCALE]");
  // Fax shares the telephone label, so its bracket reads [TELEFONO].
  EXPECT_EQ(anonymization::bare_label(EntityCategory::Fax), "[TELEFONO]");
  EXPECT_EQ(anonymization::bare_label(EntityCategory::IndirizzoIp), "[INDIRIZZO_IP]");
}

}  // namespace
