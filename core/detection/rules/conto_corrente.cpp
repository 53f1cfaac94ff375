// Bank account number after its cue ("c/c n. 000012345678", "conto corrente:
// 1000/12345"). The cue stays readable; only the number is taken. An IBAN
// is the IBAN rule's: no account number begins with a country code and
// check digits, and the shortest account number is longer than the digits
// of a printed IBAN's first group.
#include <array>
#include <string_view>

#include "rule_search.hpp"
#include "text_scan.hpp"
#include "cue_scan.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"conto", placeholder_label(records::EntityCategory::ContoCorrente),
                             records::EntityCategory::ContoCorrente};

// The cue, what may stand between it and the number ("n.", "numero", ":"),
// then five to twenty digits, single hyphens, slashes or full stops between
// them, after up to three capitals of the bank's own prefix ("CC0012345")
// and before one check letter ("00000012345X"); or groups of three to six
// digits with one blank between them, as statements print them.
const RulePattern& pattern() {
  static const RulePattern compiled(
      R"((?i:(?:c/c|c\.c\.|cc|conto|rapporto)(?:[ \x{A0}]+(?:corrente|bancario|postale|deposito|di[ \x{A0}]+pagamento)){0,2}))"
      R"((?:[ \x{A0}]{0,2}(?:(?i:n\.|nr\.|n°|num\.|numero|n)|:|#)){0,3}[ \x{A0}]{0,3})"
      R"(\b(?:[0-9]{3,6}(?: [0-9]{3,6}){1,4}|[A-Z]{0,3}[0-9](?:[\-/.]?[0-9]){4,19}[A-Z]?)\b)");
  return compiled;
}

using scan::lower;

// The cheap look before the pattern: "c/c", "c.c.", "cc", "conto" or
// "rapporto".
bool may_be_cue(std::string_view text, std::size_t pos) {
  if (lower(text[pos]) == 'r') return scan::istarts_with(text.substr(pos), "rapporto");
  const std::string_view rest = text.substr(pos, 5);
  if (rest.size() < 2) return false;
  const char second = lower(rest[1]);
  if (second == '/' || second == '.' || second == 'c') return true;
  return rest.size() == 5 && lower(rest[1]) == 'o' && lower(rest[2]) == 'n' && lower(rest[3]) == 't' &&
         lower(rest[4]) == 'o';
}

constexpr bool is_number_byte(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '/'; }

using scan::is_upper;
constexpr bool is_word_byte(char c) { return scan::continues_word(c); }

// What may stand between the cue and the number.
constexpr bool is_separator(char c) {
  return c == ' ' || c == ':' || c == '#' || c == '.' || c == '\xA0' || c == '\xC2' || c == '\xB0';
}

// The word that ends at `end`, made of letters, "/" and ".".
std::string_view word_before(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && end - start < 12 &&
         ((lower(text[start - 1]) >= 'a' && lower(text[start - 1]) <= 'z') || text[start - 1] == '/' ||
          text[start - 1] == '.')) {
    --start;
  }
  return text.substr(start, end - start);
}

constexpr bool folded_is(std::string_view word, std::string_view lower_word) { return scan::iequals(word, lower_word); }

constexpr std::array<std::string_view, 7> kMarks{"n", "nr", "num", "numero", "n.", "nr.", "num."};
constexpr std::array<std::string_view, 10> kCueEnds{"c/c",      "c.c",     "cc",       "conto",     "corrente",
                                                    "bancario", "postale", "deposito", "pagamento", "rapporto"};

// The cheap look before the pattern: right before the number, past its
// separators and an "n." or "numero", a word that ends a cue.
bool cue_word_before(std::string_view text, std::size_t number) {
  std::size_t at = number;
  for (int k = 0; k < 6 && at > 0 && is_separator(text[at - 1]); ++k) --at;
  std::string_view word = word_before(text, at);
  for (const std::string_view mark : kMarks) {
    if (folded_is(word, mark)) {
      at -= word.size();
      for (int k = 0; k < 6 && at > 0 && is_separator(text[at - 1]); ++k) --at;
      word = word_before(text, at);
      break;
    }
  }
  while (!word.empty() && word.back() == '.') word.remove_suffix(1);
  for (const std::string_view cue : kCueEnds) {
    if (folded_is(word, cue)) return true;
  }
  return false;
}

}  // namespace

RuleResult detect_conto_corrente(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  // From each run of digits, back to the start of the number it belongs to,
  // then back to a cue at most 40 bytes before it.
  for_each_digit_run(text, [&](std::size_t run, std::size_t run_end) -> std::size_t {
    // Most runs are inside a code, a date or a word ("RSSMRA80", "12/03"):
    // only a run that opens a number, after at most three capitals, is
    // looked at further.
    std::size_t token = run;
    while (token > 0 && run - token < 3 && is_upper(bytes[token - 1])) --token;
    if (token > 0 && !is_separator(bytes[token - 1])) return run_end;
    if (!cue_word_before(bytes, token)) return run_end;
    const std::size_t from = token > 40 ? token - 40 : 0;
    for (std::size_t pos = token; pos-- > from;) {
      const char first = lower(bytes[pos]);
      if ((first != 'c' && first != 'r') || (pos > 0 && is_word_byte(bytes[pos - 1])) || !may_be_cue(bytes, pos))
        continue;
      const auto found = pattern().match_at(bytes, pos, 96);
      if (!found) {
        result.incomplete = true;
        return run_end;
      }
      if (!*found || (*found)->end < run_end) continue;
      // The number: back from the end over digits and their separators,
      // then the capitals glued to it.
      const std::size_t end = (*found)->end;
      std::size_t start = end;
      if (is_upper(bytes[start - 1])) --start;  // the check letter
      while (start > pos && (is_number_byte(bytes[start - 1]) || bytes[start - 1] == ' ')) --start;
      while (start < end && (bytes[start] < '0' || bytes[start] > '9')) ++start;
      for (int k = 0; k < 3 && start > pos + 2 && is_upper(bytes[start - 1]); ++k) --start;
      if (!result.entities.empty() && start < result.entities.back().end) return end;
      result.entities.push_back(rule_entity(kRule, bytes, start, end, result.entities.size(), false));
      return end;
    }
    return run_end;
  });
  return result;
}

RuleResult detect_conto_corrente(std::string_view text) { return detect_conto_corrente(RuleText(text)); }

}  // namespace zandrelo::detection
