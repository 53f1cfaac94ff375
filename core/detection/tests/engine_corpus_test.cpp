// The engine over a generated corpus, against the list it gave when the
// fixture was written: every entity byte for byte (offsets, category,
// validation flag, id, placeholder), for the three rule sets. A change in
// what the engine finds shows here as the first line that differs.
//
// After a deliberate change in a rule, write the fixture anew with
//   ZANDRELO_WRITE_EXPECTED=1 build/core/detection/detection_tests --gtest_filter='EngineCorpus*'
// and read the diff before committing it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "zandrelo/detection/engine.hpp"
#include "zandrelo/test_support/expected_text.hpp"
#include "zandrelo/test_support/mixed_corpus.hpp"

namespace {

using namespace zandrelo;

const char* const kExpectedPath = ZANDRELO_DETECTION_TEST_DATA "/engine_corpus_expected.txt";

void describe(std::string_view set, std::size_t doc, std::string_view text, const detection::RuleResult& r,
              std::string& out) {
  out.append(set).append(" ").append(std::to_string(doc)).append(r.incomplete ? " incomplete\n" : "\n");
  for (const auto& e : r.entities) {
    out.append(std::to_string(e.start)).append(" ").append(std::to_string(e.end)).append(" ");
    out.append(records::name_of(e.category)).append(e.deterministically_validated ? " v " : " - ");
    out.append(e.id).append(" ").append(e.placeholder.value_or("-"));
    // A rule's value is the matched bytes; only a difference is written.
    if (e.start > e.end || e.end > text.size() || e.original_value != text.substr(e.start, e.end - e.start)) {
      out.append(" value ").append(e.original_value);
    }
    out.append("\n");
  }
}

std::string engine_over_corpus() {
  std::string out;
  const auto corpus = test_support::mixed_corpus(40, 1500);
  for (std::size_t d = 0; d < corpus.size(); ++d) {
    describe("all", d, corpus[d], detection::detect_with_rules(corpus[d]), out);
    describe("identifiers", d, corpus[d], detection::detect_with_identifier_rules(corpus[d]), out);
    describe("machine", d, corpus[d], detection::detect_with_machine_data_rules(corpus[d]), out);
  }
  return out;
}

TEST(EngineCorpus, FindsWhatTheFixtureHolds) {
  const std::string found = engine_over_corpus();
  test_support::expect_text_fixture(found, kExpectedPath,
                                    [](std::string_view line) { return !line.empty() && !std::isdigit(static_cast<unsigned char>(line[0])); });
}

}  // namespace
