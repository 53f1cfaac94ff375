/*
 * Recognises the word that opens an Italian street and the tail that closes an address.
 * street_word_at first asks the cheap three-byte filter, then counts ASCII letters and checks them
 * against the abbreviations or the full words, requiring the right byte after them.
 * address_tail_at runs the tail pattern anchored at the name's end within a 200-byte window. It
 * then runs the shorter number pattern within 24 bytes to say whether a house number starts the
 * tail. Both patterns and their sources are built once, in function-local statics.
 */
#include "street.hpp"

#include <array>
#include <string>

#include "rule_search.hpp"
#include "text_scan.hpp"

namespace zandrelo::detection {
namespace {

using scan::lower;

// `text` from `pos` begins with `word` in any letter case.
bool starts_with_word(std::string_view text, std::size_t pos, std::string_view word) {
  return scan::istarts_with(text.substr(pos), word);
}

struct Word {
  std::string_view text;
  bool lower_case_names;
};

// Full words, followed by a blank.
constexpr std::array<Word, 24> kWords{{
    {"via", true},          {"viale", true},       {"vicolo", true},      {"vico", false},
    {"piazza", true},       {"piazzale", true},    {"piazzetta", false},  {"corso", false},
    {"largo", false},       {"contrada", false},   {"strada", false},     {"stradella", false},
    {"lungomare", false},   {"lungotevere", false}, {"lungarno", false},  {"borgo", false},
    {"salita", false},      {"calle", false},      {"traversa", false},   {"circonvallazione", false},
    {"frazione", false},    {"localita'", false},  {"rione", false},      {"vicoletto", false},
}};

// Abbreviations, their full stop included; a blank may follow or not.
constexpr std::array<std::string_view, 13> kAbbreviations{
    "v.le", "p.zza", "p.za", "p.le", "p.tta", "c.so", "l.go", "loc.", "str.", "fraz.", "vic.", "c.da", "v.lo",
};

constexpr bool is_blank(char c) { return c == ' '; }

// A blank, or the no-break space.
std::size_t blank_at(std::string_view text, std::size_t pos) {
  if (pos < text.size() && is_blank(text[pos])) return 1;
  if (text.substr(pos, 2) == "\xC2\xA0") return 2;
  return 0;
}

struct TailSources {
  std::string with_number;  // the house number, its parts, then a close if any
  std::string any;          // that, or a close alone
};

const TailSources& tail_sources() {
  static const TailSources sources = [] {
    const std::string sep = R"((?:[ \x{A0}]?,[ \x{A0}]?|[ \x{A0}]))";
    // An optional marker such as "n." or "civ.", then 1 to 4 digits followed by a letter, a "/" or
    // "-" part, or "bis"/"ter"; or else "snc", or a kilometre.
    const std::string number =
        R"((?:(?i:n\.|nr\.|n°|num\.|civ\.|civico|n)[ \x{A0}]?)?)"
        R"((?:\d{1,4}(?:[a-zA-Z]\b|\b(?:[ \x{A0}]?[/\-][ \x{A0}]?(?:\d{1,4}|[A-Za-z])\b|[ \x{A0}](?:bis|ter)\b)?))"
        R"(|(?i:snc)\b|(?i:s\.n\.c?\.?)|(?i:km)\.?[ \x{A0}]?\d{1,3}(?:[,.+]\d{1,3})?\b))";
    // Up to four more parts such as interno, scala or piano, each after a comma or a blank.
    const std::string extra =
        R"((?:(?:[ \x{A0}]?,[ \x{A0}]?|[ \x{A0}]))"
        R"((?:(?i:interno|int\.?|scala|sc\.|piano|p\.|palazzina|pal\.|edificio|ed\.|lotto|torre|blocco))"
        R"([ \x{A0}]?(?:\d{1,3}|[A-Za-z]|(?i:terra|rialzato))\b)"
        R"(|(?i:km)\.?[ \x{A0}]?\d{1,3}(?:[,.+]\d{1,3})?\b)){0,4})";
    const std::string town_word = R"(\p{Lu}[\p{L}\p{M}'’]*)";
    // A capitalised word and up to three more, joined by a blank with an optional particle, by a
    // hyphen, or by an elided article, as in "Reggio nell'Emilia".
    const std::string town = town_word +
                             R"((?:(?:[ \x{A0}](?:(?:d[aei]|de[il]|della|dello|delle|degli|in|sul|sulla|al|nel|nella|e)[ \x{A0}])?)"
                             R"(|-|[ \x{A0}](?:nell|dell|sull|all)['’]))" +
                             town_word + "){0,3}";
    const std::string province = R"((?:[ \x{A0}]?\(\p{Lu}{2}\)|[ \x{A0}]\p{Lu}{2}\b)?)";
    // The CAP and town may stand on the next line, as in a letter's address.
    const std::string by_cap = R"((?:[ \x{A0}]?[,\-–][ \x{A0}]?|[ \x{A0}]|,?\r?\n)\d{5}\b(?:[ \x{A0}]{1,2})" + town +
                               province + ")?";
    // Without a CAP, the town must carry its province in brackets, as in ", Roma (RM)".
    const std::string by_town = R"((?:[ \x{A0}]?[,\-–][ \x{A0}]?))" + town + R"([ \x{A0}]?\(\p{Lu}{2}\))";
    const std::string close = "(?:" + by_cap + "|" + by_town + ")";
    const std::string with_number = "(?:" + sep + number + extra + close + "?)";
    // with_number needs the number first; any also accepts a close alone, so ", 20121 Milano (MI)"
    // is a tail with no house number.
    return TailSources{with_number, with_number + "|" + close};
  }();
  return sources;
}

const RulePattern& tail_pattern() {
  static const RulePattern compiled(tail_sources().any);
  return compiled;
}

// The same without the close: the house number and its parts alone.
const RulePattern& number_pattern() {
  // Ends right after the first digit of a kilometre: only whether it matches is read, not where it
  // ends.
  static const RulePattern compiled(
      R"((?:[ \x{A0}]?,[ \x{A0}]?|[ \x{A0}]))"
      R"((?:(?i:n\.|nr\.|n°|num\.|civ\.|civico|n)[ \x{A0}]?)?)"
      R"((?:\d{1,4}(?:[a-zA-Z]\b|\b)|(?i:snc)\b|(?i:s\.n\.c?\.?)|(?i:km)\.?[ \x{A0}]?\d))");
  return compiled;
}


}  // namespace

const std::string& address_tail_source() { return tail_sources().any; }
const std::string& house_number_tail_source() { return tail_sources().with_number; }

std::optional<StreetWord> street_word_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size() || !may_open_a_street(text, pos)) return std::nullopt;
  std::size_t letters = 0;
  // At most 17 letters are counted; the longest full word has 16, so a longer run matches none of
  // them.
  while (pos + letters < text.size() && letters < 17 && lower(text[pos + letters]) >= 'a' &&
         lower(text[pos + letters]) <= 'z') {
    ++letters;
  }
  const std::size_t after = pos + letters;
  if (after >= text.size()) return std::nullopt;
  // Example: "P.zza Duomo" has one letter then a full stop, matches "p.zza", and is followed by a
  // blank. Abbreviations never give lower_case_names.
  if (text[after] == '.' && letters <= 3) {
    for (const std::string_view abbreviation : kAbbreviations) {
      if (!starts_with_word(text, pos, abbreviation)) continue;
      const std::size_t end = pos + abbreviation.size();
      if (end < text.size() && (text[end] == ' ' || (text[end] >= 'A' && text[end] <= 'Z') ||
                                text.substr(end, 2) == "\xC2\xA0")) {
        return StreetWord{abbreviation.size(), false};
      }
    }
    return std::nullopt;
  }
  // "località" and "LOCALITÀ", written with their accent.
  if (letters == 7 && (text.substr(after, 2) == "\xC3\xA0" || text.substr(after, 2) == "\xC3\x80") &&
      starts_with_word(text, pos, "localit") && blank_at(text, after + 2) > 0) {
    return StreetWord{9, false};
  }
  const bool apostrophe = text[after] == '\'';
  const std::size_t length = letters + (apostrophe ? 1 : 0);
  if (blank_at(text, pos + length) == 0) return std::nullopt;
  for (const Word& w : kWords) {
    // Lengths must agree, so "vico" is not taken from "vicolo", nor "via" from "viale".
    if (w.text.size() == length && starts_with_word(text, pos, w.text)) return StreetWord{length, w.lower_case_names};
  }
  return std::nullopt;
}

std::optional<AddressTail> address_tail_at(std::string_view text, std::size_t pos) {
  const auto found = tail_pattern().match_at(text, pos, 200);
  if (!found || !*found || (*found)->end == pos) return std::nullopt;
  const auto number = number_pattern().match_at(text, pos, 24);
  // house_number is false both when no number stands there and when that search cannot be made.
  return AddressTail{(*found)->end, number && *number};
}

}  // namespace zandrelo::detection
