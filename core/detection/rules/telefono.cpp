// Telephone: Italian numbers with +39, or landline and mobile numbers
// beginning with 0 or 3, compact or as people print them. No check: a match
// passes its filter or is dropped.
#include "zandrelo/detection/rules.hpp"

#include <bit>
#include <cstdint>
#include <string>

#include "byte_classes.hpp"
#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

constexpr RuleIdentity kRule{"tel", placeholder_label(records::EntityCategory::Telefono),
                             records::EntityCategory::Telefono};

// The compact form: greedy and without boundaries, so a run of digits
// anywhere (inside an IBAN, a hidden card) reads as a number, which the
// final check relies on; a separator is one Unicode white-space character
// or a hyphen.
const RulePattern& compact_pattern() {
  static const RulePattern compiled(R"(\+?39[\s\-]?\d{2,4}[\s\-]?\d{6,8}|\d{2,5}[\s\-]?\d{6,8})");
  return compiled;
}

// The printed forms, in ASCII digits between word boundaries: an optional
// +39 or 0039 (bare or in brackets), then the national number, compact or
// in groups: the area code (0 and one to three digits, perhaps in
// brackets, or "(0)" and the rest of it after +39) or the mobile prefix (3
// and two digits), a blank, hyphen, slash or dot, and the subscriber's
// digits in up to four groups. The pattern gives the shape; the lengths of
// the numbering plan are judged on the groups (`printed_form_holds`).
const std::string& printed_source() {
  static const std::string source = [] {
    const std::string prefix = R"((?:\+39|\(\+39\)|\(0039\)|\b0039)[ \x{A0}.\-]?)";
    const std::string after_area = R"((?:[ \x{A0}]?[/.\-][ \x{A0}]?|[ \x{A0}]))";
    // One kind of separator between the subscriber's groups, so that two
    // numbers side by side are not read as one too long.
    const std::string subscriber =
        R"([0-9]{2,8}(?:(?:\.[0-9]{2,4}){1,3}|(?:[ \x{A0}][0-9]{2,4}){1,3}|(?:-[0-9]{2,4}){1,3})?)";
    const std::string grouped = "(?:0[1-9][0-9]{0,2}|3[0-9]{2})" + after_area + subscriber;
    const std::string compact = "3[0-9]{8,9}|0[1-9][0-9]{4,9}";
    const std::string bracketed = R"((?:\(0[1-9][0-9]{0,2}\)[ \x{A0}]?|\(0\)[ \x{A0}]?[1-9][0-9]{0,2})" + after_area +
                                  ")" + subscriber;
    return "(?:" + prefix + R"(|\b)(?:)" + grouped + "|" + compact + R"()\b|(?:)" + prefix + ")?" + bracketed +
           R"(\b)";
  }();
  return source;
}

const RulePattern& printed_pattern() {
  static const RulePattern compiled(printed_source());
  return compiled;
}

// The longest printed form: "(0039)", two separators of up to five bytes,
// "(0)", 11 digits and four group separators of up to two bytes.
constexpr std::size_t kPrintedMaxLength = 64;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_nbsp_at(std::string_view s, std::size_t i) {
  return i + 1 < s.size() && s[i] == '\xC2' && s[i + 1] == '\xA0';
}

// What may stand between the digits of one printed number.
constexpr bool is_form_byte(char c) {
  return c == ' ' || c == '.' || c == '-' || c == '/' || c == '(' || c == ')' || c == '+' || c == '\xC2' ||
         c == '\xA0';
}

// Punctuation that joins a number to the next digits, as in a date or a
// range: a number glued to other digits by it is part of something else.
constexpr bool joins_numbers(char c) { return c == '.' || c == '/' || c == '-' || c == ':' || c == ','; }

// The bytes before a printed form: after digits and joining punctuation
// ("12.03.2024", "2024-03-12") the form is the tail of another number. A
// blank joins only numbers written in blank-separated groups ("12 345 678"):
// "340.112.23.34 343.775.4361" are two numbers.
bool follows_other_digits(std::string_view text, std::size_t start, bool blank_joins) {
  if (start < 2 || !is_digit(text[start - 2])) return false;
  const char before = text[start - 1];
  return before == ' ' ? blank_joins : joins_numbers(before);
}

