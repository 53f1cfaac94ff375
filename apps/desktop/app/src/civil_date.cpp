/*
 * Turns a Unix time in seconds into an ISO 8601 UTC timestamp with no time-zone or calendar
 * library, and reads the system clock for the current one. Negative seconds clamp to the epoch;
 * whole 400-year cycles are split off first, then the rest is walked year by year and month by
 * month.
 */
#include "zandrelo/app/civil_date.hpp"

#include <chrono>
#include <cstdio>

namespace zandrelo::app {

namespace {

bool is_leap(std::uint64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

std::string civil_date_from_unix(std::int64_t seconds) {
  // Negative inputs read as 0, so 1970-01-01T00:00:00Z is the earliest possible result.
  const std::uint64_t total = seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
  std::uint64_t days = total / 86400;
  const std::uint64_t in_day = total % 86400;

  // Whole 400-year cycles first (each 146097 days, and 1970 + 400k starts
  // the same way as 1970), so the year walk stays short for any clock.
  std::uint64_t year = 1970 + days / 146097 * 400;
  days %= 146097;
  for (;;) {
    const std::uint64_t length = is_leap(year) ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++year;
  }
  // Worked case: 31536000 seconds is 365 days; 1970 has 365, so the walk moves to 1971 with 0 days
  // left, giving 1971-01-01T00:00:00Z.
  const unsigned month_lengths[] = {31, is_leap(year) ? 29u : 28u, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned month = 0;
  while (days >= month_lengths[month]) {
    days -= month_lengths[month];
    ++month;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%04llu-%02u-%02llu" "T%02llu:%02llu:%02lluZ", static_cast<unsigned long long>(year),
                month + 1, static_cast<unsigned long long>(days + 1), static_cast<unsigned long long>(in_day / 3600),
                static_cast<unsigned long long>(in_day % 3600 / 60), static_cast<unsigned long long>(in_day % 60));
  return text;
}

std::string current_civil_date() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return civil_date_from_unix(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace zandrelo::app
