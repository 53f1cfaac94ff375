// Who is told, written to or asked: the person after "a" that follows a
// verb of telling ("scrivo anche a Marta", "dillo a paola"). There a first
// name that a small town shares names the person, not the town.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

bool is_telling_verb(std::string_view key) {
  static constexpr std::string_view kVerbs[] = {
      "dico", "dici", "dice", "diciamo", "dite", "dicono", "detto", "dire", "dillo", "ditelo", "dirlo",
      "scrivo", "scrivi", "scrive", "scriviamo", "scrivete", "scrivono", "scritto", "scrivere", "scrivilo", "scriverò",
      "chiedo", "chiedi", "chiede", "chiediamo", "chiedete", "chiedono", "chiesto", "chiedere", "chiedilo", "chiederò",
      "telefono", "telefoni", "telefona", "telefonato", "telefonare", "telefonerò",
      "mando", "mandi", "manda", "mandato", "mandare", "mandalo", "mandala", "manderò",
      "invio", "invia", "inviato", "inviare", "rispondo", "risponde", "risposto", "rispondere",
      "spiego", "spiega", "spiegato", "spiegare", "domando", "domanda", "domandato", "girala", "giralo", "inoltra",
      "inoltro", "inoltrato"};
  for (const std::string_view verb : kVerbs) {
    if (key == verb) return true;
  }
  return false;
}

// Small words that may stand between the verb and "a": "scrivo anche a", "l'ho detto pure a".
bool is_filler(std::string_view key) {
  return key == "anche" || key == "pure" || key == "subito" || key == "poi" || key == "io" || key == "solo";
}

}  // namespace

bool after_telling_verb(const Scan& s, std::size_t preposition) {
  if (preposition == 0 || !s.is_word(preposition) || s.token(preposition).shape != Shape::Lower) return false;
  if (s.key(preposition) != "a" && s.key(preposition) != "ad") return false;
  std::size_t k = preposition - 1;
  if (!s.spaced(preposition) || !s.is_word(k)) return false;
  if (is_filler(s.key(k)) && k > 0 && s.spaced(k) && s.is_word(k - 1)) --k;
  return s.token(k).shape != Shape::Upper && is_telling_verb(s.key(k));
}

}  // namespace zandrelo::ner_sidecar
