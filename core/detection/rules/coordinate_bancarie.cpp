// BIC (SWIFT) code of a bank: after its cue ("BIC", "SWIFT", "BIC/SWIFT:")
// with any real country code, or on the line of an Italian IBAN or the next
// one with the country code IT, where an eight-letter word in capitals
// ("BONIFICO") could otherwise pass for one.
#include <algorithm>
#include <string_view>
#include <vector>

#include "rule_search.hpp"
#include "cue_scan.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"bic", placeholder_label(records::EntityCategory::CoordinateBancarie),
                             records::EntityCategory::CoordinateBancarie};

// From the end of the cue: "/SWIFT", "code", "codice", a colon, then the
// code: bank (4 letters), country (2), place (2), branch (3, optional).
const RulePattern& after_cue() {
  static const RulePattern compiled(
      R"((?:[ \x{A0}]?/[ \x{A0}]?(?i:swift|bic))?(?:[ \x{A0}]{0,2}(?:(?i:code|codice)|:|\.)){0,3}[ \x{A0}]{0,3})"
      R"(\b[A-Z]{6}[A-Z0-9]{2}(?:[A-Z0-9]{3})?\b)");
  return compiled;
}

// ISO 3166-1 alpha-2, the country codes a BIC can carry (XK for Kosovo
// included, as SWIFT uses it).
constexpr std::string_view kCountries =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ BR BS BT BV BW BY "
    "BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK "
    "FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR "
    "IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK "
    "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV SX SY SZ TC TD TF "
    "TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XK YE YT ZA ZM ZW";

bool is_country(std::string_view code) {
  for (std::size_t i = 0; i + 2 <= kCountries.size(); i += 3) {
    if (kCountries.substr(i, 2) == code) return true;
  }
  return false;
}

constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_code_byte(char c) { return is_upper(c) || is_digit(c); }
constexpr bool is_word_byte(char c) {
  return is_code_byte(c) || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Eight or eleven bytes of a BIC's shape: four letters of the bank, the
// country, the place; the branch, if any, of capitals and digits.
bool has_bic_shape(std::string_view code) {
  if (code.size() != 8 && code.size() != 11) return false;
  for (std::size_t k = 0; k < 6; ++k) {
    if (!is_upper(code[k])) return false;
  }
  for (std::size_t k = 6; k < code.size(); ++k) {
    if (!is_code_byte(code[k])) return false;
  }
  return is_country(code.substr(4, 2));
}

// "BIC", "Bic", "SWIFT" or "Swift", standing alone.
bool is_cue_at(std::string_view text, std::size_t pos) {
  const std::string_view rest = text.substr(pos, 5);
  std::size_t length = 0;
  if (rest.starts_with("BIC") || rest.starts_with("Bic")) {
    length = 3;
  } else if (rest == "SWIFT" || rest == "Swift") {
    length = 5;
  } else {
    return false;
  }
  return pos + length == text.size() || !is_word_byte(text[pos + length]);
}

// An Italian IBAN begins here: IT, two check digits, the CIN letter.
bool is_iban_start(std::string_view text, std::size_t pos) {
  return text.size() - pos >= 5 && text[pos] == 'I' && text[pos + 1] == 'T' && is_digit(text[pos + 2]) &&
         is_digit(text[pos + 3]) && (is_upper(text[pos + 4]) || text[pos + 4] == ' ');
}

// Blanks and punctuation that may stand between an IBAN and its BIC.
constexpr bool is_joint(char c) {
  return c == ' ' || c == ',' || c == ';' || c == ':' || c == '-' || c == '/' || c == '|' || c == '\t';
}

}  // namespace

RuleResult detect_coordinate_bancarie(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  std::vector<regex::Span> codes;
  // After a cue.
  for_each_word_start(bytes, "BS", "IiWw", LetterCase::Exact, [&](std::size_t pos) -> std::size_t {
    if (!is_cue_at(bytes, pos)) return pos + 1;
    const std::size_t after = pos + (bytes[pos] == 'B' ? 3 : 5);
    const auto found = after_cue().match_at(bytes, after, 64);
    if (!found) {
      result.incomplete = true;
      return after;
    }
    if (!*found) return after;
    std::size_t start = (*found)->end;
    while (start > after && is_code_byte(bytes[start - 1])) --start;
    if (has_bic_shape(bytes.substr(start, (*found)->end - start))) codes.push_back({start, (*found)->end});
    return (*found)->end;
  });
  // Beside an Italian IBAN, found by its check digits: the word of capitals
  // right before it, right after it, or first on the next line, with a
  // BIC's shape and the country IT.
  const auto take_if_bic = [&](std::size_t start, std::size_t end) {
    const std::string_view word = bytes.substr(start, end - start);
    if (has_bic_shape(word) && word.substr(4, 2) == "IT") codes.push_back({start, end});
  };
  for_each_digit_run(text, [&](std::size_t run, std::size_t run_end) -> std::size_t {
    if (run_end - run != 2 || run < 2 || !is_iban_start(bytes, run - 2)) return run_end;
    const std::size_t iban = run - 2;
    if (iban > 0 && is_word_byte(bytes[iban - 1])) return run_end;
    // Before it.
    std::size_t end = iban;
    for (int k = 0; k < 6 && end > 0 && is_joint(bytes[end - 1]); ++k) --end;
    std::size_t start = end;
    while (start > 0 && end - start < 12 && is_code_byte(bytes[start - 1])) --start;
    if (start < end && (start == 0 || !is_word_byte(bytes[start - 1]))) take_if_bic(start, end);
    // Its end: one word, or groups of up to four after single blanks.
    std::size_t after = iban;
    while (after < bytes.size() && is_code_byte(bytes[after])) ++after;
    for (int groups = 0; groups < 7 && after + 1 < bytes.size() && bytes[after] == ' ' &&
                         is_code_byte(bytes[after + 1]);
         ++groups) {
      std::size_t g = after + 1;
      while (g < bytes.size() && g - after <= 4 && is_code_byte(bytes[g])) ++g;
      if (g - after - 1 > 4 || (g < bytes.size() && is_word_byte(bytes[g]))) break;
      after = g;
    }
    // Right after it, and first on the next line.
    const auto take_word_at = [&](std::size_t at) {
      std::size_t word_end = at;
      while (word_end < bytes.size() && word_end - at < 12 && is_code_byte(bytes[word_end])) ++word_end;
      if (word_end > at && (word_end == bytes.size() || !is_word_byte(bytes[word_end]))) take_if_bic(at, word_end);
    };
    std::size_t at = after;
    for (int k = 0; k < 6 && at < bytes.size() && is_joint(bytes[at]); ++k) ++at;
    take_word_at(at);
    std::size_t line_end = after;
    while (line_end < bytes.size() && bytes[line_end] != '\n' && line_end - iban < 200) ++line_end;
    if (line_end < bytes.size() && bytes[line_end] == '\n') {
      std::size_t line = line_end + 1;
      while (line < bytes.size() && (bytes[line] == ' ' || bytes[line] == '\t')) ++line;
      take_word_at(line);
    }
    return run_end;
  });
  std::sort(codes.begin(), codes.end(), [](const regex::Span& a, const regex::Span& b) { return a.start < b.start; });
  std::size_t taken = 0;
  for (const regex::Span& c : codes) {
    if (c.start < taken) continue;
    result.entities.push_back(rule_entity(kRule, bytes, c.start, c.end, result.entities.size(), false));
    taken = c.end;
  }
  return result;
}

RuleResult detect_coordinate_bancarie(std::string_view text) { return detect_coordinate_bancarie(RuleText(text)); }

}  // namespace zandrelo::detection
