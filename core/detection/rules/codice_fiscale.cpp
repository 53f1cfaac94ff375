// Codice fiscale: 16 characters, the last a check letter over the first 15.
// Found compact in capitals, and as people print or type it: in any letter
// case, with the omocodia letters in place of digits, or in four groups.
#include "zandrelo/detection/rules.hpp"

#include <array>
#include <bit>
#include <cstdint>

#include "byte_classes.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"cf", placeholder_label(records::EntityCategory::CodiceFiscale),
                             records::EntityCategory::CodiceFiscale};

// The compact form in capitals, without word boundaries: a code inside a
// longer run of capitals and digits is found at the leftmost place it fits,
// and returned whatever its check says.
const RulePattern& compact_pattern() {
  static const RulePattern compiled(R"([A-Z]{6}\d{2}[A-Z]\d{2}[A-Z]\d{3}[A-Z])");
  return compiled;
}

// The printed forms: ASCII letters of any case, each digit place also taking
// its omocodia letter (L M N P Q R S T U V stand for 0 to 9), compact or in
// groups 3-3-5-5 with one blank between them. Between word boundaries, so
// that a run of joined words cannot pass the one-in-26 check by chance; kept
// only when the check passes.
const RulePattern& printed_pattern() {
  static const RulePattern compiled(
      R"(\b(?:)"
      R"([A-Za-z]{6}[0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{3}[A-Za-z])"
      R"(|[A-Za-z]{3} [A-Za-z]{3} [0-9LMNP-Vlmnp-v]{2}[A-Za-z][0-9LMNP-Vlmnp-v]{2} [A-Za-z][0-9LMNP-Vlmnp-v]{3}[A-Za-z])"
      R"()\b)");
  return compiled;
}

constexpr std::size_t kCompactLength = 16;
constexpr std::size_t kGroupedLength = 19;
// In bytes: seven capitals and nine digits of up to four bytes each.
constexpr std::size_t kLongestCompact = 7 + 9 * 4;

// Value of a character at an odd position (1, 3, ..., 15), by index: A..Z are
// 0..25, and a digit d takes the index d.
constexpr std::array<std::uint8_t, 26> kOddValues = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                                     20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};

// Where a match can start, both forms from one pass over the byte classes.
// The compact form begins with six capitals and then a digit, ASCII or of
// another script (a byte beyond ASCII): found by PCRE2 itself, its search
// would stop at every capital of the text. A printed form stands between
// word boundaries and is made of ASCII letters and digits (and blanks), so
// it is a whole run of those bytes of length 16, or runs of 3, 3, 5 and 5
// with one blank between them. Asking PCRE2 itself at every letter of the
// text would cost more than all the other rules together; these places are
// rare in prose, and PCRE2 decides the rest (the shape, and for the printed
// forms the word boundaries, which are Unicode).
struct Starts {
  std::vector<std::size_t> compact;
  std::vector<std::size_t> printed;
};

Starts candidates(std::string_view bytes) {
  Starts starts;
  const std::size_t blocks = (bytes.size() + 63) / 64;
  ByteClasses current = classify_block(bytes, 0);
  std::uint64_t previous_code = 0;  // the code mask of the block before
  for (std::size_t block = 0; block < blocks; ++block) {
    const ByteClasses next = classify_block(bytes, block + 1);
    const Mask128 upper = pair(current.upper, next.upper);
    const std::uint64_t compact_starts = at(runs(upper, 6), 0) & (at(pair(current.digit, next.digit), 6) |
                                                                  at(pair(current.high, next.high), 6));
    for (std::uint64_t found = compact_starts; found != 0; found &= found - 1)
      starts.compact.push_back(block * 64 + static_cast<std::size_t>(std::countr_zero(found)));
    const Mask128 code = pair(current.code, next.code);
    const Mask128 blank = pair(current.blank, next.blank);
    // A run starts where the byte before is not a code byte.
    const std::uint64_t run_start = current.code & ~((current.code << 1) | (previous_code >> 63));
    const std::uint64_t compact = run_start & at(runs(code, 16), 0) & ~at(code, 16);
    const Mask128 three = runs(code, 3);
    const Mask128 five = runs(code, 5);
    const std::uint64_t grouped = run_start & at(three, 0) & at(blank, 3) & at(three, 4) & at(blank, 7) &
                                  at(five, 8) & at(blank, 13) & at(five, 14) & ~at(code, 19);
    for (std::uint64_t found = compact | grouped; found != 0; found &= found - 1)
      starts.printed.push_back(block * 64 + static_cast<std::size_t>(std::countr_zero(found)));
    previous_code = current.code;
    current = next;
  }
  return starts;
}

// The compact matches, left to right and not overlapping, as a search of
// the whole text finds them: every match starts at one of `starts`, and
// the pattern reads nothing before its start (nothing when a search could
// not be made).
std::optional<std::vector<regex::Span>> compact_matches(std::string_view bytes, const std::vector<std::size_t>& starts) {
  std::vector<regex::Span> found;
  std::size_t consumed = 0;
  for (const std::size_t start : starts) {
    if (start < consumed) continue;
    const auto match = compact_pattern().match_at(bytes, start, kLongestCompact);
    if (!match) return std::nullopt;
    if (!*match) continue;
    found.push_back(**match);
    consumed = (*match)->end;
  }
  return found;
}

// The compact form in capitals of a printed form: what the check reads. An
// omocodia letter stays a letter: the check letter of such a code is the
// one of the code as issued, letters and all.
std::string compact_capitals(std::string_view printed) {
  std::string code;
  code.reserve(kCompactLength);
  for (char c : printed) {
    if (c == ' ') continue;
    code.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return code;
}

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
  RuleResult result;
  if (text.haystack() == nullptr) {
    result.incomplete = true;
    return result;
  }
  const auto printed_at = [&](std::size_t start) {
    return printed_pattern().match_at(text.bytes(), start, kGroupedLength);
  };
  const Starts starts = candidates(text.bytes());
  const auto codes = merge_forms(compact_matches(text.bytes(), starts.compact), starts.printed, printed_at);
  if (!codes) {
    result.incomplete = true;
    return result;
  }
  for (const FormMatch& c : *codes) {
    const std::string_view match = text.bytes().substr(c.span.start, c.span.end - c.span.start);
    bool validated = false;
    if (c.printed) {
      if (!is_valid_codice_fiscale(compact_capitals(match))) continue;
      validated = true;
    } else {
      validated = is_valid_codice_fiscale(match);
    }
    result.entities.push_back(
        rule_entity(kRule, text.bytes(), c.span.start, c.span.end, result.entities.size(), validated));
  }
  return result;
}

RuleResult detect_codice_fiscale(std::string_view text) { return detect_codice_fiscale(RuleText(text)); }

}  // namespace zandrelo::detection
