// Place of birth: the town or country after "nato a", "nata a", "nato/a a",
// "luogo di nascita:" (and after "nato in" when a birth date goes with it),
// ending before its province in brackets, a comma, "il" or a lower-case
// word. The province code in the brackets is the province rule's.
#include "zandrelo/detection/rules.hpp"

#include "birth_phrase.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"ln", placeholder_label(records::EntityCategory::LuogoNascita),
                             records::EntityCategory::LuogoNascita};

constexpr bool is_place_cue(CueKind kind) {
  return kind == CueKind::Born || kind == CueKind::BornShort || kind == CueKind::Birth;
}

}  // namespace

RuleResult detect_luogo_nascita(const RuleText& text, const std::vector<Cue>& cues) {
  RuleResult result;
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  std::size_t consumed = 0;
  for (const Cue& cue : cues) {
    if (!is_place_cue(cue.kind) || cue.start < consumed) continue;
    const std::optional<BirthPhrase> phrase = read_birth_phrase(text.bytes(), cue);
    if (!phrase) return RuleResult{{}, true};
    if (!phrase->place || phrase->place->start < consumed) continue;
    const regex::Span s = *phrase->place;
    auto e = rule_entity(kRule, text.bytes(), s.start, s.end, result.entities.size(), false);
    // "il progetto è nato a Milano": without a date the cue may be a thing's;
    // a "luogo di nascita" field is a person's.
    const bool dated = phrase->date && !phrase->year_only;
    if (cue.kind != CueKind::Birth && (!dated || phrase->place_after_in))
      e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = s.end;
  }
  return result;
}

RuleResult detect_luogo_nascita(std::string_view text) {
  return detect_luogo_nascita(RuleText(text), find_personal_cues(text));
}

}  // namespace zandrelo::detection
