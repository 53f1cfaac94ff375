// Postal address: a street-type word, the street's name, then its house
// number and what closes it ("Via Roma 12, 20121 Milano (MI)"), taken whole
// as one address so that it reads as one placeholder once protected. A
// street without a number, CAP or town is not taken: "in via Roma" alone is
// as often a place as a home.
#include <array>
#include <string>

#include "rule_search.hpp"
#include "street.hpp"
#include "word_starts.hpp"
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

// A capitalised name and any tail.
const RulePattern& capitalised_pattern() {
  static const RulePattern compiled(name_source() + "(?:" + address_tail_source() + ")");
  return compiled;
}

// One to three words in lower case ("via roma 12"): only with a house number.
const RulePattern& lower_case_pattern() {
  static const RulePattern compiled(R"(\p{Ll}{3,}(?:[ \x{A0}]\p{Ll}{3,}){0,2})" + house_number_tail_source());
  return compiled;
}

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// What follows "via", "corso" or "piazza" in ordinary prose: a means, a
// manner, a course of study.
constexpr std::array<std::string_view, 30> kNotStreetNames{
    "email", "mail", "pec", "fax", "sms", "whatsapp", "telegram", "skype", "teams", "zoom",
    "internet", "web", "posta", "telefono", "cellulare", "via", "eccezionale", "provvisoria", "breve", "ordinaria",
    "straordinaria", "amministrativa", "giudiziaria", "legale", "telematica", "laurea", "studi", "formazione",
    "aggiornamento", "affari",
};

bool is_listed(std::string_view word, const auto& list) {
  std::string folded;
  folded.reserve(word.size());
  for (char c : word) folded.push_back(lower(c));
  for (std::string_view w : list) {
    if (folded == w) return true;
  }
  return false;
}

std::string_view first_word(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\xC2') ++end;
  return text.substr(pos, end - pos);
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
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

}  // namespace

RuleResult detect_indirizzo(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  for_each_word_start(bytes, "vVpPcCsSlLbBtTfFrR", [&](std::size_t pos) -> std::size_t {
    const std::optional<StreetWord> street = street_word_at(bytes, pos);
    if (!street) return pos + 1;
    std::size_t name = pos + street->length;
    if (name < bytes.size() && bytes[name] == ' ') {
      ++name;
    } else if (bytes.substr(name, 2) == "\xC2\xA0") {
      name += 2;
    }
    if (name >= bytes.size()) return pos + 1;
    const char head = bytes[name];
    const bool capitalised = (head >= 'A' && head <= 'Z') || is_digit(head) || static_cast<unsigned char>(head) >= 0xC3;
    std::optional<std::optional<regex::Span>> found;
    bool lower_case = false;
    if (capitalised || (head >= 'a' && head <= 'z')) found = capitalised_pattern().match_at(bytes, name, 320);
    if (found && !*found && street->lower_case_names && head >= 'a' && head <= 'z') {
      found = lower_case_pattern().match_at(bytes, name, 160);
      lower_case = true;
    }
    if (!found) {
      result.incomplete = true;
      return pos + 1;
    }
    if (!*found) return pos + 1;
    const regex::Span s = **found;
    if (is_listed(first_word(bytes, name), kNotStreetNames)) return pos + 1;
    if (ends_in_a_bare_year(bytes.substr(name, s.end - name))) return pos + 1;
    if (lower_case && !ends_a_phrase(bytes, s.end)) return pos + 1;
    records::DetectedEntity e = rule_entity(kRule, bytes, pos, s.end, result.entities.size(), false);
    if (lower_case) e.confidence = records::ConfidenceLevel::Medium;
    result.entities.push_back(std::move(e));
    return s.end;
  });
  return result;
}

RuleResult detect_indirizzo(std::string_view text) { return detect_indirizzo(RuleText(text)); }

}  // namespace zandrelo::detection
