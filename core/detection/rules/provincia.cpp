// Province: the name after "Provincia di" or "Prov. di" ("Provincia di
// Monza e della Brianza"), and the code in brackets after a town ("Lecce
// (LE)": the "LE"), only for the provinces there are (and the Sardinian ones
// of before 2016). Brackets after an act or a body's name are its
// abbreviation, not a province: "Regolamento (CE)", "Pubblica
// Amministrazione (PA)".
#include "zandrelo/detection/rules.hpp"

#include "italian_provinces.hpp"
#include "phrase_reader.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"prov", placeholder_label(records::EntityCategory::Provincia),
                             records::EntityCategory::Provincia};

// The name after "provincia" or "prov.": its span, or an empty one.
regex::Span name_after(std::string_view text, const Cue& cue) {
  PhraseReader r(text, cue.end, cue.end + 32);
  r.skip_blanks();
  if (r.take_word("autonoma")) r.skip_blanks();
  if (!r.take_word("di")) return {};
  r.skip_blanks();
  const std::size_t length = province_name_at(text, r.pos());
  return regex::Span{r.pos(), r.pos() + length};
}

// "la Provincia di Trento ha deciso", "della Provincia autonoma": with a
// capital and an article the word names the body, a public one, not where
// someone lives ("residente in provincia di Trento").
bool names_the_body(std::string_view text, const Cue& cue) {
  if (text[cue.start] != 'P' || text.compare(cue.start, 9, "Provincia") != 0) return false;
  char buffer[24];
  std::string_view w;
  word_before(text, cue.start, w, buffer);
  return is_one_of(w, {"la", "della", "alla", "dalla", "con", "per", "tra", "fra", "dalle",
                       "delle", "alle", "le"});
}

// Words that name an act or a body; brackets after them hold its
// abbreviation.
bool names_an_act_or_body(std::string_view w) {
  return is_one_of(w, {"regolamento", "direttiva", "decisione", "raccomandazione", "reg", "dir", "iva",
                       "amministrazione", "pubblica", "europea", "comunitario", "comunitaria", "consiglio",
                       "commissione", "trattato", "legge", "decreto", "codice", "norma", "allegato", "art",
                       "articolo", "comma", "sezione", "capitolo", "punto", "lettera", "parte", "titolo", "tabella",
                       "figura", "nota", "vedi"});
}

// "Lecce (LE)": the code, when a town's name goes before it. The words
// before the bracket must begin with a capital (a town) and not name an
// act; when their initials spell the code ("Pubblica Amministrazione
// (PA)", "Ministero della Salute (MS)") they must be that province's own
// name ("Reggio Calabria (RC)").
regex::Span code_after_town(std::string_view text, const Cue& cue) {
  const std::string_view code = text.substr(cue.start + 1, 2);
  if (!is_province_code(code)) return {};
  std::size_t end = cue.start;
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end == 0 || !is_word_byte(text[end - 1])) return {};
  std::size_t start = end;
  while (start > 0 && is_word_byte(text[start - 1])) --start;
  if (!is_ascii_upper(text[start]) && static_cast<unsigned char>(text[start]) < 0x80) return {};
  char buffer[24];
  std::string_view w;
  word_before(text, end, w, buffer);
  if (names_an_act_or_body(w)) return {};
  // The initials of the two capitalised words before the bracket, short
  // lower-case words between them passed over ("Ministero della Salute").
  std::size_t before = start;
  char initial = '\0';
  for (int skipped = 0; skipped < 3 && before > 0; ++skipped) {
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '-' || text[before - 1] == '\'')) --before;
    std::size_t first = before;
    while (first > 0 && is_word_byte(text[first - 1])) --first;
    if (first == before) break;
    if (is_ascii_upper(text[first])) {
      initial = text[first];
      break;
    }
    if (before - first > 5) break;
    before = first;
  }
  const bool spelled = initial == code[0] && text[start] == code[1];
  if (spelled && !province_name_before(text, end, code)) return {};
  return regex::Span{cue.start + 1, cue.start + 3};
}

}  // namespace

RuleResult detect_provincia(const RuleText& text, const std::vector<Cue>& cues) {
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  const std::string_view bytes = text.bytes();
  RuleResult result;
  std::size_t consumed = 0;
  for (const Cue& cue : cues) {
    if (cue.start < consumed) continue;
    regex::Span s{};
    if (cue.kind == CueKind::Province) {
      if (names_the_body(bytes, cue)) continue;
      s = name_after(bytes, cue);
    } else if (cue.kind == CueKind::Bracket) {
      s = code_after_town(bytes, cue);
    } else {
      continue;
    }
    if (s.end == s.start) continue;
    // Validated: the name or code is one of the list.
    result.entities.push_back(rule_entity(kRule, bytes, s.start, s.end, result.entities.size(), true));
    consumed = s.end;
  }
  return result;
}

RuleResult detect_provincia(std::string_view text) {
  return detect_provincia(RuleText(text), find_personal_cues(text));
}

}  // namespace zandrelo::detection
