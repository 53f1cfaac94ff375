// House number named by its own field or word ("civico 12", "numero civico:
// 45/B") where no street comes before it to make a whole address.
#include <optional>

#include "rule_search.hpp"
#include "text_scan.hpp"
#include "cue_scan.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"civ", placeholder_label(records::EntityCategory::NumeroCivico),
                             records::EntityCategory::NumeroCivico};

// From the end of the cue word: an optional colon or "n.", then the number
// with its letter or second number ("12", "45/B", "7 bis").
const RulePattern& pattern() {
  static const RulePattern compiled(
      R"([ \x{A0}]?:?[ \x{A0}]?(?:(?i:n\.|nr\.|n°|n)[ \x{A0}]?)?)"
      R"([0-9]{1,4}(?:[a-zA-Z]\b|\b(?:[ \x{A0}]?[/\-][ \x{A0}]?(?:[0-9]{1,4}|[A-Za-z])\b|[ \x{A0}](?:bis|ter)\b)?))");
  return compiled;
}

using scan::lower;

bool is_cue_at(std::string_view text, std::size_t pos) { return scan::istarts_with(text.substr(pos), "civico"); }

constexpr bool is_word_byte(char c) { return scan::continues_word(c); }

// The start of "civico" standing before the number at `run`, past a colon,
// blanks and an "n.", "nr." or "n°".
std::optional<std::size_t> cue_before(std::string_view text, std::size_t run) {
  std::size_t at = run;
  const auto skip_separators = [&] {
    for (int k = 0; k < 4 && at > 0 && (text[at - 1] == ' ' || text[at - 1] == ':' || text[at - 1] == '\xA0' ||
                                        text[at - 1] == '\xC2');
         ++k) {
      --at;
    }
  };
  skip_separators();
  if (at >= 2 && text.substr(at - 2, 2) == "\xC2\xB0") at -= 2;
  if (at >= 1 && text[at - 1] == '.') --at;
  if (at >= 2 && lower(text[at - 2]) == 'n' && lower(text[at - 1]) == 'r') {
    at -= 2;
  } else if (at >= 1 && lower(text[at - 1]) == 'n' && at < run) {
    --at;
  }
  skip_separators();
  if (at < 6 || !is_cue_at(text, at - 6) || (at > 6 && is_word_byte(text[at - 7]))) return std::nullopt;
  return at - 6;
}

}  // namespace

RuleResult detect_numero_civico(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  // From each short run of digits, back over "n." and a colon to the cue.
  for_each_digit_run(text, [&](std::size_t run, std::size_t run_end) -> std::size_t {
    if (run_end - run > 4) return run_end;
    const std::optional<std::size_t> cue = cue_before(bytes, run);
    if (!cue) return run_end;
    const std::size_t after = *cue + 6;
    const auto found = pattern().match_at(bytes, after, 32);
    if (!found) {
      result.incomplete = true;
      return run_end;
    }
    if (!*found || (*found)->end < run_end) return run_end;
    result.entities.push_back(rule_entity(kRule, bytes, run, (*found)->end, result.entities.size(), false));
    return (*found)->end;
  });
  return result;
}

RuleResult detect_numero_civico(std::string_view text) { return detect_numero_civico(RuleText(text)); }

}  // namespace zandrelo::detection
