// Telephone: Italian numbers with +39, or landline and mobile numbers
// beginning with 0 or 3. No check: a match passes the prefix filter or is
// dropped.
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"tel", placeholder_label(records::EntityCategory::Telefono),
                             records::EntityCategory::Telefono};

// At each position the alternatives are tried in order; a separator is one
// Unicode white-space character or a hyphen. The first two are greedy and
// without boundaries. The third takes the usual printed forms that they
// miss (02/1234567, 040 614 5264, +39 392 858 5649) where neither matches:
// between word boundaries (the first one after the optional +39, since a
// "+" after a blank has none before it), and beginning with its prefix, so
// it never consumes a span that the filter then drops.
const RulePattern& pattern() {
  static const RulePattern compiled(
      R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})"
      R"(|(?:\+39[\s\-]?)?\b(?:0\d{1,3}|3\d{2})(?:/\d{5,8}|[\s\-]\d{3,4}[\s\-]\d{3,4})\b)");
  return compiled;
}

// Without its blanks and hyphens (other white space stays), the match must
// begin with +39, or with 0 or 3.
bool passes_prefix_filter(std::string_view match) {
  char first[3] = {};
  std::size_t n = 0;
  for (char c : match) {
    if (c == ' ' || c == '-') continue;
    first[n++] = c;
    if (n == 3) break;
  }
  if (n == 0) return false;
  if (first[0] == '0' || first[0] == '3') return true;
  return n == 3 && first[0] == '+' && first[1] == '3' && first[2] == '9';
}

}  // namespace

RuleResult detect_telefono(const RuleText& text) {
  // A dropped match takes no number but stays consumed: the search goes on
  // after it, not inside it.
  return pattern().collect(text, kRule, [](std::string_view match) -> std::optional<bool> {
    if (!passes_prefix_filter(match)) return std::nullopt;
    return true;
  });
}

RuleResult detect_telefono(std::string_view text) { return detect_telefono(RuleText(text)); }

}  // namespace zandrelo::detection
