// Postal address: a street-type word, the street's name, then its house
// number and what closes it ("Via Roma 12, 20121 Milano (MI)"), taken whole
// as one address so that it reads as one placeholder once protected. A
// street without a number, CAP or town is not taken: "in via Roma" alone is
// as often a place as a home.
#include <array>
#include <string>

#include "rule_search.hpp"
#include "street.hpp"
#include "text_scan.hpp"
#include "cue_scan.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"ind", placeholder_label(records::EntityCategory::Indirizzo),
                             records::EntityCategory::Indirizzo};

// A name word in capitals ("Roma", "D'Annunzio", "XX"), an initial ("G."),
// or a day and month ("4 Novembre"); articled prepositions between them
// ("dei Mille", "dell'Industria", "San Giovanni in Fiore").
std::string name_source() {
  const std::string word =
      R"((?:\p{Lu}[\p{L}\p{M}'’]*|\p{Lu}\.|(?:[1-9]|[12]\d|3[01])°?[ \x{A0}])"
      R"((?i:gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre|novembre|dicembre)\b))";
  const std::string particle =
      R"((?:(?:d[aeio]|de[il]|degli|dell[aeo]|delle|dai|dal|dall[ae]|dagli|dalle|al|all[ae]|agli|alle|ai)"
      R"(|sul|sull[ae]|sui|sugli|sulle|in|nel|nell[ae]|e|a|per|tra|fra)[ \x{A0}]|(?:dell|d|all|sull|nell|dall)['’]))";
  return particle + "?" + word + R"((?:[ \x{A0}])" + particle + "?" + word + "){0,6}";
}

// The street-type words, which begin every match: a search of a whole text
// then does its work only where one is written.
constexpr std::string_view kStreetWords =
    R"(\b(?i:via|viale|vicolo|vico|vicoletto|piazza|piazzale|piazzetta|corso|largo|contrada|strada|stradella)"
    R"(|lungomare|lungotevere|lungarno|borgo|salita|calle|traversa|circonvallazione|frazione|rione)"
    R"(|localit(?:à|a')|v\.le|v\.lo|p\.zza|p\.za|p\.le|p\.tta|c\.so|c\.da|l\.go|loc\.|str\.|fraz\.|vic\.)"
    R"()[ \x{A0}]?)";

// A street-type word, a capitalised name and any tail.
const RulePattern& capitalised_pattern() {
  static const RulePattern compiled(std::string(kStreetWords) + name_source() + "(?:" + address_tail_source() + ")");
  return compiled;
}

// One to three words in lower case ("via roma 12"): only with a house number.
const RulePattern& lower_case_pattern() {
  static const RulePattern compiled(R"(\b(?i:via|viale|vicolo|piazza|piazzale)[ \x{A0}])"
                                    R"(\p{Ll}{3,}(?:[ \x{A0}]\p{Ll}{3,}){0,2})" +
                                    house_number_tail_source());
  return compiled;
}

using scan::lower;

// What follows "via", "corso" or "piazza" in ordinary prose: a means, a
// manner, a course of study.
constexpr std::array<std::string_view, 30> kNotStreetNames{
    "email", "mail", "pec", "fax", "sms", "whatsapp", "telegram", "skype", "teams", "zoom",
    "internet", "web", "posta", "telefono", "cellulare", "via", "eccezionale", "provvisoria", "breve", "ordinaria",
    "straordinaria", "amministrativa", "giudiziaria", "legale", "telematica", "laurea", "studi", "formazione",
    "aggiornamento", "affari",
};

bool is_listed(std::string_view word, const auto& list) {
  for (std::string_view w : list) {
    if (scan::iequals(word, w)) return true;
  }
  return false;
}

std::string_view first_word(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\xC2') ++end;
  return text.substr(pos, end - pos);
}

