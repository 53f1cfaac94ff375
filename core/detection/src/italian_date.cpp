#include "italian_date.hpp"

#include <array>

#include "phrase_reader.hpp"
#include "rule_search.hpp"

namespace zandrelo::detection {
namespace {

// Numeric forms with one separator used twice, the ISO form, and the day
// with the month's name or its abbreviation (longest names first, since the
// first alternative that fits is taken). ASCII digits only.
constexpr std::string_view kPattern =
    R"([0-9]{1,2}/[0-9]{1,2}/(?:[0-9]{4}|[0-9]{2})\b)"
    R"(|[0-9]{1,2}\.[0-9]{1,2}\.(?:[0-9]{4}|[0-9]{2})\b)"
    R"(|[0-9]{1,2}-[0-9]{1,2}-(?:[0-9]{4}|[0-9]{2})\b)"
    R"(|(?:1[89]|20)[0-9]{2}-[0-9]{2}-[0-9]{2}\b)"
    R"(|[0-9]{1,2}(?:°|º)?\s{1,3}(?i:gennaio|febbraio|marzo|aprile|maggio|giugno|luglio|agosto|settembre|ottobre)"
    R"(|novembre|dicembre|gen|feb|mar|apr|mag|giu|lug|ago|sett|set|ott|nov|dic)\.?\s{1,3}(?:del\s{1,3})?[0-9]{4}\b)";

// Day, blanks and month name, "del", the year: well under this.
constexpr std::size_t kMaxLength = 40;

const RulePattern& pattern() {
  static const RulePattern compiled(kPattern);
  return compiled;
}

constexpr std::array<std::string_view, 12> kMonths = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                      "lug", "ago", "set", "ott", "nov", "dic"};

// The number of ASCII digits at `pos`, read into `value`.
std::size_t read_number(std::string_view s, std::size_t pos, int& value) {
  value = 0;
  std::size_t n = 0;
  while (pos + n < s.size() && is_ascii_digit_byte(s[pos + n])) value = value * 10 + (s[pos + n++] - '0');
  return n;
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in(int month, int year) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Day, month and year of a match of the pattern; false when a number is out
// of its range.
bool read_parts(std::string_view m, int& day, int& month, int& year) {
  int first = 0;
  const std::size_t n = read_number(m, 0, first);
  if (n == 4) {  // ISO: year-month-day
    year = first;
    read_number(m, 5, month);
    read_number(m, 8, day);
  } else {
    day = first;
    std::size_t pos = n;
    if (is_ascii_digit_byte(m[pos + 1])) {
      pos += 1 + read_number(m, pos + 1, month);
      const std::size_t digits = read_number(m, pos + 1, year);
      if (digits == 2) year += year > 30 ? 1900 : 2000;
    } else {
      while (pos < m.size() && !is_ascii_letter(m[pos])) ++pos;
      month = 0;
      for (std::size_t k = 0; k < kMonths.size(); ++k)
        if (folded_at(m, pos, kMonths[k])) month = static_cast<int>(k) + 1;
      while (pos < m.size() && !is_ascii_digit_byte(m[pos])) ++pos;
      read_number(m, pos, year);
    }
  }
  return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 1850 && year <= 2099;
}

}  // namespace


std::optional<std::optional<DateMatch>> italian_date_at(std::string_view text, std::size_t pos) {
  const auto found = pattern().match_at(text, pos, kMaxLength);
  if (!found) return std::nullopt;
  if (!*found) return std::optional<DateMatch>{};
  const regex::Span s = **found;
  int day = 0;
  int month = 0;
  int year = 0;
  if (!read_parts(text.substr(s.start, s.end - s.start), day, month, year)) return std::optional<DateMatch>{};
  return std::optional<DateMatch>{DateMatch{s, day <= days_in(month, year)}};
}

}  // namespace zandrelo::detection
