// Date of birth: a date, in any form Italians write one, after a birth cue
// ("nato il", "nata a Roma il", "data di nascita:", "d.n.", "classe 1978").
// A date with no such cue is never taken: letters, deadlines and minutes are
// full of dates that are nobody's birth.
#include "zandrelo/detection/rules.hpp"

#include "birth_phrase.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"dn", placeholder_label(records::EntityCategory::DataNascita),
                             records::EntityCategory::DataNascita};

}  // namespace

RuleResult detect_data_nascita(const RuleText& text, const std::optional<std::vector<BirthReading>>& readings) {
  if (text.haystack() == nullptr || !readings) return RuleResult{{}, true};
  RuleResult result;
  std::size_t consumed = 0;
  for (const BirthReading& reading : *readings) {
    const BirthPhrase& phrase = reading.phrase;
    if (reading.cue.start < consumed || !phrase.date || phrase.date->start < consumed) continue;
    const regex::Span s = *phrase.date;
    // Validated: the day exists. A year alone says less than a whole date.
    auto e = rule_entity(kRule, text.bytes(), s.start, s.end, result.entities.size(), phrase.date_is_real_day);
    if (phrase.year_only) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = s.end;
  }
  return result;
}

RuleResult detect_data_nascita(std::string_view text) {
  return detect_data_nascita(RuleText(text), read_birth_phrases(text, find_personal_cues(text)));
}

}  // namespace zandrelo::detection
