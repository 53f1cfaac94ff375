// Postal code (CAP): five ASCII digits standing on their own. No check and no
// range test: 00000 and 99999 are taken.
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"cap", placeholder_label(records::EntityCategory::Cap), records::EntityCategory::Cap};

// Unicode \b: five digits glued to a letter, a combining mark, a digit or "_"
// are not found; blanks, hyphens, colons, commas, full stops and "²" are
// boundaries.
const RulePattern& pattern() {
  static const RulePattern compiled(R"(\b\d{5}\b)");
  return compiled;
}

}  // namespace

RuleResult detect_cap(const RuleText& text) {
  return pattern().collect(text, kRule, [](std::string_view match) -> std::optional<bool> {
    // A digit of another script makes the match longer than five bytes.
    if (match.size() != 5) return std::nullopt;
    return true;
  });
}

RuleResult detect_cap(std::string_view text) { return detect_cap(RuleText(text)); }

}  // namespace zandrelo::detection
