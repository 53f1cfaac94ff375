#include <string>

#include "scan_pattern.hpp"
#include "stages.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::leak_scanner {
namespace {

constexpr std::size_t kKeywordWindow = 40;  // bytes before a generic token

const ScanPattern& vendor_keys() {
  // The rules' vendor forms, enclosed in ASCII word boundaries.
  static const ScanPattern kVendor(std::string(R"(\b(?:)") + std::string(detection::kVendorKeyForms) + R"()\b)");
  return kVendor;
}

LeakFinding token_finding(std::string_view text, const regex::Span& s) {
  return {std::string(kind::kApiKeyOToken), std::string(text.substr(s.start, s.end - s.start)), s.start, s.end,
          kHigh};
}

// The window begins 40 bytes before the token; inside a character it
// widens to that character's start. For ASCII keywords searched bytewise
// the two choices see the same words: a character's trailing bytes are
// non-word bytes either way.
std::string_view keyword_window(std::string_view text, std::size_t token_start) {
  const std::size_t from = utf8::floor_boundary(text, token_start > kKeywordWindow ? token_start - kKeywordWindow : 0);
  return text.substr(from, token_start - from);
}

}  // namespace

StageFindings find_keys_and_tokens(std::string_view text) {
  static const ScanPattern kGeneric(R"(\b[A-Za-z0-9_\-]{32,}\b)");
  static const ScanPattern kKeyword(R"((?i)\b(?:token|key|secret|password|api[_\-]?key)\b)");
  StageFindings out;

  const auto vendor = vendor_keys().find_all(text);
  if (vendor) {
    for (const regex::Span& s : *vendor) out.findings.push_back(token_finding(text, s));
  } else {
    out.incomplete = true;
  }

  const auto generic = kGeneric.find_all(text);
  if (!generic) {
    out.incomplete = true;
    return out;
  }
  for (const regex::Span& s : *generic) {
    // A token holding a vendor key was reported as that key. Each text is
    // searched as a text of its own: its ends are word boundaries.
    const auto holds_vendor_key = vendor_keys().is_match(text.substr(s.start, s.end - s.start));
    if (!holds_vendor_key) {
      out.incomplete = true;
      continue;
    }
    if (*holds_vendor_key) continue;
    const auto has_keyword = kKeyword.is_match(keyword_window(text, s.start));
    if (!has_keyword) {
      out.incomplete = true;
      continue;
    }
    if (*has_keyword) out.findings.push_back(token_finding(text, s));
  }
  return out;
}

}  // namespace zandrelo::leak_scanner
