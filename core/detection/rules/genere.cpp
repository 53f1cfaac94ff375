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

// "Mario Rossi, sesso maschile, nato a": a record's field without its mark.
// Not after an article or a preposition ("il sesso femminile è più
// longevo"), nor after "di" unless a name stands before it ("Rossi, di
// sesso maschile").
bool field_without_mark(std::string_view text, const Cue& cue) {
  char buffer[24];
  std::string_view w;
  const std::size_t before = word_before(text, cue.start, w, buffer);
  if (w.empty()) {
    // A line's or a clause's start.
    std::size_t p = cue.start;
    while (p > 0 && (text[p - 1] == ' ' || text[p - 1] == '\t')) --p;
    return p == 0 || text[p - 1] == '\n' || text[p - 1] == ',' || text[p - 1] == ';' || text[p - 1] == '(';
  }
  if (w == "di") {
    std::size_t p = before;
    while (p > 0 && text[p - 1] == ' ') --p;
    if (p > 0 && text[p - 1] == ',') return true;
    char buffer2[24];
    std::string_view name;
    const std::size_t name_start = word_before(text, before, name, buffer2);
    return !name.empty() && is_ascii_upper(text[name_start]);
  }
  return false;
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
    std::size_t end = sex_value(r, field || one_person_before(text.bytes(), cue));
    // Without its mark, a field's value is the adjective alone ("sesso
    // maschile"), never a word that may begin a sentence ("sesso Maschio").
    if (end == r.pos() && field_without_mark(text.bytes(), cue)) {
      for (std::string_view word : {"maschile", "femminile"})
        if (whole_word_at(text.bytes(), r.pos(), word)) end = r.pos() + word.size();
    }
    if (end == r.pos()) continue;
    result.entities.push_back(rule_entity(kRule, text.bytes(), r.pos(), end, result.entities.size(), false));
  }
  return result;
}

RuleResult detect_genere(std::string_view text) { return detect_genere(RuleText(text), find_personal_cues(text)); }

}  // namespace zandrelo::detection
