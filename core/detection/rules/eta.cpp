// Age: a number of years from 1 to 120 with the words that make it a
// person's age: "di 47 anni", "paziente di anni 47", "anni: 47", "età: 47",
// "età 47 anni", "47enne", "47 aa", "ha 47 anni", "(47 anni)". The number is
// the entity ("di [PERSONA_1] anni"); a word like "47enne" is taken whole.
// Not taken: durations and times ("da 47 anni", "47 anni fa", "contratto di
// 5 anni", "pena di anni 3", "5 anni di reclusione"), decades ("negli anni
// 80") and groups ("bambini di 5 anni").
#include "zandrelo/detection/rules.hpp"

#include <algorithm>

#include "phrase_reader.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"eta", placeholder_label(records::EntityCategory::Eta), records::EntityCategory::Eta};

struct Found {
  std::size_t start;
  std::size_t end;
  bool high;
};

// One to three ASCII digits from `pos`, standing alone, 1 to 120: their end,
// or `pos` when there is no such number.
std::size_t age_number(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  int value = 0;
  while (end < text.size() && is_ascii_digit_byte(text[end]) && end - pos < 4) value = value * 10 + (text[end++] - '0');
  if (end == pos || end - pos > 3 || value < 1 || value > 120) return pos;
  if (pos > 0 && is_word_byte(text[pos - 1])) return pos;
  if (!word_ends(text, end)) return pos;
  // "età 18-25", "47,5", "3/5": a range, a fraction or a date.
  if (end + 1 < text.size() && (text[end] == '-' || text[end] == ',' || text[end] == '.' || text[end] == '/') &&
      is_ascii_digit_byte(text[end + 1]))
    return pos;
  return end;
}

// A noun before "di" that makes what follows a length of time or a group
// of people, not someone's age.
bool is_duration_or_group(std::string_view w) {
  return is_one_of(w, {"contratto", "durata", "periodo", "pena", "reclusione", "arresto", "detenzione", "condanna",
                       "mutuo", "prestito", "finanziamento", "garanzia", "esperienza", "arco", "spazio", "termine",
                       "massimo", "minimo", "locazione", "affitto", "abbonamento", "servizio", "lavoro", "carriera",
                       "piano", "programma", "ciclo", "corso", "scadenza", "prescrizione", "sospensione", "ritardo",
                       "distanza", "media", "oltre", "investimento", "progetto", "studio", "impegno", "storia",
                       "tradizione", "percorso", "mandato", "incarico", "permanenza", "soggiorno", "residenza",
                       "convivenza", "matrimonio", "relazione", "vincolo", "obbligo", "limite", "decennio",
                       "ammortamento", "rimborso", "conservazione", "tempo", "vita", "orizzonte", "interdizione",
                       "bambini", "ragazzi", "giovani", "minori", "persone", "soggetti", "pazienti", "adulti",
                       "anziani", "donne", "uomini", "cittadini", "lavoratori", "studenti", "alunni", "figli",
                       "nati", "quelli", "coloro", "fascia", "classe", "gruppo"});
}

// "di" before `pos`, and no duration or group before that.
bool age_after_di(std::string_view text, std::size_t pos) {
  char buffer[24];
  std::string_view w;
  const std::size_t di = word_before(text, pos, w, buffer);
  if (w != "di") return false;
  char buffer2[24];
  std::string_view before;
  word_before(text, di, before, buffer2);
  return !is_duration_or_group(before);
}

// The last byte before `pos` that is not a blank.
char byte_before(std::string_view text, std::size_t pos) {
  while (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t')) --pos;
  return pos == 0 ? '\n' : text[pos - 1];
}

// "Mario Rossi (47 anni)", not "dal 2010 al 2020 (10 anni)": a name before
// the bracket.
bool name_before_bracket(std::string_view text, std::size_t pos) {
  while (pos > 0 && text[pos - 1] != '(') --pos;
  if (pos == 0) return false;
  std::size_t end = pos - 1;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && is_word_byte(text[start - 1])) --start;
  return start < end && is_ascii_upper(text[start]);
}

bool ends_with_eta(std::string_view text, std::size_t pos) {
  while (pos > 0 && text[pos - 1] == ' ') --pos;
  return (pos >= 4 && folded_at(text, pos - 4, "et\xC3\xA0")) || (pos >= 4 && folded_at(text, pos - 4, "eta'"));
}

// "anni" followed by the number: "anni: 47", "di anni 47", "Rossi, anni 47".
void years_then_number(std::string_view text, const Cue& cue, std::vector<Found>& out) {
  PhraseReader r(text, cue.end, cue.end + 16);
  const bool field = r.take_separator();
  const std::size_t end = age_number(text, r.pos());
  if (end == r.pos()) return;
  const char before = byte_before(text, cue.start);
  const bool cued = field || age_after_di(text, cue.start) || ends_with_eta(text, cue.start) || before == ',' ||
                    before == '(' || before == '\n' || before == ';';
  if (cued) out.push_back(Found{r.pos(), end, field});
}

