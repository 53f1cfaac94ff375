// House number named by its own field or word ("civico 12", "numero civico:
// 45/B") where no street comes before it to make a whole address.
#include "rule_search.hpp"
#include "word_starts.hpp"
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

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool is_cue_at(std::string_view text, std::size_t pos) {
  constexpr std::string_view kCue = "civico";
  if (text.size() - pos < kCue.size()) return false;
  for (std::size_t k = 0; k < kCue.size(); ++k) {
    if (lower(text[pos + k]) != kCue[k]) return false;
  }
  return true;
}

}  // namespace

RuleResult detect_numero_civico(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  for_each_word_start(bytes, "cC", [&](std::size_t pos) -> std::size_t {
    if (!is_cue_at(bytes, pos)) return pos + 1;
    const std::size_t after = pos + 6;
    const auto found = pattern().match_at(bytes, after, 32);
    if (!found) {
      result.incomplete = true;
      return after;
    }
    if (!*found) return after;
    std::size_t start = after;
    while (start < (*found)->end && (bytes[start] < '0' || bytes[start] > '9')) ++start;
    result.entities.push_back(rule_entity(kRule, bytes, start, (*found)->end, result.entities.size(), false));
    return (*found)->end;
  });
  return result;
}

RuleResult detect_numero_civico(std::string_view text) { return detect_numero_civico(RuleText(text)); }

}  // namespace zandrelo::detection
