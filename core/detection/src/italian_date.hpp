// A date as Italians write it, read where a cue says one begins: "3/5/78",
// "03/05/1978", "03.05.1978", "3-5-1978", "3 maggio 1978", "1° Maggio
// 1978", "3 mag. 1978", "1978-05-03". Only the day, month and year ranges
// are checked here; whether it is a birth date is the cue's matter.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::detection {

struct DateMatch {
  regex::Span span;
  bool real_day = false;  // the day exists in that month and year (29 February only in leap years)
};

// The date that starts at `pos`: empty when none does (or day above 31,
// month above 12, a four-digit year outside 1850-2099), nothing when the
// search could not be made.
std::optional<std::optional<DateMatch>> italian_date_at(std::string_view text, std::size_t pos);


}  // namespace zandrelo::detection
