// Company names: capitalised words that end in a company form.
//
// The form comes last ("Alfa Costruzioni S.r.l."), so the name is found by
// walking back from it. This runs before the other passes: a company is
// often named after its owner ("Rossi Mario & C. S.n.c."), and the whole
// name is the organisation, not a person.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxNameTokens = 12;

bool is_company_word(const Scan& s, std::size_t i) {
  return s.is_capitalised(i) && !s.has(i, kFunction | kNever | kTitle | kStreet | kCue | kCompanyForm);
}

// A trade word ending a name needs a name word of its own before it: "la
// Rossi Arredamenti", but not "i Figli" or "Costruzioni" alone.
bool is_trade_name_word(const Scan& s, std::size_t i) {
  return is_company_word(s, i) && !s.has(i, kTradeWord | kRole);
}

// Marks and small words that may sit between the words of a company name.
bool is_inner_mark(const Scan& s, std::size_t i) {
  // Inside a word only ("Rossi-Bianchi", "L'Artigiana"); a spaced dash
  // parts two names ("Ufficio Acquisti - Alfa S.r.l.").
  if (s.is_kind(i, TokenKind::Hyphen) || s.is_kind(i, TokenKind::Apostrophe)) return s.joined(i) && s.joined(i + 1);
  // "& C. S.n.c.", "F.lli": a period after an initial or inside a word;
  // after any other word it ends a sentence.
  if (s.is_kind(i, TokenKind::Period)) {
    return s.joined(i) && (s.is_single_capital(i - 1) || s.joined(i + 1));
  }
  if (s.is_mark(i, "&") || s.is_mark(i, "+")) return true;
  // "VALLE D'AOSTA A.S.D.": an elided particle.
  if (s.is_word(i) && s.has(i, kParticle) && s.is_kind(i + 1, TokenKind::Apostrophe) && s.joined(i + 1)) return true;
  if (!s.is_word(i) || !s.has(i, kConnector)) return false;
  // In a name written in capitals its small words are too: "LATTERIA SOCIALE DI CLES SOC. COOP.".
  return s.token(i).shape == Shape::Lower || (s.is_upper(i) && s.is_upper(i - 1) && s.is_upper(i + 1));
}

// The first token of the name ending just before `form`, or `form` when
// there is no capitalised word before it.
std::size_t name_start(const Scan& s, std::size_t form, bool small_words = true) {
  std::size_t first = form;
  std::size_t before_capital_connector = form;  // where the name starts if no head opens it
  bool capital_connector = false;
  std::size_t j = form;
  for (std::size_t count = 0; j > 0 && count < kMaxNameTokens; ++count) {
    if (s.token(j).gap_before == Gap::Break) break;
    const std::size_t k = j - 1;
    if (!s.is_free(k)) break;
    if (is_company_word(s, k)) {
      first = k;
    } else if ((!small_words && s.is_word(k)) || (!s.is_kind(k, TokenKind::Number) && !is_inner_mark(s, k))) {
      break;
    } else if (s.is_upper(k) && s.has(k, kConnector)) {
      if (s.has(first, kOrgHead)) break;  // "SOCI DI LATTERIA SOCIALE DI CLES SOC. COOP."
      if (!capital_connector) before_capital_connector = first;
      capital_connector = true;
    }
    j = k;
  }
  // "LATTERIA SOCIALE DI CLES SOC. COOP.", but not "QUALITÀ DI LEGALE
  // RAPPRESENTANTE DI VERDE SOC. COOP.": in capitals, a name reaches back
  // over "DI" to its head only.
  if (capital_connector && !s.has(first, kOrgHead)) return before_capital_connector;
  return first;
}

}  // namespace

void take_company_names(Scan& s) {
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.spaced(i)) continue;
    const auto form = s.longest_with(i, kCompanyForm);
    if (!form) continue;
    // The form must end at a word's end: "S.p.A." is one, "Spada" is not.
    if (s.is_word(form->end) && s.joined(form->end)) continue;
    const std::size_t first = name_start(s, i);
    if (first == i) continue;
    s.take(TokenSpan{first, form->end}, NameLabel::ORG);
    i = form->end - 1;
  }
  // Then the names ended by a trade word, once the legal forms have theirs
  // ("Rossi Costruzioni S.r.l." is one name).
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!s.is_capitalised(i) || !s.is_free(i) || !s.has(i, kTradeWord) || !s.spaced(i)) continue;
    if (s.is_word(i + 1) && s.joined(i + 1)) continue;
    // The name goes on after it: "Agenzia Immobiliare Rialto Case".
    if (s.spaced(i + 1) && s.is_capitalised(i + 1) && !s.has(i + 1, kFunction | kCompanyForm)) continue;
    // No small words: "Banca d'Italia e Studio Bianchi & Associati" are two.
    const std::size_t first = name_start(s, i, false);
    if (first == i) continue;
    bool named = false;
    for (std::size_t k = first; k < i; ++k) named = named || is_trade_name_word(s, k);
    if (!named) continue;
    s.take(TokenSpan{first, i + 1}, NameLabel::ORG);
  }
}

}  // namespace zandrelo::ner_sidecar
