#include "place_name.hpp"

#include <initializer_list>

#include "phrase_reader.hpp"
#include "rule_search.hpp"

namespace zandrelo::detection {
namespace {

// A word with a capital, an apostrophe inside it ("Sant'Angelo", "L'Aquila");
// words joined by a blank, a hyphen, a preposition between blanks, or an
// elided one before the next word ("d'Adda", "nell'Emilia"). At most six
// words: the longest Italian town names have that many.
constexpr std::string_view kPattern =
    R"(\p{Lu}[\p{L}\p{M}]*(?:['’]\p{L}[\p{L}\p{M}]*)?)"
    R"((?:(?:[ \-]|[ ](?i:di|de|del|dei|della|delle|degli|dello|da|in|sul|sulla|al|alla|nel|nella|sopra|sotto)[ ])"
    R"(|[ ](?i:d|dell|nell|sull|all)['’])\p{Lu}[\p{L}\p{M}]*(?:['’]\p{L}[\p{L}\p{M}]*)?){0,5})";

// Six words of up to 20 letters (two bytes each at worst) and their joins.
constexpr std::size_t kMaxLength = 300;

const RulePattern& pattern() {
  static const RulePattern compiled(kPattern);
  return compiled;
}

// Words that follow a place on a birth line or in a form, never part of
// its name.
bool is_stop_word(std::string_view w) {
  return is_one_of(w, {"il", "li", "lo", "data", "residente", "res", "domiciliato", "domiciliata", "domicilio",
                       "via", "viale", "piazza", "corso", "cf", "c", "codice", "cod", "prov", "provincia", "cap",
                       "tel", "cittadinanza", "nazionalita", "sesso", "ivi", "e", "ed", "nato", "nata", "stato",
                       "comune", "luogo"});
}

bool is_join_word(std::string_view w) {
  return is_one_of(w, {"di", "de", "del", "dei", "della", "delle", "degli", "dello", "da", "in", "sul", "sulla", "al",
                       "alla", "nel", "nella", "sopra", "sotto"});
}

// Holidays with a capital after "nato a" are times, not places.
bool is_holiday(std::string_view w) { return is_one_of(w, {"natale", "pasqua", "capodanno", "ferragosto"}); }

}  // namespace


std::optional<std::optional<regex::Span>> place_name_at(std::string_view text, std::size_t pos) {
  const auto found = pattern().match_at(text, pos, kMaxLength);
  if (!found || !*found) return found;
  const regex::Span s = **found;
  // The words of the match, cut at the first stop word after the first; a
  // join word left at the end goes too.
  std::size_t end = s.start;
  std::size_t kept_end = s.start;  // end of the last word that is not a join word
  bool first = true;
  for (std::size_t w = s.start; w < s.end;) {
    std::size_t e = w;
    while (e < s.end && text[e] != ' ' && text[e] != '-') ++e;
    char folded[24] = {};
    const std::size_t n = e - w < sizeof folded ? e - w : 0;
    for (std::size_t i = 0; i < n; ++i) folded[i] = fold(text[w + i]);
    const std::string_view word(folded, n);
    if (first ? (is_stop_word(word) || is_holiday(word)) : is_stop_word(word)) break;
    end = e;
    if (!is_join_word(word)) kept_end = e;
    first = false;
    w = e + 1;
  }
  end = kept_end;
  if (end == s.start) return std::optional<regex::Span>{};
  return std::optional<regex::Span>{regex::Span{s.start, end}};
}

}  // namespace zandrelo::detection
