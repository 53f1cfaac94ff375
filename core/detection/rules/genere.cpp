// Sex: the value of a "Sesso" or "Genere" field: "Sesso: F", "sesso M",
// "genere: femminile", "Sesso: maschile". The value is the entity, never the
// field name; a bare "M" or "F" elsewhere is nothing, and so is a form's
// empty choice ("Sesso: M/F") or ordinary language ("violenza di genere",
// "in genere", "genere umano").
#include "zandrelo/detection/rules.hpp"

#include "phrase_reader.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"gen", placeholder_label(records::EntityCategory::Genere),
                             records::EntityCategory::Genere};

// "paziente di sesso maschile": one person described, where "persone di
// sesso femminile" is a class of people.
bool one_person_before(std::string_view text, const Cue& cue) {
  char buffer[24];
  std::string_view w;
  const std::size_t di = word_before(text, cue.start, w, buffer);
  if (w != "di") return false;
  char buffer2[24];
  std::string_view noun;
  word_before(text, di, noun, buffer2);
  return is_one_of(noun, {"paziente", "soggetto", "individuo", "persona", "neonato", "neonata", "bambino", "bambina",
                          "minore", "utente", "assistito", "assistita", "lavoratore", "lavoratrice", "ragazzo",
                          "ragazza", "giovane", "adulto", "adulta", "anziano", "anziana", "feto"});
}

// The value's end at the reader, or its position when none is there. A
// word needs the field's mark or one person before the cue.
std::size_t sex_value(const PhraseReader& r, bool field) {
  const std::string_view text = r.text();
  const std::size_t pos = r.pos();
  if (field)
    for (std::string_view word : {"maschile", "femminile", "maschio", "femmina", "uomo", "donna"})
      if (whole_word_at(text, pos, word)) return pos + word.size();
  const char c = fold(r.peek());
  if ((c != 'm' && c != 'f') || !word_ends(text, pos + 1)) return pos;
  // "M/F", "M | F", "M o F": the form's two choices, none made.
  PhraseReader after(text, pos + 1, pos + 8);
  after.skip_blanks();
  if (after.take_char("/|") || after.take_word("o")) return pos;
  return pos + 1;
}

}  // namespace

RuleResult detect_genere(const RuleText& text, const std::vector<Cue>& cues) {
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  RuleResult result;
  for (const Cue& cue : cues) {
    if (cue.kind != CueKind::Sex && cue.kind != CueKind::Gender) continue;
    PhraseReader r(text.bytes(), cue.end, cue.end + 32);
    const bool field = r.take_separator();
    // "genere" is a common word: only as a field name, with its mark.
    if (cue.kind == CueKind::Gender && !field) continue;
    const std::size_t end = sex_value(r, field || one_person_before(text.bytes(), cue));
    if (end == r.pos()) continue;
    result.entities.push_back(rule_entity(kRule, text.bytes(), r.pos(), end, result.entities.size(), false));
  }
  return result;
}

RuleResult detect_genere(std::string_view text) { return detect_genere(RuleText(text), find_personal_cues(text)); }

}  // namespace zandrelo::detection
