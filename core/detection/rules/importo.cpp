// Sums of money that belong to a person: a salary ("stipendio netto di
// € 1.850,00", "Netto a pagare 1.850,00"), an income ("reddito complessivo:
// 28.450 euro", "ISEE 12.300,00") or another sum owed or paid ("canone
// mensile di euro 650", "rata di € 320,50"). A sum counts only when a cue
// word before it, in the same clause, ties it to someone: prices in a
// catalogue and amounts in a law ("da 500 a 3.000 euro", "redditi non
// superiori a euro 15.000") are not taken.
#include <array>
#include <string>

#include "cue_scan.hpp"
#include "rule_search.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

using records::EntityCategory;

constexpr RuleIdentity kImporto{"imp", placeholder_label(EntityCategory::Importo), EntityCategory::Importo};
constexpr RuleIdentity kStipendio{"stip", placeholder_label(EntityCategory::Stipendio), EntityCategory::Stipendio};
constexpr RuleIdentity kReddito{"redd", placeholder_label(EntityCategory::Reddito), EntityCategory::Reddito};

// The currency before or after, the number in thousands ("1.850", "1 850",
// "1'850") or plain, its cents (",00", ",-") or a thousand's "k".
const RulePattern& amount_pattern() {
  static const RulePattern compiled(
      R"((?:(?:€|(?i:eur|euro)\b)[ \x{A0}]?)?)"
      R"((?:[0-9]{1,3}(?:[.'\x{A0}][0-9]{3})+|[0-9]+)(?:,[0-9]{1,2}\b|,-|\.[0-9]{2}\b|[kK]\b)?)"
      R"((?:[ \x{A0}]?(?:€|(?i:euro|eur)\b))?)");
  return compiled;
}

enum class Kind { None, Importo, Stipendio, Reddito, Not };

struct Cue {
  std::string_view word;  // lower case, compared with the word folded to lower case
  Kind kind;
};

// Words that tie the sum after them to a person, and words that say it is
// a price or a penalty of a rule.
constexpr std::array<Cue, 81> kCues{{
    {"stipendio", Kind::Stipendio},    {"stipendi", Kind::Stipendio},     {"retribuzione", Kind::Stipendio},
    {"retribuzioni", Kind::Stipendio}, {"paga", Kind::Stipendio},         {"salario", Kind::Stipendio},
    {"netto", Kind::Stipendio},        {"netta", Kind::Stipendio},        {"competenze", Kind::Stipendio},
    {"superminimo", Kind::Stipendio},  {"tredicesima", Kind::Stipendio},  {"quattordicesima", Kind::Stipendio},
    {"emolumenti", Kind::Stipendio},   {"lordo", Kind::Stipendio},        {"lorda", Kind::Stipendio},
    {"mensilità", Kind::Stipendio},    {"reddito", Kind::Reddito},        {"redditi", Kind::Reddito},
    {"imponibile", Kind::Reddito},     {"isee", Kind::Reddito},           {"canone", Kind::Importo},
    {"canoni", Kind::Importo},         {"dovuto", Kind::Importo},         {"dovuta", Kind::Importo},
    {"dovuti", Kind::Importo},         {"rata", Kind::Importo},           {"rate", Kind::Importo},
    {"importo", Kind::Importo},        {"importi", Kind::Importo},        {"saldo", Kind::Importo},
    {"debito", Kind::Importo},         {"credito", Kind::Importo},        {"risarcimento", Kind::Importo},
    {"somma", Kind::Importo},          {"pagamento", Kind::Importo},      {"versamento", Kind::Importo},
    {"versato", Kind::Importo},        {"versata", Kind::Importo},        {"bonifico", Kind::Importo},
    {"affitto", Kind::Importo},        {"mutuo", Kind::Importo},          {"prestito", Kind::Importo},
    {"finanziamento", Kind::Importo},  {"indennità", Kind::Importo},      {"trattenute", Kind::Importo},
    {"trattenuta", Kind::Importo},     {"imposta", Kind::Importo},        {"irpef", Kind::Importo},
    {"tfr", Kind::Importo},            {"liquidazione", Kind::Importo},   {"rimborso", Kind::Importo},
    {"assegno", Kind::Importo},        {"mantenimento", Kind::Importo},   {"compenso", Kind::Importo},
    {"parcella", Kind::Importo},       {"onorario", Kind::Importo},       {"addebito", Kind::Importo},
    {"accredito", Kind::Importo},      {"pagato", Kind::Importo},         {"pagata", Kind::Importo},
    {"pagare", Kind::Importo},         {"acconto", Kind::Importo},        {"caparra", Kind::Importo},
    {"cauzione", Kind::Importo},       {"prezzo", Kind::Not},             {"listino", Kind::Not},
    {"sconto", Kind::Not},             {"offerta", Kind::Not},            {"sanzione", Kind::Not},
    {"sanzioni", Kind::Not},           {"ammenda", Kind::Not},            {"costo", Kind::Not},
    {"tariffa", Kind::Not},
    // A mean or a public fee is nobody's own sum: "il reddito medio degli
    // italiani", "la rata media dei mutui", "il canone RAI".
    {"medio", Kind::Not},              {"media", Kind::Not},              {"medi", Kind::Not},
    {"medie", Kind::Not},              {"mediamente", Kind::Not},         {"mediana", Kind::Not},
    {"rai", Kind::Not},                {"istat", Kind::Not},
}};

