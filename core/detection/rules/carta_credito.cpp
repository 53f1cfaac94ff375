// Payment card: runs of 13 to 19 digits between word boundaries, checked by
// Luhn (ISO/IEC 7812), and the same digits printed in groups.
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"cc", placeholder_label(records::EntityCategory::CartaCredito),
                             records::EntityCategory::CartaCredito};

// Unicode \b: a run glued to a letter, a mark, a digit or "_" is not found,
// so neither is a run of 20 or more digits. After the unbroken run, the
// printed forms: ASCII digits in groups 4-4-4-4, 4-4-4-4-3, 4-6-5 or 4-6-4,
// with one blank, no-break space, thin space or hyphen between groups (never
// a line break: two numbers on two lines are two numbers).
const RulePattern& pattern() {
  static const RulePattern compiled(
      R"(\b\d{13,19}\b)"
      R"(|\b[0-9]{4}(?:(?:[ \x{A0}\x{2009}\-][0-9]{4}){3}(?:[ \x{A0}\x{2009}\-][0-9]{3})?)"
      R"(|[ \x{A0}\x{2009}\-][0-9]{6}[ \x{A0}\x{2009}\-][0-9]{4,5})\b)");
  return compiled;
}

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The unbroken run holds digits only; a printed form holds separators.
bool is_printed_form(std::string_view match) {
  return match.find_first_of(" -") != std::string_view::npos || match.find("\u00A0") != std::string_view::npos ||
         match.find("\u2009") != std::string_view::npos;
}

// Four or five groups of four digits each a year from 1900 to 2099, as in a
// list of years, are prose. A group of three or more than four digits is
// never a year.
bool every_group_is_a_year(std::string_view match) {
  std::size_t pos = 0;
  while (pos < match.size()) {
    if (!is_ascii_digit(match[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < match.size() && is_ascii_digit(match[end])) ++end;
    const std::string_view group = match.substr(pos, end - pos);
    if (group.size() != 4 || !(group.starts_with("19") || group.starts_with("20"))) return false;
    pos = end;
  }
  return true;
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
    if (is_printed_form(match)) {
      // Kept only when it is a card number beyond doubt.
      if (!passes_luhn_check(match) || every_group_is_a_year(match)) return std::nullopt;
      return true;
    }
    // Digits of another script take two or more bytes each: a match beyond
    // 19 bytes is skipped and takes no number.
    if (match.size() < 13 || match.size() > 19) return std::nullopt;
    return passes_luhn_check(match);
  });
}

RuleResult detect_carta_credito(std::string_view text) { return detect_carta_credito(RuleText(text)); }

}  // namespace zandrelo::detection
