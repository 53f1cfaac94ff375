// Codice fiscale: 16 characters, the last a check letter over the first 15.
#include "zandrelo/detection/rules.hpp"

#include <array>
#include <cstdint>

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"cf", placeholder_label(records::EntityCategory::CodiceFiscale),
                             records::EntityCategory::CodiceFiscale};

// No word boundaries: a code inside a longer run of capitals and digits is
// found at the leftmost place it fits. Lower case is never found.
const RulePattern& pattern() {
  static const RulePattern compiled(R"([A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z])");
  return compiled;
}

// Value of a character at an odd position (1, 3, ..., 15), by index: A..Z are
// 0..25, and a digit d takes the index d.
constexpr std::array<std::uint8_t, 26> kOddValues = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                                     20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

}  // namespace

bool is_valid_codice_fiscale(std::string_view candidate) {
  // A match holding a digit of another script is longer than 16 bytes.
  if (candidate.size() != 16) return false;
  unsigned sum = 0;
  for (std::size_t i = 0; i < 15; ++i) {
    const char c = candidate[i];
    unsigned index = 0;
    if (c >= '0' && c <= '9') {
      index = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'Z') {
      index = static_cast<unsigned>(c - 'A');
    } else {
      return false;
    }
    // i counts from 0, so an even i is an odd position.
    sum += i % 2 == 0 ? kOddValues[index] : index;
  }
  return candidate[15] == static_cast<char>('A' + sum % 26);
}

RuleResult detect_codice_fiscale(const RuleText& text) {
  return pattern().collect(text, kRule,
                           [](std::string_view match) -> std::optional<bool> { return is_valid_codice_fiscale(match); });
}

RuleResult detect_codice_fiscale(std::string_view text) { return detect_codice_fiscale(RuleText(text)); }

}  // namespace zandrelo::detection