// Right before the sum, a word that makes it a bound, not a sum someone has:
// "non superiori a euro 15.000", "fino a 3.000 euro", "da € 19,90".
constexpr std::array<std::string_view, 16> kBounds{
    "superiore", "superiori", "inferiore", "inferiori", "fino", "oltre", "eccedente", "eccedenti",
    "soglia",    "limite",    "massimo",   "minimo",    "entro", "tra",  "fra",       "da",
};

using scan::is_digit;
using scan::lower;
constexpr bool is_letter(char c) { return (lower(c) >= 'a' && lower(c) <= 'z') || static_cast<unsigned char>(c) >= 0x80; }

constexpr bool folded_equals(std::string_view word, std::string_view lower_word) { return scan::iequals(word, lower_word); }

Kind kind_of(std::string_view word) {
  // "RAL" only in capitals: "ral" is no word of its own.
  if (word == "RAL") return Kind::Stipendio;
  for (const Cue& c : kCues) {
    if (folded_equals(word, c.word)) return c.kind;
  }
  return Kind::None;
}

bool is_bound(std::string_view word) {
  for (std::string_view b : kBounds) {
    if (folded_equals(word, b)) return true;
  }
  return false;
}

// A currency word or sign ends at `end` (exclusive).
std::size_t currency_before(std::string_view text, std::size_t end) {
  if (end >= 3 && text.substr(end - 3, 3) == "€") return 3;
  constexpr std::array<std::string_view, 2> kWords{"euro", "eur"};
  for (const std::string_view w : kWords) {
    if (end >= w.size() && folded_equals(text.substr(end - w.size(), w.size()), w) &&
        (end == w.size() || !is_letter(text[end - w.size() - 1]))) {
      return w.size();
    }
  }
  return 0;
}

// The start of the clause the sum stands in, at most `limit` bytes back: a
// line break, a semicolon, or a full stop that ends a sentence.
std::size_t clause_start(std::string_view text, std::size_t pos, std::size_t limit) {
  std::size_t start = pos;
  while (start > 0 && pos - start < limit) {
    const char c = text[start - 1];
    if (c == '\n' || c == ';') break;
    if (c == '.' && start < text.size() && text[start] == ' ' && start + 1 < text.size() &&
        text[start + 1] >= 'A' && text[start + 1] <= 'Z') {
      break;
    }
    --start;
  }
  return start;
}