struct Groups {
  std::size_t size[8] = {};  // of the national number's groups: area code or mobile prefix first
  std::size_t count = 0;
  std::size_t total = 0;
  char first = 0;                // its first digit
  bool subscriber_zeros = true;  // every digit after the first group is 0
  bool all_dots = true;          // every separator between groups is a full stop
  bool blank_inside = false;     // a blank or no-break space between groups
  bool international = false;    // +39 or 0039 written
};

// The digit groups of a printed match, after its +39 or 0039 and the
// separator that follows it; "(0)2" is the area code 02, "(011)" 011.
Groups groups_of(std::string_view match) {
  Groups g;
  for (std::string_view prefix : {"+39", "(+39)", "(0039)", "0039"}) {
    if (match.starts_with(prefix)) {
      g.international = true;
      match.remove_prefix(prefix.size());
      if (is_nbsp_at(match, 0)) {
        match.remove_prefix(2);
      } else if (!match.empty() && !is_digit(match[0]) && match[0] != '(') {
        match.remove_prefix(1);
      }
      break;
    }
  }
  bool in_group = false;
  if (match.starts_with("(0)")) {
    // The rest of the area code follows, after at most one blank.
    g.first = '0';
    g.size[0] = 1;
    g.total = 1;
    in_group = true;
    match.remove_prefix(3);
    if (match.starts_with(" ")) match.remove_prefix(1);
    if (is_nbsp_at(match, 0)) match.remove_prefix(2);
  }
  for (const char c : match) {
    if (is_digit(c)) {
      if (g.total == 0) {
        g.first = c;
      } else if (!in_group && ++g.count == std::size(g.size)) {
        return Groups{};
      }
      if (g.count > 0 && c != '0') g.subscriber_zeros = false;
      ++g.size[g.count];
      ++g.total;
      in_group = true;
      continue;
    }
    if (c == '(') continue;
    in_group = false;
    if (c != '.' && c != ')') g.all_dots = false;
    if (c == ' ' || c == '\xC2') g.blank_inside = true;
  }
  if (g.total > 0) ++g.count;
  return g;
}

// The Italian numbering plan: a landline is 0 and one to three more digits
// of area code, then 5 to 8 digits, 6 to 11 in all; a mobile number is 3
// and two digits, then 6 or 7. Written compact and without +39, a landline
// needs 8 digits, or any code of six digits would pass.
bool fits_numbering_plan(const Groups& g) {
  if (g.count == 0) return false;
  if (g.first == '3') {
    if (g.count == 1) return g.total == 9 || g.total == 10;
    if (g.size[0] != 3 || g.total < 9 || g.total > 10 || g.subscriber_zeros) return false;
    // "350.000.000" is an amount.
    if (g.all_dots) {
      bool thousands = true;
      for (std::size_t k = 1; k < g.count; ++k) thousands = thousands && g.size[k] == 3;
      if (thousands) return false;
    }
    return true;
  }
  if (g.first != '0' || g.total < 6 || g.total > 11) return false;
  if (g.count == 1) return g.international || g.total >= 8;
  if (g.size[0] < 2 || g.size[0] > 4) return false;
  const std::size_t subscriber = g.total - g.size[0];
  if (subscriber < 5 || subscriber > 8) return false;
  // A two-digit area code takes at least three digits next: "03 12 2024"
  // and "01-02-2024" are dates.
  if (g.size[0] == 2 && g.size[1] < 3) return false;
  return !g.subscriber_zeros;
}

bool printed_form_holds(std::string_view text, std::size_t start, std::size_t end) {
  const std::string_view match = text.substr(start, end - start);
  const Groups g = groups_of(match);
  if (!fits_numbering_plan(g) || follows_other_digits(text, start, g.blank_inside)) return false;
  // Digits right after a joining stop, or after a blank when the number's
  // groups are blank-separated, mean the pattern stopped inside a longer
  // row of digits ("040 614 52641").
  if (end + 1 < text.size() && is_digit(text[end + 1])) {
    const char next = text[end];
    if (next == '.' || next == '/' || next == '-' || next == ':') return false;
    if (next == ' ' && g.blank_inside) return false;
  }
  return true;
}

// Without its blanks and hyphens (other white space stays), a compact match
// must begin with +39, or with 0 or 3.
bool passes_prefix_filter(std::string_view match) {
  char first[3] = {};
  std::size_t n = 0;
  for (char c : match) {
    if (c == ' ' || c == '-') continue;
    first[n++] = c;
    if (n == 3) break;
  }
  if (n == 0) return false;
  if (first[0] == '0' || first[0] == '3') return true;
  return n == 3 && first[0] == '+' && first[1] == '3' && first[2] == '9';
}