// "Mario Rossi, 47 anni, di Lecce", "la paziente, 83 anni.": the age set
// between commas after a name or a word for a person, as news and reports
// write it.
bool apposition_after_person(std::string_view text, std::size_t start, const PhraseReader& after) {
  std::size_t comma = start;
  while (comma > 0 && text[comma - 1] == ' ') --comma;
  if (comma == 0 || text[comma - 1] != ',') return false;
  const char next = after.peek();
  if (next != ',' && next != '.' && next != ')' && next != ';') return false;
  char buffer[24];
  std::string_view w;
  const std::size_t word = word_before(text, comma - 1, w, buffer);
  if (w.empty()) return false;
  if (is_ascii_upper(text[word])) return true;
  return is_one_of(w, {"uomo", "donna", "ragazzo", "ragazza", "paziente", "signora", "signore", "signor", "figlio",
                       "figlia", "bambino", "bambina", "moglie", "marito", "madre", "padre", "nonno", "nonna",
                       "vittima", "conducente", "lavoratore", "lavoratrice", "dipendente", "assistito", "assistita",
                       "imputato", "imputata", "ricorrente", "anziano", "anziana", "giovane", "studente",
                       "studentessa", "pensionato", "pensionata", "indagato", "indagata"});
}

// The number followed by "anni": "di 47 anni", "ha 47 anni", "(47 anni)".
void number_then_years(std::string_view text, const Cue& cue, std::vector<Found>& out) {
  std::size_t end = cue.start;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && end - start < 4 && is_ascii_digit_byte(text[start - 1])) --start;
  if (start == end || end == cue.start || age_number(text, start) != end) return;
  PhraseReader after(text, cue.end, cue.end + 24);
  after.skip_blanks();
  if (after.take_word("fa")) return;  // "47 anni fa"
  // "5 anni di reclusione", but "47 anni di età", "47 anni di Lecce".
  if (after.take_word("di")) {
    after.skip_blanks();
    if (!is_ascii_upper(after.peek()) && !after.take_prefix("et\xC3\xA0") && !after.take_prefix("eta")) return;
  }
  char buffer[24];
  std::string_view w;
  word_before(text, start, w, buffer);
  const bool cued = age_after_di(text, start) ||
                    is_one_of(w, {"ha", "hanno", "aveva", "avente", "compiuto", "compiuti", "compie", "compiva"}) ||
                    (byte_before(text, start) == '(' && after.peek() == ')' && name_before_bracket(text, start)) ||
                    apposition_after_person(text, start, after);
  if (cued) out.push_back(Found{start, end, false});
}

// "47 aa": the abbreviation is a cue on its own.
void number_then_short_years(std::string_view text, const Cue& cue, std::vector<Found>& out) {
  std::size_t end = cue.start;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = end;
  while (start > 0 && end - start < 4 && is_ascii_digit_byte(text[start - 1])) --start;
  if (start == end || end == cue.start || age_number(text, start) != end) return;
  out.push_back(Found{start, end, true});
}

// "età: 47", "età 47 anni", "età di 47 anni", "età: anni 47".
void age_then_number(std::string_view text, const Cue& cue, std::vector<Found>& out) {
  PhraseReader r(text, cue.end, cue.end + 24);
  r.take_separator();
  if (r.take_word("di")) r.skip_blanks();
  if (r.take_word("anni")) r.take_separator();
  const std::size_t end = age_number(text, r.pos());
  if (end != r.pos()) out.push_back(Found{r.pos(), end, true});
}

void aged_word(std::string_view text, const Cue& cue, std::vector<Found>& out) {
  std::size_t digits = cue.start;
  while (is_ascii_digit_byte(text[digits])) ++digits;
  int value = 0;
  for (std::size_t i = cue.start; i < digits; ++i) value = value * 10 + (text[i] - '0');
  if (value >= 1 && value <= 120) out.push_back(Found{cue.start, cue.end, true});
}

}  // namespace

RuleResult detect_eta(const RuleText& text, const std::vector<Cue>& cues) {
  if (text.haystack() == nullptr) return RuleResult{{}, true};
  const std::string_view bytes = text.bytes();
  std::vector<Found> found;
  for (const Cue& cue : cues) {
    switch (cue.kind) {
      case CueKind::Years:
        number_then_years(bytes, cue, found);
        years_then_number(bytes, cue, found);
        break;
      case CueKind::YearsShort:
        number_then_short_years(bytes, cue, found);
        break;
      case CueKind::Age:
        age_then_number(bytes, cue, found);
        break;
      case CueKind::AgedWord:
        aged_word(bytes, cue, found);
        break;
      default:
        break;
    }
  }
  // A number read from two cues ("età di 47 anni") is one age.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
  RuleResult result;
  std::size_t consumed = 0;
  for (const Found& f : found) {
    if (f.start < consumed) continue;
    auto e = rule_entity(kRule, bytes, f.start, f.end, result.entities.size(), false);
    if (!f.high) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    consumed = f.end;
  }
  return result;
}

RuleResult detect_eta(std::string_view text) { return detect_eta(RuleText(text), find_personal_cues(text)); }

}  // namespace zandrelo::detection