// "busta paga", "la paga base": the noun; "il cliente paga € 100": the verb.
bool pay_as_a_noun(std::string_view text, std::size_t start, std::size_t end) {
  constexpr std::array<std::string_view, 7> kBefore{"busta", "la", "una", "sua", "della", "nella", "di"};
  constexpr std::array<std::string_view, 7> kAfter{"base", "oraria", "mensile", "netta", "lorda", "giornaliera", "annua"};
  std::size_t b = start;
  while (b > 0 && text[b - 1] == ' ') --b;
  std::size_t a = b;
  while (a > 0 && is_letter(text[a - 1])) --a;
  const std::string_view before = text.substr(a, b - a);
  std::size_t c = end;
  while (c < text.size() && text[c] == ' ') ++c;
  std::size_t d = c;
  while (d < text.size() && is_letter(text[d])) ++d;
  const std::string_view after = text.substr(c, d - c);
  for (std::string_view w : kBefore) {
    if (folded_equals(before, w)) return true;
  }
  for (std::string_view w : kAfter) {
    if (folded_equals(after, w)) return true;
  }
  // "Paga: 1.850,00" as a field.
  return c < text.size() && text[c] == ':';
}

// The cue nearest before the sum in its clause decides, except that a salary
// or an income cue further back names what a nearer generic one pays
// ("Netto a pagare"). A bound among the three words before the sum, or a
// price word nearer than any cue, refuses it.
Kind cue_before(std::string_view text, std::size_t amount_start) {
  const std::size_t from = clause_start(text, amount_start, 90);
  std::size_t end = amount_start;
  int words = 0;
  Kind generic = Kind::None;
  while (end > from) {
    while (end > from && !is_letter(text[end - 1])) --end;
    std::size_t start = end;
    while (start > from && is_letter(text[start - 1])) --start;
    if (start == end) break;
    const std::string_view word = text.substr(start, end - start);
    if (++words <= 3 && is_bound(word)) return Kind::Not;
    Kind k = kind_of(word);
    if (k == Kind::Stipendio && folded_equals(word, "paga") && !pay_as_a_noun(text, start, end)) k = Kind::None;
    if (k == Kind::Not && generic == Kind::None) return Kind::Not;
    if (k == Kind::Stipendio || k == Kind::Reddito) return k;
    if (k == Kind::Importo) generic = k;
    end = start;
  }
  return generic;
}

// "da 500 a 3.000 euro", "500 - 3.000 euro": a range, as laws and price
// lists write them ("tra 500 e 3.000" is refused by its bound word).
bool starts_a_range(std::string_view text, std::size_t end) {
  const std::string_view rest = text.substr(end, 12);
  constexpr std::array<std::string_view, 2> kJoints{" a ", " - "};
  for (const std::string_view joint : kJoints) {
    if (!rest.starts_with(joint)) continue;
    std::size_t at = end + joint.size();
    at += currency_before(text, at + 4) == 4 ? 5 : 0;
    if (text.substr(at, 3) == "€") at += 3;
    if (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && is_digit(text[at])) return true;
  }
  return false;
}

// Right after the sum, words that offer it to everyone or count it for
// each of many: "29,90 euro per i nuovi clienti", "90 euro l'anno per tutte
// le famiglie", "15 euro a persona".
bool offered_to_all(std::string_view text, std::size_t end) {
  const std::string_view rest = text.substr(end, 40);
  constexpr std::array<std::string_view, 7> kWords{"per tutte le", "per tutti i", "per i nuovi", "per le nuove",
                                                   "a persona",    "a testa",     "per ogni cliente"};
  for (const std::string_view w : kWords) {
    for (std::size_t at = rest.find(w[0]); at != std::string_view::npos; at = rest.find(w[0], at + 1)) {
      if (scan::istarts_with(rest.substr(at), w) && (at == 0 || !is_letter(rest[at - 1]))) return true;
    }
  }
  return false;
}

// What may follow a run of digits in a sum: cents (",00", ",-"), a group of
// thousands (".850", "'850", no-break space and "850"), or, after an
// optional "k" and blank, a currency.
bool has_sum_after(std::string_view text, std::size_t end) {
  const std::string_view rest = text.substr(end, 8);
  if (rest.empty()) return false;
  const auto three_digits_at = [&](std::size_t k) {
    return rest.size() >= k + 3 && is_digit(rest[k]) && is_digit(rest[k + 1]) && is_digit(rest[k + 2]) &&
           (rest.size() == k + 3 || !is_digit(rest[k + 3]));
  };
  if (rest[0] == ',') return rest.size() > 1 && (is_digit(rest[1]) || rest[1] == '-');
  if (rest[0] == '.' || rest[0] == '\'') return three_digits_at(1);
  if (rest.starts_with("\xC2\xA0") && three_digits_at(2)) return true;
  std::size_t at = end;
  if (text[at] == 'k' || text[at] == 'K') ++at;
  if (at < text.size() && text[at] == ' ') {
    ++at;
  } else if (text.substr(at, 2) == "\xC2\xA0") {
    at += 2;
  }
  if (text.substr(at, 3) == "€") return true;
  const std::string_view word = text.substr(at, 5);
  return word.size() >= 3 && lower(word[0]) == 'e' && lower(word[1]) == 'u' && lower(word[2]) == 'r' &&
         (word.size() == 3 || !is_letter(word[3]) || lower(word[3]) == 'o');
}

}  // namespace