using scan::is_digit;
constexpr bool is_letter_byte(char c) {
  return (lower(c) >= 'a' && lower(c) <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// "Corso di Laurea in Medicina 2023": a year alone after the name, with no
// "n." before it and no CAP or town after it, is a date, not a number.
bool ends_in_a_bare_year(std::string_view match) {
  if (match.size() < 6) return false;
  const std::string_view last = match.substr(match.size() - 4);
  if (!(last.starts_with("19") || last.starts_with("20")) || !is_digit(last[2]) || !is_digit(last[3])) return false;
  const char before = match[match.size() - 5];
  return before == ' ' && !is_digit(match[match.size() - 6]) && match[match.size() - 6] != '.';
}

// After a lower-case name the number must end the phrase: "via roma 12,"
// is an address, "corso base 2 volte" is not.
bool ends_a_phrase(std::string_view text, std::size_t end) {
  std::size_t at = end;
  if (at < text.size() && text[at] == ' ') ++at;
  return at >= text.size() || !is_letter_byte(text[at]);
}

using scan::is_lower;
using scan::is_upper;

// The articled prepositions a street's name may begin with.
constexpr std::array<std::string_view, 24> kParticles{
    "di", "da", "de", "do", "del", "dei", "degli", "della", "delle", "dello", "dal", "dai", "dalla", "dalle",
    "al", "alla", "alle", "ai", "agli", "sul", "sulla", "in", "nel", "nella",
};

// "dei Mille", "dell'Industria", "della Spiga".
bool particle_before_a_capital(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && end - pos < 6 && is_lower(text[end])) ++end;
  if (end == pos || end >= text.size()) return false;
  const std::string_view word = text.substr(pos, end - pos);
  std::size_t next = end;
  if (text[end] == '\'') {
    next = end + 1;
  } else if (text.substr(end, 3) == "\xE2\x80\x99") {
    next = end + 3;
  } else if (text[end] == ' ') {
    next = end + 1;
    if (!is_listed(word, kParticles)) return false;
  } else {
    return false;
  }
  return next < text.size() && is_upper(text[next]);
}

// One to three words in lower case, then, after a comma or a blank and an
// optional "n.", a digit: the only shape the lower-case pattern can take.
bool lower_case_words_before_a_number(std::string_view text, std::size_t pos) {
  std::size_t at = pos;
  for (int words = 0; words < 3; ++words) {
    const std::size_t start = at;
    while (at < text.size() && at - start < 24 && is_lower(text[at])) ++at;
    if (at - start < 3 || at >= text.size()) return false;
    if (text[at] == ',') ++at;
    if (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && text[at] == 'n') {
      ++at;
      if (at < text.size() && text[at] == '.') ++at;
      if (at < text.size() && text[at] == ' ') ++at;
    }
    if (at < text.size() && is_digit(text[at])) return true;
    if (at >= text.size() || !is_lower(text[at])) return false;
  }
  return false;
}

// Name-like words (a capital, a digit, a short word in lower case) from
// `pos`, on one line, up to what the tail begins with: a digit (house
// number, CAP), "n.", "snc", or a comma before a capital (a town). Most
// streets named in prose stop at an ordinary word first.
bool may_reach_a_number(std::string_view text, std::size_t pos) {
  std::size_t at = pos;
  for (int words = 0; words < 9 && at < text.size(); ++words) {
    const char head = text[at];
    if (is_digit(head)) return true;
    std::size_t end = at;
    while (end < text.size() && end - at < 40 && text[end] != ' ' && text[end] != ',' && text[end] != '\n') ++end;
    const std::string_view word = text.substr(at, end - at);
    if (word == "n." || word == "nr." || word == "snc" || word == "SNC" || word.starts_with("n.")) return true;
    const std::size_t elision = word.find('\'');
    const bool elided = elision != std::string_view::npos && elision + 1 < word.size() && is_upper(word[elision + 1]);
    const bool name_like = is_upper(head) || static_cast<unsigned char>(head) >= 0xC3 || word.size() <= 5 || elided;
    if (!name_like || end >= text.size()) return false;
    if (text[end] == ',') {
      ++end;
      if (end < text.size() && text[end] == ' ') ++end;
      return end < text.size() && (is_digit(text[end]) || is_upper(text[end]) || text[end] == 'n');
    }
    if (text[end] != ' ') return false;
    at = end + 1;
  }
  return false;
}

}  // namespace

