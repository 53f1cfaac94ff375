/*
 * Checks that the house number rule takes only the number after a cue word such as "civico", then
 * checks the fields of the entities it makes. Cases compare the taken strings in text order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

// Expected values are whole strings, so suffixes like "/B", "a" or " bis" must be included
// exactly.
struct CivicoCase {
  const char* name;
  std::string text;
  std::vector<std::string> found;
};
// Prints a failing row by its name.
void PrintTo(const CivicoCase& c, std::ostream* os) { *os << c.name; }

class NumeroCivicoDetect : public ::testing::TestWithParam<CivicoCase> {};

// Every case must also finish without being marked incomplete.
TEST_P(NumeroCivicoDetect, TakesTheNumberAfterItsCue) {
  const auto r = detection::detect_numero_civico(GetParam().text);
  EXPECT_FALSE(r.incomplete);
  std::vector<std::string> got;
  for (const auto& e : r.entities) got.push_back(e.original_value);
  EXPECT_EQ(got, GetParam().found);
}

// A six-digit "123456" is refused, as is a cue inside a word ("incivico"). "civico" with no number
// after it, as in "senso civico", gives nothing.
const CivicoCase kCases[] = {
    {"after_numero_civico", "abita al numero civico 12 della via", {"12"}},
    {"field_with_colon", "Civico: 45/B", {"45/B"}},
    {"with_n", "civico n. 7 bis", {"7 bis"}},
    {"glued_letter", "al civico 3a", {"3a"}},
    {"no_number", "senso civico e dovere civico", {}},
    {"inside_a_word", "incivico 12", {}},
    {"a_longer_number", "civico 123456", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, NumeroCivicoDetect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CivicoCase>& i) { return std::string(i.param.name); });

// The second match gets id "civ_1" but placeholder "[INDIRIZZO_2]": the ids count from 0, the
// placeholders from 1, and the label is the shared INDIRIZZO word, not its own.
TEST(NumeroCivicoDetect, Fields) {
  const auto r = detection::detect_numero_civico("civico 12, civico 14");
  ASSERT_EQ(r.entities.size(), 2u);
  EXPECT_EQ(r.entities[1].id, "civ_1");
  EXPECT_EQ(r.entities[1].placeholder, "[INDIRIZZO_2]");
  EXPECT_EQ(r.entities[1].category, records::EntityCategory::NumeroCivico);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::High);
  EXPECT_FALSE(r.entities[1].deterministically_validated);
}

}  // namespace
