// The final check's dictionary stage: what an active dictionary finds in a
// protected text is reported in the residual stage, with the severity its
// pattern's confidence gives, and the sources after it see it.
#include "zandrelo/pipeline/final_check.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dictionary_fixtures.hpp"

namespace zandrelo::pipeline {
namespace {

using records::ScanFinding;

// Names found as a test says, without a process.
class FakeNames final : public ner::NerProvider {
 public:
  // Every detect call returns the same names whatever the text. is_available is true, so add_names
  // always reaches detect and never reports the names as unchecked.
  explicit FakeNames(std::vector<records::DetectedEntity> names) : names_(std::move(names)) {}
  std::string model_name() const override { return "finto"; }
  std::string model_license() const override { return "n/a"; }
  bool commercial_use_allowed() const override { return true; }
  bool is_available() const override { return true; }
  [[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, ner::NerError> detect(std::string_view) const override {
    return names_;
  }

 private:
  std::vector<records::DetectedEntity> names_;
};

// One dictionary "d" with four patterns, registered and marked active; the first member of
// DetectionSources is left default. "pi" matches the eleven digits the scanner reports as
// PartitaIva, and "cf" matches a string the scanner reports as CodiceFiscale, so the same-span
// cases test the dedup of add_dictionary_hits.
DetectionSources sources(std::vector<records::DetectedEntity> names = {}) {
  ActiveDictionaries active;
  EXPECT_TRUE(dictionaries::register_dictionary(
      active.registry, dictionaries::testing::compiled("d", {{"cc", "CartellaClinica", R"(CC-\d{6})", "High"},
                                                             {"rep", "StrutturaSanitaria", R"(reparto \w+)", "Medium"},
                                                             {"pi", "NumeroPratica", R"(\b12345678901\b)", "High"},
                                                             {"cf", "Patente", "RSSMRA85M01H501Q", "High"}})));
  active.active_ids = {"d"};
  return DetectionSources{{}, std::move(active),
                          NameRecognition(ner::NerProviderSetup{std::make_unique<FakeNames>(std::move(names)), {}})};
}

// Severity is the label the result carries ("Basso", "Medio" or "Alto"), not the numeric level.
ScanFinding finding(std::string kind, std::string value, std::uint64_t start, std::uint64_t end,
                    std::string severity) {
  return {std::move(kind), std::move(value), start, end, std::move(severity)};
}

// findings are in the exact order the result must hold; residual_count counts the scanner's
// residual entities plus the dictionary hits.
struct DictionaryCase {
  std::string_view name;
  std::string text;
  std::vector<ScanFinding> findings;
  bool blocked;
  std::uint64_t residual_count;
};

// gtest prints only the case name, not the whole struct.
void PrintTo(const DictionaryCase& c, std::ostream* os) { *os << c.name; }

class DictionaryStage : public ::testing::TestWithParam<DictionaryCase> {};

// Risk is derived from the outcome: "Alto" when blocked, "Basso" with no finding, otherwise
// "Medio". So a case with findings that does not block must have "Medio" as its highest severity.
TEST_P(DictionaryStage, ReportsWhatOnlyADictionaryKnows) {
  const DictionaryCase& c = GetParam();
  const auto r = final_check(sources(), c.text);
  EXPECT_EQ(r.findings, c.findings);
  EXPECT_EQ(r.blocked, c.blocked);
  EXPECT_EQ(r.risk, c.blocked ? "Alto" : c.findings.empty() ? "Basso" : "Medio");
  EXPECT_EQ(r.residual_count, c.residual_count);
  EXPECT_EQ(r.findings_count, c.findings.size());
}

// A dictionary finding is inserted at index `at`, the number of scanner residual entities. With
// the IP, that count is 0, so CartellaClinica comes before IndirizzoIP; with the Cap residual it
// is 1, so CartellaClinica follows Cap. For "PI 12345678901" the scanner's span is {3,14,Medio};
// lower_bound of {3,14,Alto} passes it, so NumeroPratica is added at index 1. For the
// CodiceFiscale span {3,19,Alto} the search lands on the same span, so nothing is added.
const DictionaryCase kDictionaryCases[] = {
    {"high_blocks_and_stands_with_the_residuals",
     "IP 10.0.0.1, cartella CC-123456",
     {finding("CartellaClinica", "CC-123456", 22, 31, "Alto"), finding("IndirizzoIP", "10.0.0.1", 3, 11, "Medio")},
     true,
     1},
    {"medium_is_reported_without_blocking",
     "[PERSONA_1] al reparto Cardiologia",
     {finding("StrutturaSanitaria", "reparto Cardiologia", 15, 34, "Medio")},
     false,
     1},
    {"after_the_rules_residuals",
     "CAP 00100, CC-123456",
     {finding("Cap", "00100", 4, 9, "Medio"), finding("CartellaClinica", "CC-123456", 11, 20, "Alto")},
     true,
     2},
    // The scanner's span found again is no news, unless it says more.
    {"same_span_more_severe",
     "PI 12345678901",
     {finding("PartitaIva", "12345678901", 3, 14, "Medio"), finding("NumeroPratica", "12345678901", 3, 14, "Alto"),
      finding("SequenzaNumericaSospetta", "12345678901", 3, 14, "Medio")},
     true,
     2},
    {"same_span_no_more_severe",
     "CF RSSMRA85M01H501Q",
     {finding("CodiceFiscale", "RSSMRA85M01H501Q", 3, 19, "Alto")},
     true,
     1},
    {"nothing", "[PERSONA_1] al [STRUTTURA_SANITARIA_1]", {}, false, 0},
};

// Each test instance is named after its case.
INSTANTIATE_TEST_SUITE_P(All, DictionaryStage, ::testing::ValuesIn(kDictionaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name spans 0..11 and the dictionary finding spans 9..18. Because they overlap, add_names
// drops the name, and the result keeps one finding and one residual.
TEST(FinalCheck, ANameOverADictionaryFindingAddsNothing) {
  records::DetectedEntity name;
  name.category = records::EntityCategory::Azienda;
  name.original_value = "cartella CC";
  name.start = 0;
  name.end = 11;
  const auto r = final_check(sources({name}), "cartella CC-123456");
  EXPECT_EQ(r.findings, (std::vector<ScanFinding>{finding("CartellaClinica", "CC-123456", 9, 18, "Alto")}));
  EXPECT_EQ(r.residual_count, 1u);
}

// One DetectionSources serves several checks in turn. A placeholder such as "[CARTELLA_CLINICA_1]"
// matches no pattern, so it does not block.
TEST(FinalCheck, TheSameSourcesCheckManyTexts) {
  const DetectionSources s = sources();
  EXPECT_TRUE(final_check(s, "CC-123456").blocked);
  EXPECT_FALSE(final_check(s, "[CARTELLA_CLINICA_1]").blocked);
  EXPECT_TRUE(final_check(s, "CC-654321").blocked);
}

}  // namespace
}  // namespace zandrelo::pipeline
