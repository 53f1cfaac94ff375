// zandrelo/app/civil_date.hpp — the time stamps of vocabulary entries.
//
// UTC as year-month-day, "T", hours:minutes:seconds, "Z": 2026-03-09T14:05:07Z.
// The year has at least four digits, every other part two, zero-padded. A
// clock set before 1970 counts as 1970-01-01T00:00:00Z.
#pragma once

#include <cstdint>
#include <string>

namespace zandrelo::app {

// The text of `seconds` since 1970-01-01T00:00:00 UTC (negative counts as 0).
[[nodiscard]] std::string civil_date_from_unix(std::int64_t seconds);

// The text of the system clock's current time.
[[nodiscard]] std::string current_civil_date();

}  // namespace zandrelo::app
