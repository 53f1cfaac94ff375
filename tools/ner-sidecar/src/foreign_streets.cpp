// Streets and city districts abroad, named the way their country writes them:
// the kind of street after its name ("Camden Road", "Grand Street",
// "Berliner Straße", "Quezon City") or joined to it ("Leopoldstraße",
// "Stadtgasse"). Their names are mostly in no list, so the street word is
// what says a place is meant.
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// Words that end a street's or a district's name abroad.
bool is_trailing_street_word(std::string_view key) {
  static constexpr WordSet words{"street", "road", "avenue", "lane", "square", "boulevard", "drive", "city",
                             "straße", "strasse", "gasse", "platz", "allee", "straat", "gracht"};
  return words.contains(key);
}

// A German or Dutch street written as one word: "Leopoldstraße", "Langstrasse".
bool is_joined_street(std::string_view key) {
  for (const std::string_view end : {"straße", "strasse", "gasse", "platz", "allee", "straat", "gracht"}) {
    if (key.size() >= end.size() + 3 && key.substr(key.size() - end.size()) == end) return true;
  }
  return false;
}

// A word that may stand in a street's name: capitalised and no Italian word,
// title or head of a body ("Dopo Street" is no street).
bool may_name_street(const Scan& s, std::size_t k) {
  return s.is_capitalised(k) && s.is_free(k) && !s.is_single_capital(k) &&
         !s.has(k, kFunction | kNever | kWord | kCommon | kTitle | kCue | kOrgHead | kNamedHead | kStreet | kCompanyForm |
                       kGreeting);
}

}  // namespace

std::optional<TokenSpan> match_foreign_street(const Scan& s, std::size_t i) {
  if (!may_name_street(s, i)) return std::nullopt;
  if (is_joined_street(s.key(i)) && s.entry(i) == nullptr) return TokenSpan{i, i + 1};
  // Up to three words of the name, then the street word.
  constexpr std::size_t kNameWords = 3;
  for (std::size_t k = i + 1; k <= i + kNameWords && k < s.size() && s.spaced(k) && s.is_capitalised(k); ++k) {
    if (is_trailing_street_word(s.key(k))) {
      if (!s.is_free(k)) return std::nullopt;
      // "Manchester City" is the club: a known city before "City" names something else.
      if (s.key(k) == "city" && s.has(k - 1, kMunicipality)) return std::nullopt;
      // "Silk Road Capital Partners": more capitalised words make it a firm's name.
      if (s.spaced(k + 1) && s.is_capitalised(k + 1) && !s.has(k + 1, kMunicipality | kFunction)) return std::nullopt;
      return TokenSpan{i, k + 1};
    }
    if (!may_name_street(s, k)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace zandrelo::ner_sidecar
