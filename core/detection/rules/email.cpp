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

// The pattern's first class, [a-zA-Z0-9._%+-]: the local part.
constexpr bool is_local_part_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '%' || c == '+' || c == '-';
}

// The pattern's find-all, with the search started only where a match can
// start. Asked to find the pattern in prose, PCRE2 would try every letter:
// it reads the rest of the word as a local part and fails at the blank after
// it, so each word costs the square of its length. A match is a local part
// and then an "@"; the local part is a run of those bytes, none of them "@",
// so a match starting inside a run must take the rest of the run, and the
// "@" must come right after. Every start in the stretch of the run that lies
// after the previous match therefore gives the same answer, and the leftmost
// of them is the only one worth asking about. PCRE2 still decides the rest
// (the domain, and where the match ends).
std::optional<std::vector<regex::Span>> find_addresses(const RuleText& text) {
  if (text.haystack() == nullptr) return std::nullopt;
  const std::string_view bytes = text.bytes();
  std::vector<regex::Span> spans;
  std::size_t pos = 0;  // where the find-all would search next
  for (;;) {
    const std::size_t at = bytes.find('@', pos);
    if (at == std::string_view::npos) break;
    std::size_t start = at;
    while (start > pos && is_local_part_byte(bytes[start - 1])) --start;
    if (start == at) {  // no local part: nothing up to the "@" can start a match
      pos = at + 1;
      continue;
    }
    // Leftmost at or after `start`: this run's address, or (when its domain
    // fails) a later one; no match starts between `pos` and `start` either way.
    const auto found = pattern().find(text, start);
    if (!found) return std::nullopt;
    if (!*found) break;
    spans.push_back(**found);
    pos = (*found)->end;  // never empty: at least "x@y.zz"
  }
  return spans;
}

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

RuleResult detect_email(const RuleText& text) { return collect(find_addresses(text), text, kEmail, take_ordinary); }

RuleResult detect_pec(const RuleText& text) { return collect(find_addresses(text), text, kPec, take_pec); }

AddressResults detect_email_and_pec(const RuleText& text) {
  const auto spans = find_addresses(text);
  return AddressResults{collect(spans, text, kEmail, take_ordinary), collect(spans, text, kPec, take_pec)};
}

RuleResult detect_email(std::string_view text) { return detect_email(RuleText(text)); }
RuleResult detect_pec(std::string_view text) { return detect_pec(RuleText(text)); }

}  // namespace zandrelo::detection
