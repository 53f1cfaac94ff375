#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zandrelo/detection/rules.hpp"

namespace {

using namespace zandrelo;

struct BicCase {
  const char* name;
  std::string text;
  std::vector<std::string> found;
};
void PrintTo(const BicCase& c, std::ostream* os) { *os << c.name; }

class CoordinateBancarieDetect : public ::testing::TestWithParam<BicCase> {};

TEST_P(CoordinateBancarieDetect, TakesTheCode) {
  const auto r = detection::detect_coordinate_bancarie(GetParam().text);
  EXPECT_FALSE(r.incomplete);
  std::vector<std::string> got;
  for (const auto& e : r.entities) got.push_back(e.original_value);
  EXPECT_EQ(got, GetParam().found);
}

const BicCase kCases[] = {
    {"after_bic", "BIC: BPMOIT22XXX", {"BPMOIT22XXX"}},
    {"after_bic_swift", "codice BIC/SWIFT UNCRITMM", {"UNCRITMM"}},
    {"after_swift_code", "SWIFT code DEUTDEFF500", {"DEUTDEFF500"}},
    {"foreign_after_its_cue", "Swift: BNPAFRPP", {"BNPAFRPP"}},
    {"beside_an_iban", "IBAN IT60X0542811101000000123456 BPMOIT22XXX", {"BPMOIT22XXX"}},
    {"line_after_a_printed_iban", "IT60 X054 2811 1010 0000 0123 456\nBCITITMM", {"BCITITMM"}},
    {"before_an_iban_on_its_line", "UNCRITMMXXX - IT60X0542811101000000123456", {"UNCRITMMXXX"}},
    {"cue_and_iban_together", "IBAN IT60X0542811101000000123456, BIC BPMOIT22XXX", {"BPMOIT22XXX"}},
    // Near misses.
    {"no_real_country", "BIC: ABCDQQ22", {}},
    {"wrong_length", "BIC: BPMOIT22XX", {}},
    {"capitals_beside_an_iban", "IT60X0542811101000000123456 BONIFICO ESEGUITO", {}},
    {"foreign_without_cue", "IT60X0542811101000000123456 DEUTDEFF", {}},
    {"two_lines_below", "IT60X0542811101000000123456\nriga\nBCITITMM", {}},
    {"no_iban_no_cue", "BCITITMM", {}},
    {"bic_in_a_word", "BICICLETTA ROSSA", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, CoordinateBancarieDetect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BicCase>& i) { return std::string(i.param.name); });

TEST(CoordinateBancarieDetect, Fields) {
  const auto r = detection::detect_coordinate_bancarie("BIC UNCRITMM, SWIFT BCITITMM");
  ASSERT_EQ(r.entities.size(), 2u);
  EXPECT_EQ(r.entities[1].id, "bic_1");
  EXPECT_EQ(r.entities[1].placeholder, "[COORDINATE_BANCARIE_2]");
  EXPECT_EQ(r.entities[1].category, records::EntityCategory::CoordinateBancarie);
  EXPECT_EQ(r.entities[1].confidence, records::ConfidenceLevel::High);
}

}  // namespace
