/*
 * Finds dotted IPv4 addresses for the scan: a pattern takes four groups of one to three digits
 * between word boundaries, and a match is kept only when ipv4_numbers_in_range accepts it; a
 * search that cannot finish marks the stage incomplete with no findings.
 */
#include "scan_pattern.hpp"
#include "stages.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::leak_scanner {

StageFindings find_ip_addresses(std::string_view text) {
  static const ScanPattern kAddress(R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)");
  StageFindings out;
  const auto spans = kAddress.find_all(text);
  if (!spans) {
    out.incomplete = true;
    return out;
  }
  for (const regex::Span& s : *spans) {
    const std::string_view match = text.substr(s.start, s.end - s.start);
    // "999.1.1.1" is no address, and the search has already moved past it.
    if (!detection::ipv4_numbers_in_range(match)) continue;
    out.findings.push_back({std::string(kind::kIndirizzoIp), std::string(match), s.start, s.end, kMedium});
  }
  return out;
}

}  // namespace zandrelo::leak_scanner
