#include "scan_pattern.hpp"
#include "stages.hpp"

namespace zandrelo::leak_scanner {

StageFindings find_digit_runs(std::string_view text) {
  static const ScanPattern kRun(R"(\b\d{8,}\b)");
  StageFindings out;
  const auto spans = kRun.find_all(text);
  if (!spans) {
    out.incomplete = true;
    return out;
  }
  // Digits already reported as an entity are reported again here.
  for (const regex::Span& s : *spans)
    out.findings.push_back({std::string(kind::kSequenzaNumericaSospetta),
                            std::string(text.substr(s.start, s.end - s.start)), s.start, s.end, kMedium});
  return out;
}

}  // namespace zandrelo::leak_scanner
