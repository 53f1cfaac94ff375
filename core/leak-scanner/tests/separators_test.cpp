#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "separator_cases.hpp"
#include "zandrelo/leak_scanner/leak_scanner.hpp"

namespace {

using namespace zandrelo;

// Each identifier with each separator that extracted text carries between
// its groups, and with invisible characters inside: the check blocks, and
// reports the identifier's category over the identifier's span.
struct Case {
  std::string name;
  std::string text;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  records::EntityCategory category;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> every_separator_in_every_identifier() {
  std::vector<Case> cases;
  const std::string before = "Risposta per [PERSONA_1]: ";
  for (const auto& id : detection::testing::grouped_identifiers()) {
    for (const auto* separators :
         {&detection::testing::printed_separators(), &detection::testing::invisible_characters()}) {
      for (const auto& s : *separators) {
        const std::string value = detection::testing::joined(id, s.bytes);
        cases.push_back({std::string(id.name) + "_" + std::string(s.name), before + value + " fine.", before.size(),
                         before.size() + value.size(), id.category});
      }
    }
  }
  return cases;
}

class SeparatorInsideIdentifier : public ::testing::TestWithParam<Case> {};

TEST_P(SeparatorInsideIdentifier, Blocks) {
  const Case& c = GetParam();
  const auto report = leak_scanner::scan_text_for_leaks(c.text);
  EXPECT_TRUE(report.blocked);
  const auto whole = std::find_if(report.findings.begin(), report.findings.end(), [&](const auto& f) {
    return f.kind == records::name_of(c.category) && f.start == c.start && f.end == c.end && f.severity == 2;
  });
  EXPECT_NE(whole, report.findings.end());
}

INSTANTIATE_TEST_SUITE_P(Each, SeparatorInsideIdentifier,
                         ::testing::ValuesIn(every_separator_in_every_identifier()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
