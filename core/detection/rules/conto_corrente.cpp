// Bank account number after its cue ("c/c n. 000012345678", "conto corrente:
// 1000/12345"). The cue stays readable; only the number is taken. An IBAN
// is the IBAN rule's: no account number begins with a country code and
// check digits, and the shortest account number is longer than the digits
// of a printed IBAN's first group.
#include "rule_search.hpp"
#include "word_starts.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"conto", placeholder_label(records::EntityCategory::ContoCorrente),
                             records::EntityCategory::ContoCorrente};

// The cue, what may stand between it and the number ("n.", "numero", ":"),
// then five to twenty digits, single hyphens, slashes or full stops between
// them, after up to three capitals of the bank's own prefix ("CC0012345").
const RulePattern& pattern() {
  static const RulePattern compiled(
      R"((?i:c/c|c\.c\.|cc|conto(?:[ \x{A0}]+(?:corrente|bancario|postale|deposito|di[ \x{A0}]+pagamento)){0,2}))"
      R"((?:[ \x{A0}]{0,2}(?:(?i:n\.|nr\.|n°|num\.|numero|n)|:|#)){0,3}[ \x{A0}]{0,3})"
      R"(\b[A-Z]{0,3}[0-9](?:[\-/.]?[0-9]){4,19}\b)");
  return compiled;
}

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The cheap look before the pattern: "c/c", "c.c.", "cc" or "conto".
bool may_be_cue(std::string_view text, std::size_t pos) {
  const std::string_view rest = text.substr(pos, 5);
  if (rest.size() < 2) return false;
  const char second = lower(rest[1]);
  if (second == '/' || second == '.' || second == 'c') return true;
  return rest.size() == 5 && lower(rest[1]) == 'o' && lower(rest[2]) == 'n' && lower(rest[3]) == 't' &&
         lower(rest[4]) == 'o';
}

constexpr bool is_number_byte(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/'; }

}  // namespace

RuleResult detect_conto_corrente(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  for_each_word_start(bytes, "cC", [&](std::size_t pos) -> std::size_t {
    if (!may_be_cue(bytes, pos)) return pos + 1;
    const auto found = pattern().match_at(bytes, pos, 96);
    if (!found) {
      result.incomplete = true;
      return pos + 1;
    }
    if (!*found) return pos + 1;
    // The number: back from the end over digits and their separators, then
    // the capitals glued to it.
    const std::size_t end = (*found)->end;
    std::size_t start = end;
    while (start > pos && is_number_byte(bytes[start - 1])) --start;
    while (start < end && (bytes[start] < '0' || bytes[start] > '9')) ++start;
    for (int k = 0; k < 3 && start > pos + 2 && bytes[start - 1] >= 'A' && bytes[start - 1] <= 'Z'; ++k) --start;
    result.entities.push_back(rule_entity(kRule, bytes, start, end, result.entities.size(), false));
    return end;
  });
  return result;
}

RuleResult detect_conto_corrente(std::string_view text) { return detect_conto_corrente(RuleText(text)); }

}  // namespace zandrelo::detection
