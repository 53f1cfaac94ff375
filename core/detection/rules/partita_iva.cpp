// Partita IVA: eleven digits, the last a check digit over the first ten.
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"pi", placeholder_label(records::EntityCategory::PartitaIva),
                             records::EntityCategory::PartitaIva};

// No word boundaries: a longer run of digits is cut from its left into
// pieces of eleven, and digits glued to letters (IT12345678903) are found.
const RulePattern& pattern() {
  static const RulePattern compiled(R"(\d{11})");
  return compiled;
}

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_valid_partita_iva(std::string_view candidate) {
  if (candidate.size() != 11) return false;
  unsigned sum = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    if (!is_ascii_digit(candidate[i])) return false;
    const unsigned d = static_cast<unsigned>(candidate[i] - '0');
    if (i % 2 == 0) {  // an odd position, counting from 1
      sum += d;
    } else {
      const unsigned doubled = 2 * d;
      sum += doubled > 9 ? doubled - 9 : doubled;
    }
  }
  if (!is_ascii_digit(candidate[10])) return false;
  return static_cast<unsigned>(candidate[10] - '0') == (10 - sum % 10) % 10;
}

RuleResult detect_partita_iva(const RuleText& text) {
  return pattern().collect(text, kRule,
                           [](std::string_view match) -> std::optional<bool> { return is_valid_partita_iva(match); });
}

RuleResult detect_partita_iva(std::string_view text) { return detect_partita_iva(RuleText(text)); }

}  // namespace zandrelo::detection
