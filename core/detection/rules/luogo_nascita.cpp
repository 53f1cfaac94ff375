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

}  // namespace

RuleResult detect_luogo_nascita(const RuleText& text, const std::optional<std::vector<BirthReading>>& readings) {
  if (text.haystack() == nullptr || !readings) return RuleResult{{}, true};
  RuleResult result;
  std::size_t consumed = 0;
  for (const BirthReading& reading : *readings) {
    const BirthPhrase& phrase = reading.phrase;
    // "d.n." and "classe" carry a date only.
    if (reading.cue.kind == CueKind::BirthDate || reading.cue.kind == CueKind::Class) continue;
    if (reading.cue.start < consumed || !phrase.place || phrase.place->start < consumed) continue;
    const regex::Span s = *phrase.place;
    auto e = rule_entity(kRule, text.bytes(), s.start, s.end, result.entities.size(), false);
    // "il progetto è nato a Milano": without a date the cue may be a thing's;
    // a "luogo di nascita" field is a person's.
    const bool dated = phrase.date && !phrase.year_only;
    if (reading.cue.kind != CueKind::Birth && (!dated || phrase.place_after_in))
      e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = s.end;
  }
  return result;
}

RuleResult detect_luogo_nascita(std::string_view text) {
  return detect_luogo_nascita(RuleText(text), read_birth_phrases(text, find_personal_cues(text)));
}

}  // namespace zandrelo::detection
