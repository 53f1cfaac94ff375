// Payment card: runs of 13 to 19 digits between word boundaries, checked by
// Luhn (ISO/IEC 7812).
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"cc", placeholder_label(records::EntityCategory::CartaCredito),
                             records::EntityCategory::CartaCredito};

// Unicode \b: a run glued to a letter, a mark, a digit or "_" is not found,
// so neither is a run of 20 or more digits; groups with separators are each
// too short.
const RulePattern& pattern() {
  static const RulePattern compiled(R"(\b\d{13,19}\b)");
  return compiled;
}

}  // namespace

bool passes_luhn_check(std::string_view candidate) {
  // From the right, so the parity is the distance from the last digit; bytes
  // that are not ASCII digits (digits of other scripts included) are left out.
  unsigned sum = 0;
  std::size_t digits = 0;
  for (std::size_t i = candidate.size(); i-- > 0;) {
    const char c = candidate[i];
    if (c < '0' || c > '9') continue;
    const unsigned d = static_cast<unsigned>(c - '0');
    ++digits;
    if (digits % 2 == 1) {
      sum += d;
    } else {
      const unsigned doubled = 2 * d;
      sum += doubled > 9 ? doubled - 9 : doubled;
    }
  }
  return digits > 0 && sum % 10 == 0;
}

RuleResult detect_carta_credito(const RuleText& text) {
  return pattern().collect(text, kRule, [](std::string_view match) -> std::optional<bool> {
    // Digits of another script take two or more bytes each: a match beyond
    // 19 bytes is skipped and takes no number.
    if (match.size() < 13 || match.size() > 19) return std::nullopt;
    return passes_luhn_check(match);
  });
}

RuleResult detect_carta_credito(std::string_view text) { return detect_carta_credito(RuleText(text)); }

}  // namespace zandrelo::detection
