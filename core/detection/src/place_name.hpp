// The name of a town or country where a cue says one begins: words with a
// capital ("Reggio di Calabria", "Sant'Angelo dei Lombardi", "L'Aquila",
// "Cassano d'Adda", "ROMA"), joined by blanks, hyphens and the lower-case
// prepositions of place names. It ends before a comma, a bracket, a
// lower-case word, and before the words that go on a birth line rather than
// in a name ("Il", "In data", "Residente", "Via", ...), in any letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::detection {

// Empty when no name starts at `pos`; nothing when the search could not be
// made.
std::optional<std::optional<regex::Span>> place_name_at(std::string_view text, std::size_t pos);


}  // namespace zandrelo::detection
