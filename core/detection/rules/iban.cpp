// IBAN: Italian IBANs of 27 characters, checked by ISO 13616 (remainder 1
// modulo 97): compact in capitals, and as people print them, in any letter
// case or in groups of four.
#include "zandrelo/detection/rules.hpp"

#include <bit>
#include <cstdint>

#include "byte_classes.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"iban", placeholder_label(records::EntityCategory::Iban), records::EntityCategory::Iban};

// Only the country code IT. The compact form in capitals, without word
// boundaries: returned whatever its check says.
const RulePattern& compact_pattern() {
  static const RulePattern compiled(R"(IT\d{2}[A-Z]\d{10}[A-Z0-9]{12})");
  return compiled;
}

// The printed forms: any letter case, compact or in groups of four (country
// and check digits, the CIN and three digits of the ABI, and so on) with one
// separator between groups: a white-space character, a CRLF line break or a
// hyphen. Between word boundaries, so that a run of joined words cannot
// pass the check by chance; kept only when the check passes.
const RulePattern& printed_pattern() {
  static const RulePattern compiled(
      R"(\b[Ii][Tt][0-9]{2}(?:)"
      R"([A-Za-z][0-9]{10}[A-Za-z0-9]{12})"
      R"(|(?:\r\n|[\s\-])[A-Za-z][0-9]{3}(?:\r\n|[\s\-])[0-9]{4}(?:\r\n|[\s\-])[0-9]{3}[A-Za-z0-9])"
      R"((?:(?:\r\n|[\s\-])[A-Za-z0-9]{4}){2}(?:\r\n|[\s\-])[A-Za-z0-9]{3})"
      R"()\b)");
  return compiled;
}

// 27 characters and six separators of at most three bytes each.
constexpr std::size_t kPrintedMaxLength = 27 + 6 * 3;

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_ascii_capital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string iban_letters_to_digits(std::string_view text) {
  std::string digits;
  digits.reserve(text.size() * 2);
  for (char c : text) {
    if (is_ascii_digit(c)) {
      digits.push_back(c);
    } else if (is_ascii_capital(c)) {
      const int value = c - 'A' + 10;
      digits.push_back(static_cast<char>('0' + value / 10));
      digits.push_back(static_cast<char>('0' + value % 10));
    }
  }
  return digits;
}

bool is_valid_iban(std::string_view candidate) {
  std::string normalised;
  normalised.reserve(candidate.size());
  for (char c : candidate)
    if (c != ' ' && c != '-') normalised.push_back(c);
  // A digit of another script makes the candidate longer than 27 bytes.
  if (normalised.size() != 27 || !normalised.starts_with("IT")) return false;
  // Any other byte would be left out of the digit string, and the rest could
  // then pass by chance; no such text is an IBAN.
  for (char c : normalised)
    if (!is_ascii_digit(c) && !is_ascii_capital(c)) return false;
  const std::string rearranged = normalised.substr(4) + normalised.substr(0, 4);
  // Digit by digit: the number has up to 42 digits, far beyond 64 bits.
  unsigned remainder = 0;
  for (char d : iban_letters_to_digits(rearranged)) remainder = (remainder * 10 + static_cast<unsigned>(d - '0')) % 97;
  return remainder == 1;
}

namespace {

// Where a printed form can start: a run of ASCII letters and digits that
// begins with "it" in any letter case and two digits. PCRE2 asked at every
// "i" of Italian prose would cost more than the search itself is worth; it
// decides the rest.
std::vector<std::size_t> printed_candidates(std::string_view bytes) {
  std::vector<std::size_t> starts;
  const std::size_t blocks = (bytes.size() + 63) / 64;
  ByteClasses current = classify_block(bytes, 0);
  std::uint64_t previous_code = 0;
  for (std::size_t block = 0; block < blocks; ++block) {
    const ByteClasses next = classify_block(bytes, block + 1);
    const Mask128 code = pair(current.code, next.code);
    const Mask128 digit = pair(current.digit, next.digit);
    const std::uint64_t run_start = current.code & ~((current.code << 1) | (previous_code >> 63));
    for (std::uint64_t found = run_start & at(code, 1) & at(digit, 2) & at(digit, 3); found != 0; found &= found - 1) {
      const std::size_t start = block * 64 + static_cast<std::size_t>(std::countr_zero(found));
      if ((bytes[start] | 0x20) == 'i' && (bytes[start + 1] | 0x20) == 't') starts.push_back(start);
    }
    previous_code = current.code;
    current = next;
  }
  return starts;
}

// The compact form in capitals of a printed form: its letters and digits,
// which the pattern allows in ASCII only.
std::string compact_capitals(std::string_view match) {
  std::string compact;
  compact.reserve(27);
  for (char c : match) {
    if (c >= 'a' && c <= 'z') {
      compact.push_back(static_cast<char>(c - 'a' + 'A'));
    } else if (is_ascii_digit(c) || is_ascii_capital(c)) {
      compact.push_back(c);
    }
  }
  return compact;
}

}  // namespace

RuleResult detect_iban(const RuleText& text) {
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const auto printed_at = [&](std::size_t start) {
    return printed_pattern().match_at(text.bytes(), start, kPrintedMaxLength);
  };
  const auto ibans = merge_forms(compact_pattern().search(text), printed_candidates(text.bytes()), printed_at);
  if (!ibans) {
    result.incomplete = true;
    return result;
  }
  for (const FormMatch& m : *ibans) {
    const std::string_view match = text.bytes().substr(m.span.start, m.span.end - m.span.start);
    bool validated = false;
    if (m.printed) {
      if (!is_valid_iban(compact_capitals(match))) continue;
      validated = true;
    } else {
      validated = is_valid_iban(match);
    }
    result.entities.push_back(
        rule_entity(kRule, text.bytes(), m.span.start, m.span.end, result.entities.size(), validated));
  }
  return result;
}

RuleResult detect_iban(std::string_view text) { return detect_iban(RuleText(text)); }

}  // namespace zandrelo::detection
