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

constexpr bool is_birth_cue(CueKind kind) {
  return kind == CueKind::Born || kind == CueKind::BornShort || kind == CueKind::BirthDate ||
         kind == CueKind::Birth || kind == CueKind::Class;
}

}  // namespace

RuleResult detect_data_nascita(const RuleText& text, const std::vector<Cue>& cues) {
  RuleResult result;
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  std::size_t consumed = 0;
  for (const Cue& cue : cues) {
    if (!is_birth_cue(cue.kind) || cue.start < consumed) continue;
    const std::optional<BirthPhrase> phrase = read_birth_phrase(text.bytes(), cue);
    if (!phrase) return RuleResult{{}, true};
    if (!phrase->date || phrase->date->start < consumed) continue;
    const regex::Span s = *phrase->date;
    // Validated: the day exists. A year alone says less than a whole date.
    auto e = rule_entity(kRule, text.bytes(), s.start, s.end, result.entities.size(), phrase->date_is_real_day);
    if (phrase->year_only) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = s.end;
  }
  return result;
}

RuleResult detect_data_nascita(std::string_view text) {
  return detect_data_nascita(RuleText(text), find_personal_cues(text));
}

}  // namespace zandrelo::detection
