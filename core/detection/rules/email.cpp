// E-mail and PEC: one address pattern shared by two rules. An address whose
// domain holds "pec" goes to the PEC rule, every other one to the e-mail
// rule; together they take every match exactly once.
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kEmail{"email", placeholder_label(records::EntityCategory::Email),
                              records::EntityCategory::Email};
// The one rule whose placeholder word is not its category's label (EMAIL).
constexpr RuleIdentity kPec{"pec", "PEC", records::EntityCategory::Pec};

// ASCII classes only: an accented letter ends or starts a match. Greedy, no
// boundaries; a sentence's final full stop is not taken.
const RulePattern& pattern() {
  static const RulePattern compiled(R"([a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,})");
  return compiled;
}

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool is_pec_address(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos) return false;
  std::string_view domain = address.substr(at + 1);
  domain = domain.substr(0, domain.find('@'));
  for (std::size_t i = 0; i + 3 <= domain.size(); ++i)
    if (ascii_lower(domain[i]) == 'p' && ascii_lower(domain[i + 1]) == 'e' && ascii_lower(domain[i + 2]) == 'c')
      return true;
  return false;
}

namespace {

std::optional<bool> take_ordinary(std::string_view match) {
  if (is_pec_address(match)) return std::nullopt;
  return true;
}

std::optional<bool> take_pec(std::string_view match) {
  if (!is_pec_address(match)) return std::nullopt;
  return true;
}

}  // namespace

RuleResult detect_email(const RuleText& text) { return pattern().collect(text, kEmail, take_ordinary); }

RuleResult detect_pec(const RuleText& text) { return pattern().collect(text, kPec, take_pec); }

AddressResults detect_email_and_pec(const RuleText& text) {
  const auto spans = pattern().search(text);
  return AddressResults{collect(spans, text, kEmail, take_ordinary), collect(spans, text, kPec, take_pec)};
}

RuleResult detect_email(std::string_view text) { return detect_email(RuleText(text)); }
RuleResult detect_pec(std::string_view text) { return detect_pec(RuleText(text)); }

}  // namespace zandrelo::detection