void push_candidate(std::vector<std::size_t>& starts, std::string_view bytes, std::size_t start) {
  if (!follows_other_digits(bytes, start, false)) starts.push_back(start);
}

// Where a printed form can start: a run of ASCII digits beginning with 0 or
// 3, not glued to a letter, with the "+", "(" or "(+" written before it,
// and at least seven digits among the number's bytes that follow (the
// shortest form the plan allows). PCRE2 asked at every digit of a text of
// dates and amounts would cost more than the search is worth.
std::vector<std::size_t> printed_candidates(std::string_view bytes) {
  std::vector<std::size_t> starts;
  const std::size_t blocks = (bytes.size() + 63) / 64;
  std::uint64_t previous_digit = 0;
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::uint64_t digit = classify_block(bytes, block).digit;
    const std::uint64_t run_start = digit & ~((digit << 1) | (previous_digit >> 63));
    previous_digit = digit;
    for (std::uint64_t found = run_start; found != 0; found &= found - 1) {
      const std::size_t at = block * 64 + static_cast<std::size_t>(std::countr_zero(found));
      if (bytes[at] != '0' && bytes[at] != '3') continue;
      if (at > 0 && is_letter(bytes[at - 1])) continue;
      std::size_t digits = 0;
      std::size_t gap = 0;
      for (std::size_t i = at; i < bytes.size() && i < at + kPrintedMaxLength && digits < 7; ++i) {
        if (is_digit(bytes[i])) {
          ++digits;
          gap = 0;
        } else if (!is_form_byte(bytes[i]) || ++gap > 6) {
          break;
        }
      }
      if (digits < 7) continue;
      // "(+39", "+39" or "(011": the form may start at the bracket, the
      // plus or the digits (after "x(" or "+0039" only the later ones).
      if (at >= 2 && bytes[at - 1] == '+' && bytes[at - 2] == '(') push_candidate(starts, bytes, at - 2);
      if (at >= 1 && (bytes[at - 1] == '+' || bytes[at - 1] == '(')) push_candidate(starts, bytes, at - 1);
      push_candidate(starts, bytes, at);
    }
  }
  return starts;
}

// The printed pattern's answer at `start` for the forms most numbers take,
// read off the bytes: digits, or an area code or mobile prefix and one
// group after one blank, hyphen, slash or dot, perhaps after "+39", and
// then a byte that ends the number (end of text, or ASCII punctuation not
// followed by more of a number). The end of the match there, or none; or
// nothing when the form is another, which only the pattern can tell.
std::optional<std::optional<std::size_t>> plain_form_end(std::string_view b, std::size_t start) {
  const std::size_t n = b.size();
  const auto run_end = [&](std::size_t i) {
    while (i < n && is_digit(b[i])) ++i;
    return i;
  };
  const auto ends_number = [&](std::size_t j) {
    if (j == n) return true;
    const char c = b[j];
    if (static_cast<unsigned char>(c) >= 0x80 || is_digit(c) || is_letter(c) || c == '_') return false;
    if (c != ' ' && c != '.' && c != '-' && c != '/') return true;
    if (j + 1 == n) return true;
    const char after = b[j + 1];
    return !is_digit(after) && !is_form_byte(after);
  };
  std::size_t i = start;
  if (b[start] == '+') {
    if (start + 2 >= n || b[start + 1] != '3' || b[start + 2] != '9') return std::nullopt;
    i = start + 3;
    if (i < n && (b[i] == ' ' || b[i] == '.' || b[i] == '-')) ++i;
  } else if (!is_digit(b[start]) || (start > 0 && (static_cast<unsigned char>(b[start - 1]) >= 0x80 ||
                                                   is_digit(b[start - 1]) || is_letter(b[start - 1]) ||
                                                   b[start - 1] == '_'))) {
    return std::nullopt;
  }
  if (i + 1 >= n || !is_digit(b[i])) return std::nullopt;
  // No national number begins with 00; only a 0039 where the form begins
  // is a prefix ("0012345/2024" is no telephone).
  if (b[i] == '0' && b[i + 1] == '0') {
    if (i == start && b.substr(i, 4) == "0039") return std::nullopt;
    return std::optional<std::size_t>{};
  }
  const char first = b[i];
  const std::size_t j = run_end(i);
  const std::size_t a = j - i;
  const bool compact = (first == '3' && (a == 9 || a == 10)) || (first == '0' && b[i + 1] != '0' && a >= 6 && a <= 11);
  if (ends_number(j)) return compact ? std::optional<std::size_t>{j} : std::optional<std::size_t>{};
  const char x = b[j];
  if (!(x == ' ' || x == '-' || x == '/' || x == '.') || j + 1 >= n || !is_digit(b[j + 1])) return std::nullopt;
  const std::size_t k = run_end(j + 1);
  if (!ends_number(k)) return std::nullopt;
  const bool area = (first == '0' && b[i + 1] != '0' && a >= 2 && a <= 4) || (first == '3' && a == 3);
  if (area && k - (j + 1) >= 2 && k - (j + 1) <= 8) return std::optional<std::size_t>{k};
  return compact ? std::optional<std::size_t>{j} : std::optional<std::size_t>{};
}

