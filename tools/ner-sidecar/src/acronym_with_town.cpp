// A body's acronym with the town or region of its branch: "ENPA Milano",
// "ANMIL Toscana". An acronym no list holds, in capitals before a place
// written in ordinary case, names a local body; the place is part of its name.
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// Three to six capitals no list holds: "ENPA", "ANMIL"; not "Iva", nor "NOTA", a word.
bool is_unlisted_acronym(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i) || s.token(i).shape != Shape::Upper || s.entry(i) != nullptr) return false;
  const std::string_view key = s.key(i);
  if (key.size() < 3 || key.size() > 6) return false;
  bool roman = true;  // "III Grado", "IV Novembre"
  for (const char c : key) {
    if (c < 'a' || c > 'z') return false;
    roman = roman && (c == 'i' || c == 'v' || c == 'x' || c == 'l' || c == 'c' || c == 'd' || c == 'm');
  }
  // The terms of delivery name a port or a town, not a body: "FCA Bari", "FOB Genova".
  static constexpr WordSet incoterms{"exw", "fca", "cpt", "cip", "dap", "dpu", "ddp", "fas", "fob", "cfr", "cif"};
  return !roman && !incoterms.contains(key);
}

}  // namespace

std::optional<TokenSpan> match_acronym_with_town(const Scan& s, std::size_t i) {
  // Most words fail on their case or their neighbour's before any lookup.
  if (i + 1 >= s.size() || s.token(i).shape != Shape::Upper || s.token(i + 1).shape != Shape::Capitalised ||
      !s.spaced(i + 1) || !is_unlisted_acronym(s, i)) {
    return std::nullopt;
  }
  if (i > 0 && s.has(i - 1, kStreet)) return std::nullopt;
  // "[TAG Roma]", "<ORG Milano>": a label in brackets, never a name.
  if (i > 0 && s.joined(i) && (s.is_mark(i - 1, "[") || s.is_mark(i - 1, "<"))) return std::nullopt;
  const auto place = s.longest_with(i + 1, kMunicipality | kMajorPlace);
  if (!place) return std::nullopt;
  // "ABC Milano Centrale": a longer name goes on, which this does not read.
  if (s.spaced(place->end) && s.is_capitalised(place->end)) return std::nullopt;
  return TokenSpan{i, place->end};
}

}  // namespace zandrelo::ner_sidecar
