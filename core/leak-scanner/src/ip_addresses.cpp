#include "scan_pattern.hpp"
#include "stages.hpp"

namespace zandrelo::leak_scanner {
namespace {

// The pattern guarantees four runs of one to three ASCII digits between dots.
bool octets_in_range(std::string_view address) {
  unsigned value = 0;
  for (const char c : address) {
    if (c == '.') {
      value = 0;
      continue;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 255) return false;
  }
  return true;
}

}  // namespace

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
    if (!octets_in_range(match)) continue;
    out.findings.push_back({std::string(kind::kIndirizzoIp), std::string(match), s.start, s.end, kMedium});
  }
  return out;
}

}  // namespace zandrelo::leak_scanner
