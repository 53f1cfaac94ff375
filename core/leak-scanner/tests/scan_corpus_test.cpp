// The scanner over a generated corpus, against the report it gave when the
// fixture was written: every residual entity and every finding byte for
// byte, in order, with the maximum severity and the blocked flag.
//
// After a deliberate change, write the fixture anew with
//   ZANDRELO_WRITE_EXPECTED=1 build/core/leak-scanner/leak_scanner_tests --gtest_filter='ScanCorpus*'
// and read the diff before committing it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "zandrelo/leak_scanner/leak_scanner.hpp"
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
  if (std::getenv("ZANDRELO_WRITE_EXPECTED") != nullptr) {
    std::ofstream(kExpectedPath, std::ios::binary) << found;
    GTEST_SKIP() << "written " << kExpectedPath;
  }
  std::ifstream in(kExpectedPath, std::ios::binary);
  ASSERT_TRUE(in) << "missing fixture " << kExpectedPath;
  std::stringstream expected;
  expected << in.rdbuf();
  if (found == expected.str()) return;
  std::istringstream a(expected.str());
  std::istringstream b(found);
  std::string la;
  std::string lb;
  std::string section;
  for (std::size_t line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a && !more_b) break;
    if (more_a && la.rfind("doc ", 0) == 0) section = la;
    if (!more_a || !more_b || la != lb) {
      FAIL() << "line " << line << " (in " << section << "): expected \"" << (more_a ? la : "<end>")
             << "\", found \"" << (more_b ? lb : "<end>") << "\"";
    }
  }
}

}  // namespace
