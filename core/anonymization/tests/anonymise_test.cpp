#include "zandrelo/anonymization/anonymization.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using records::DetectedEntity;
using records::EntityCategory;

DetectedEntity entity(EntityCategory category, std::uint64_t start, std::uint64_t end, std::string value = "") {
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
  std::string_view expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Anonymise : public ::testing::TestWithParam<Case> {};

TEST_P(Anonymise, GivesTheProtectedText) {
  EXPECT_EQ(anonymization::anonymise_text(GetParam().text, GetParam().entities), GetParam().expected);
}

DetectedEntity rejected(DetectedEntity e) {
  e.review_status = records::ReviewStatus::Rejected;
  return e;
}

const Case kCases[] = {
    {"no_entities", "Mario Rossi", {}, "Mario Rossi"},
    {"worked_example",
     "Mario Rossi scrive a Roma. Firmato: Mario Rossi",
     {entity(EntityCategory::NomeCompleto, 0, 11), entity(EntityCategory::Citta, 21, 25),
      entity(EntityCategory::NomeCompleto, 36, 47)},
     "[PERSONA] scrive a [CITTA]. Firmato: [PERSONA]"},
    {"shared_label_looks_alike",
     "Mario Rossi",
     {entity(EntityCategory::Nome, 0, 5), entity(EntityCategory::Cognome, 6, 11)},
     "[PERSONA] [PERSONA]"},
    {"review_status_not_looked_at", "tel 0612345678", {rejected(entity(EntityCategory::Telefono, 4, 14))},
     "tel [TELEFONO]"},
    {"value_not_compared_with_the_text", "abc", {entity(EntityCategory::Email, 0, 3, "altro@example.it")},
     "[EMAIL]"},
    {"outside_the_text_skipped", "abc", {entity(EntityCategory::Cap, 1, 4)}, "abc"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Anonymise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BareLabel, IsTheLabelInBrackets) {
  EXPECT_EQ(anonymization::bare_label(EntityCategory::CodiceFiscale), "[CODICE_FISCALE]");
  EXPECT_EQ(anonymization::bare_label(EntityCategory::Fax), "[TELEFONO]");
  EXPECT_EQ(anonymization::bare_label(EntityCategory::IndirizzoIp), "[INDIRIZZO_IP]");
}

}  // namespace