RuleResult detect_importo(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  std::size_t counts[3] = {0, 0, 0};
  const auto look_at = [&](std::size_t d) {
    // The run of digits at d, and a currency before it.
    std::size_t run_end = d;
    while (run_end < bytes.size() && is_digit(bytes[run_end])) ++run_end;
    std::size_t start = d;
    std::size_t blank = 0;
    if (start > 0 && bytes[start - 1] == ' ') blank = 1;
    if (start > 1 && bytes.substr(start - 2, 2) == "\xC2\xA0") blank = 2;
    const std::size_t currency = currency_before(bytes, start - blank);
    if (currency > 0) start -= blank + currency;
    // Worth asking the pattern only with a currency before or after, cents,
    // or thousands after a separator.
    if (currency == 0 && !has_sum_after(bytes, run_end)) return run_end;
    const auto found = amount_pattern().match_at(bytes, start, 48);
    if (!found) {
      result.incomplete = true;
      return run_end;
    }
    if (!*found) return run_end;
    const std::size_t end = (*found)->end;
    const std::string_view sum = bytes.substr(start, end - start);
    // A number that goes on ("01.02.2023", "1.850,00,5") is something else.
    if (end < bytes.size() && (is_digit(bytes[end]) ||
                               ((bytes[end] == '.' || bytes[end] == ',' || bytes[end] == '/') && end + 1 < bytes.size() &&
                                is_digit(bytes[end + 1])))) {
      return end;
    }
    std::size_t number_end = end;
    while (number_end > start && !is_digit(bytes[number_end - 1]) && bytes[number_end - 1] != '-' &&
           lower(bytes[number_end - 1]) != 'k') {
      --number_end;
    }
    const bool has_currency = currency > 0 || number_end < end;
    const bool has_cents = sum.find(',') != std::string_view::npos;
    const bool has_thousands = sum.find_first_of(".'") != std::string_view::npos || sum.find("\xC2\xA0") != std::string_view::npos;
    const bool has_k = number_end > start && lower(bytes[number_end - 1]) == 'k';
    if (!has_currency && !has_cents && !has_thousands) return end;
    if (has_k && !has_currency) return end;
    // "12.30" is a time, "3.50" could be anything: cents after a full stop
    // only with a currency.
    if (!has_currency && !has_cents && sum.find('.') != std::string_view::npos) {
      const std::size_t dot = sum.rfind('.');
      if (sum.size() - dot - 1 != 3) return end;
    }
    if (starts_a_range(bytes, end) || offered_to_all(bytes, end)) return end;
    const Kind kind = cue_before(bytes, start);
    const RuleIdentity* rule = nullptr;
    std::size_t* count = nullptr;
    if (kind == Kind::Stipendio) {
      rule = &kStipendio;
      count = &counts[1];
    } else if (kind == Kind::Reddito) {
      rule = &kReddito;
      count = &counts[2];
    } else if (kind == Kind::Importo) {
      rule = &kImporto;
      count = &counts[0];
    }
    if (rule == nullptr) return end;
    records::DetectedEntity e = rule_entity(*rule, bytes, start, end, (*count)++, false);
    // A salary or an income cue is unmistakable; "saldo" or "rata" before a
    // sum leaves room for doubt.
    if (kind == Kind::Importo) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    return end;
  };

  for_each_digit_run(text, [&](std::size_t start, std::size_t) -> std::size_t { return look_at(start); });
  return result;
}

RuleResult detect_importo(std::string_view text) { return detect_importo(RuleText(text)); }

}  // namespace zandrelo::detection