namespace {

struct Address {
  regex::Span span;
  bool lower_case = false;
};

// The address that a street-type word at `pos` opens, if any; `incomplete`
// is set when a search could not be made.
std::optional<Address> address_at(std::string_view bytes, std::size_t pos, bool& incomplete) {
  const std::optional<StreetWord> street = street_word_at(bytes, pos);
  if (!street) return std::nullopt;
  std::size_t name = pos + street->length;
  if (name < bytes.size() && bytes[name] == ' ') {
    ++name;
  } else if (bytes.substr(name, 2) == "\xC2\xA0") {
    name += 2;
  }
  if (name >= bytes.size()) return std::nullopt;
  const char head = bytes[name];
  // The patterns are asked only where a name can begin: a capital, a
  // digit, an articled preposition before a capital, or, after the words
  // that allow it, lower-case words before a house number.
  const bool capitalised = (head >= 'A' && head <= 'Z') || is_digit(head) ||
                           (bytes.substr(name, 1) == "\xC3" && name + 1 < bytes.size() &&
                            static_cast<unsigned char>(bytes[name + 1]) < 0x9F);
  std::optional<std::optional<regex::Span>> found;
  bool lower_case = false;
  if ((capitalised || particle_before_a_capital(bytes, name)) && may_reach_a_number(bytes, name)) {
    found = capitalised_pattern().match_at(bytes, pos, 200);
  } else if (street->lower_case_names && lower_case_words_before_a_number(bytes, name)) {
    found = lower_case_pattern().match_at(bytes, pos, 120);
    lower_case = true;
  } else {
    return std::nullopt;
  }
  if (!found) {
    incomplete = true;
    return std::nullopt;
  }
  if (!*found) return std::nullopt;
  const regex::Span s = **found;
  if (is_listed(first_word(bytes, name), kNotStreetNames)) return std::nullopt;
  if (ends_in_a_bare_year(bytes.substr(name, s.end - name))) return std::nullopt;
  if (lower_case && !ends_a_phrase(bytes, s.end)) return std::nullopt;
  return Address{regex::Span{pos, s.end}, lower_case};
}

using scan::continues_word;

// Every address holds a digit (its house number, its CAP, its kilometre):
// from a run of digits, the words before it on its line are walked back,
// up to eight and at most three of them in lower case, and each is asked
// whether it is a street-type word that opens an address reaching the run.
constexpr std::size_t kReachBack = 100;  // bytes from a street-type word to its number, at most

std::optional<Address> address_before(std::string_view bytes, std::size_t run, bool& incomplete) {
  if (run == 0) return std::nullopt;
  const char before = bytes[run - 1];
  if (before != ' ' && before != '.' && before != ',' && before != '\xA0' && before != '\xB0') {
    return std::nullopt;
  }
  std::size_t end = run;
  int lower_words = 0;
  int capital_words = 0;
  for (int words = 0; words < 9 && end > 0 && run - end < kReachBack; ++words) {
    // Back over the blanks and punctuation between words, on this line.
    while (end > 0 && !continues_word(bytes[end - 1]) && bytes[end - 1] != '\n' && run - end < kReachBack) --end;
    if (end == 0 || bytes[end - 1] == '\n') return std::nullopt;
    // Within the same reach as the words: a run of "1.2.3.4..." is one
    // endless word, and walking it back from every digit would be quadratic.
    std::size_t start = end;
    while (start > 0 && run - start < kReachBack &&
           (continues_word(bytes[start - 1]) || bytes[start - 1] == '\'' || bytes[start - 1] == '.')) {
      --start;
    }
    if (run - start >= kReachBack) return std::nullopt;
    while (start < end && !continues_word(bytes[start])) ++start;
    if (start == end) return std::nullopt;
    if (may_open_a_street(bytes, start)) {
      if (const std::optional<Address> a = address_at(bytes, start, incomplete)) {
        return a->span.end > run ? a : std::nullopt;
      }
    }
    // Only a street's name lies between its word and the number: names
    // in capitals with their prepositions, or up to three words in lower
    // case; a number mark or a kilometre right before the number.
    const std::string_view word = bytes.substr(start, end - start);
    const char head = bytes[start];
    const bool mark = words == 0 && (word == "n." || word == "nr." || word == "n" || word == "km" ||
                                     word == "civ." || word == "n\xC2\xB0" || word == "Km");
    if (!mark) {
      if (is_digit(head) && (words == 0 || end - start > 2)) return std::nullopt;
      if (head >= 'a' && head <= 'z' && !is_listed(word, kParticles) && word.find('\'') == std::string_view::npos) {
        if (++lower_words > 3 || capital_words > 0) return std::nullopt;
      } else if (!(head >= 'a' && head <= 'z')) {
        ++capital_words;
      }
    }
    end = start;
  }
  return std::nullopt;
}

}  // namespace

RuleResult detect_indirizzo(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  for_each_digit_run(text, [&](std::size_t start, std::size_t end) -> std::size_t {
    if (end - start > 5) return end;
    const std::optional<Address> a = address_before(bytes, start, result.incomplete);
    if (!a) return end;
    if (!result.entities.empty() && a->span.start < result.entities.back().end) return end;
    records::DetectedEntity e = rule_entity(kRule, bytes, a->span.start, a->span.end, result.entities.size(), false);
    if (a->lower_case) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    return a->span.end;
  });
  return result;
}

RuleResult detect_indirizzo(std::string_view text) { return detect_indirizzo(RuleText(text)); }

}  // namespace zandrelo::detection