// The compact matches of one find-all, and the leftmost compact match at or
// after any place, which the list gives unless the place lies inside one of
// its matches (a printed form ended there): then a search from that place.
class CompactMatches {
 public:
  CompactMatches(const RuleText& text, std::vector<regex::Span> all) : text_(text), all_(std::move(all)) {}

  std::optional<std::optional<regex::Span>> from(std::size_t place) {
    while (next_ < all_.size() && all_[next_].end <= place) ++next_;
    if (next_ == all_.size()) return std::optional<regex::Span>{};
    if (all_[next_].start >= place) return std::optional<regex::Span>{all_[next_]};
    return compact_pattern().find(text_, place);
  }

 private:
  const RuleText& text_;
  std::vector<regex::Span> all_;
  std::size_t next_ = 0;
};

}  // namespace

std::string_view telefono_printed_source() { return printed_source(); }

bool telefono_printed_form_holds(std::string_view text, std::size_t start, std::size_t end) {
  return printed_form_holds(text, start, end);
}

RuleResult detect_telefono(const RuleText& text) {
  RuleResult result;
  auto all = compact_pattern().search(text);
  if (!all) {
    result.incomplete = true;
    return result;
  }
  const std::string_view bytes = text.bytes();
  const std::vector<std::size_t> starts = printed_candidates(bytes);
  CompactMatches compact(text, std::move(*all));
  const auto add = [&](std::size_t start, std::size_t end) {
    result.entities.push_back(rule_entity(kRule, bytes, start, end, result.entities.size(), true));
  };
  // As one find-all of the printed forms and then the compact form: at each
  // place a printed form that holds goes first, so a number is taken whole
  // with its prefix; a compact match dropped by its filter stays consumed.
  std::size_t consumed = 0;
  std::size_t next_start = 0;
  while (true) {
    const auto found = compact.from(consumed);
    if (!found) {
      result.incomplete = true;
      return result;
    }
    const std::optional<regex::Span> c = *found;
    bool printed = false;
    for (; next_start < starts.size() && (!c || starts[next_start] <= c->start); ++next_start) {
      const std::size_t s = starts[next_start];
      if (s < consumed) continue;
      std::optional<std::size_t> end;
      if (const auto plain = plain_form_end(bytes, s)) {
        end = *plain;
      } else {
        const auto at = printed_pattern().match_at(bytes, s, kPrintedMaxLength);
        if (!at) {
          result.incomplete = true;
          return result;
        }
        if (*at) end = (*at)->end;
      }
      if (!end || !printed_form_holds(bytes, s, *end)) continue;
      add(s, *end);
      consumed = *end;
      printed = true;
      ++next_start;
      break;
    }
    if (printed) continue;
    if (!c) break;
    const std::size_t previous_end = consumed;
    consumed = c->end;
    const std::string_view match = bytes.substr(c->start, c->end - c->start);
    if (!passes_prefix_filter(match)) continue;
    // "0039" before a match that begins at the 39: the prefix is the
    // number's, never left readable beside it.
    std::size_t start = c->start;
    if (match.starts_with("39") && start >= 2 && bytes.substr(start - 2, 2) == "00" &&
        (start == 2 || !is_digit(bytes[start - 3])) && start - 2 >= previous_end) {
      start -= 2;
    }
    add(start, c->end);
  }
  return result;
}

RuleResult detect_telefono(std::string_view text) { return detect_telefono(RuleText(text)); }

}  // namespace zandrelo::detection
