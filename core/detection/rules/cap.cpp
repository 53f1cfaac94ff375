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

// Whether the five digits at `start` are the code that a PIN, PUK or
// password cue gives ("PIN 48213", "il PIN è: 48213", "pwd=12345"): those
// are secrets, which the secret rules find, not postal codes.
bool follows_code_cue(std::string_view text, std::size_t start) {
  std::size_t end = start;
  const auto skip_blanks = [&] {
    while (end > 0 && start - end < 16 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  };
  skip_blanks();
  if (end > 0 && (text[end - 1] == ':' || text[end - 1] == '=')) --end;
  skip_blanks();
  if (end >= 2 && text.substr(end - 2, 2) == "\xC3\xA8") {
    end -= 2;
    skip_blanks();
  }
  static constexpr std::string_view kCues[] = {"pin", "puk", "password", "passwd", "pwd", "psw", "passcode"};
  for (const std::string_view cue : kCues) {
    if (end < cue.size()) continue;
    const std::string_view word = text.substr(end - cue.size(), cue.size());
    bool same = true;
    for (std::size_t i = 0; i < cue.size() && same; ++i) same = (word[i] | 0x20) == cue[i];
    if (!same) continue;
    const std::size_t before = end - cue.size();
    const char c = before > 0 ? text[before - 1] : ' ';
    if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && !(c >= '0' && c <= '9') && c != '_') return true;
  }
  return false;
}

}  // namespace

RuleResult detect_cap(const RuleText& text) {
  RuleResult result;
  const auto spans = pattern().search(text);
  if (!spans) {
    result.incomplete = true;
    return result;
  }
  for (const regex::Span& s : *spans) {
    // A digit of another script makes the match longer than five bytes.
    if (s.end - s.start != 5 || follows_code_cue(text.bytes(), s.start)) continue;
    result.entities.push_back(rule_entity(kRule, text.bytes(), s.start, s.end, result.entities.size(), true));
  }
  return result;
}

RuleResult detect_cap(std::string_view text) { return detect_cap(RuleText(text)); }

}  // namespace zandrelo::detection
