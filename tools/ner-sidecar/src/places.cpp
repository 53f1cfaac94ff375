// Place names: municipalities, regions and provinces.
//
// About one Italian municipality in ten is also a word, a first name or a
// surname (Ora, Nove, Bruno, Ferrara). After a preposition such a name is
// taken as the place; standing alone it is taken only when it is a large
// municipality or a region and not an ordinary word.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

std::optional<TokenSpan> place_at(const Scan& s, std::size_t i) {
  // Viale is a municipality too, but "in Viale della Vittoria" is an address.
  if (s.has(i, kStreet)) return std::nullopt;
  if (!s.is_capitalised(i)) {
    // Chat writes towns in lower case ("sono a bologna"): only a large place
    // that is no other kind of word.
    if (!s.is_word(i) || !s.is_free(i) || !s.has(i, kMajorPlace) ||
        s.has(i, kFunction | kNever | kCommon | kFirstName | kCue | kTitle | kGreeting | kWord)) {
      return std::nullopt;
    }
    return TokenSpan{i, i + 1};
  }
  return s.longest(i, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kMunicipality) != 0 && (e.place_case & ~capitals) == 0;
  });
}

// The preposition before token i, if any: "a Roma", "ad Asti", "d'Italia".
const Entry* preposition_before(const Scan& s, std::size_t i) {
  if (i == 0) return nullptr;
  if (s.spaced(i) && s.is_word(i - 1) && s.has(i - 1, kPlacePreposition)) return s.entry(i - 1);
  return nullptr;
}

}  // namespace

std::optional<PlaceMatch> match_place_after_preposition(const Scan& s, std::size_t i) {
  const Entry* preposition = preposition_before(s, i);
  if (preposition == nullptr) return std::nullopt;
  const auto place = place_at(s, i);
  if (!place) return std::nullopt;
  // "a Ne", "di Lei": a pronoun, not Ne in Liguria or Lei in Sardinia.
  if (place->length() == 1 && s.has(i, kFunction | kNever)) return std::nullopt;
  // "Reparto di Medicina Interna": a place that is also a word, followed by
  // a capitalised word, names something else.
  if (place->length() == 1 && s.has(i, kCommon) && s.spaced(i + 1) && s.is_capitalised(i + 1)) return std::nullopt;
  return PlaceMatch{*place, (preposition->flags & kStrongPreposition) != 0};
}

std::optional<TokenSpan> match_province_code(const Scan& s, std::size_t i) {
  // "Faenza (RA)": two capitals alone in brackets, after a word.
  if (i < 2 || s.token(i).shape != Shape::Upper || !s.has(i, kProvinceCode) || s.key(i).size() != 2) return std::nullopt;
  if (!s.is_mark(i - 1, "(") || !s.joined(i) || !s.is_mark(i + 1, ")") || !s.joined(i + 1)) return std::nullopt;
  if (!s.spaced(i - 1) || !s.is_word(i - 2)) return std::nullopt;
  return TokenSpan{i, i + 1};
}

std::optional<TokenSpan> match_standalone_place(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i)) return std::nullopt;  // lower case only after a preposition
  const auto place = place_at(s, i);
  if (!place) return std::nullopt;
  if (place->length() > 1) return place;  // "Reggio Emilia", "San Donato Milanese"
  const Entry* entry = s.entry(i);
  if (entry == nullptr || (entry->flags & (kFunction | kNever | kCommon)) != 0) return std::nullopt;
  const bool major = (entry->flags & kMajorPlace) != 0;
  if ((entry->flags & (kFirstName | kSurname)) != 0 && !major) return std::nullopt;
  // A capitalised word opening a sentence says little; a dateline ("Lodi,
  // 3 marzo") or a large town says more.
  if (s.sentence_start(i) && !major && !s.is_mark(i + 1, ",")) return std::nullopt;
  // "Brindisi di saluto", "Oggetto: Riunione": an ordinary word opening a sentence.
  if (s.sentence_start(i) && (entry->flags & kWord) != 0 && !s.is_mark(i + 1, ",")) return std::nullopt;
  return place;
}

}  // namespace zandrelo::ner_sidecar
