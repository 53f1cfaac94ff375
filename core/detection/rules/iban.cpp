// IBAN: Italian IBANs of 27 characters without blanks, checked by ISO 13616
// (remainder 1 modulo 97).
#include "zandrelo/detection/rules.hpp"

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"iban", placeholder_label(records::EntityCategory::Iban), records::EntityCategory::Iban};

// No separators and no word boundaries; only the country code IT.
const RulePattern& pattern() {
  static const RulePattern compiled(R"(IT\d{2}[A-Z]\d{10}[A-Z0-9]{12})");
  return compiled;
}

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

RuleResult detect_iban(const RuleText& text) {
  return pattern().collect(text, kRule,
                           [](std::string_view match) -> std::optional<bool> { return is_valid_iban(match); });
}

RuleResult detect_iban(std::string_view text) { return detect_iban(RuleText(text)); }

}  // namespace zandrelo::detection
