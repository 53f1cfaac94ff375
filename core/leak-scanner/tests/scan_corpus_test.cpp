// The scanner over a generated corpus, against the report it gave when the
// fixture was written: every residual entity and every finding byte for
// byte, in order, with the maximum severity and the blocked flag.
//
// After a deliberate change, write the fixture anew with
//   ZANDRELO_WRITE_EXPECTED=1 build/core/leak-scanner/leak_scanner_tests --gtest_filter='ScanCorpus*'
// and read the diff before committing it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/test_support/expected_text.hpp"
#include "zandrelo/test_support/mixed_corpus.hpp"

namespace {

using namespace zandrelo;

const char* const kExpectedPath = ZANDRELO_LEAK_SCANNER_TEST_DATA "/scan_corpus_expected.txt";

bool is_slice(std::string_view text, std::uint64_t start, std::uint64_t end, std::string_view value) {
  return start <= end && end <= text.size() && value == text.substr(start, end - start);
}

std::string scanner_over_corpus() {
  std::string out;
  const auto corpus = test_support::mixed_corpus(40, 1500, 0x4c45414bULL);
  for (std::size_t d = 0; d < corpus.size(); ++d) {
    const std::string_view text = corpus[d];
    const auto report = leak_scanner::scan_text_for_leaks(text);
    out.append("doc ").append(std::to_string(d)).append(" max ").append(std::to_string(report.max_severity));
    out.append(report.blocked ? " blocked\n" : "\n");
    for (const auto& e : report.residual_entities) {
      out.append("e ").append(std::to_string(e.start)).append(" ").append(std::to_string(e.end)).append(" ");
      out.append(records::name_of(e.category)).append(e.deterministically_validated ? " v " : " - ").append(e.id);
      if (!is_slice(text, e.start, e.end, e.original_value)) out.append(" value ").append(e.original_value);
      out.append("\n");
    }
    for (const auto& f : report.findings) {
      out.append("f ").append(std::to_string(f.start)).append(" ").append(std::to_string(f.end)).append(" ");
      out.append(f.kind).append(" ").append(std::to_string(f.severity));
      if (!is_slice(text, f.start, f.end, f.value)) out.append(" value ").append(f.value);
      out.append("\n");
    }
  }
  return out;
}

TEST(ScanCorpus, ReportsWhatTheFixtureHolds) {
  const std::string found = scanner_over_corpus();
  test_support::expect_text_fixture(found, kExpectedPath,
                                    [](std::string_view line) { return line.starts_with("doc "); });
}

}  // namespace
