// The pieces of an Italian postal address that the address rule and the
// growth of a street found by name recognition share: the street-type word
// that opens an address ("via", "P.zza", "località") and what closes it
// (house number, interno, scala, piano, then CAP, town and province).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::detection {

struct StreetWord {
  std::size_t length = 0;  // the word with its full stop, if abbreviated
  // "via roma 12": a street name in lower case is believed only after the
  // words that are seldom anything but a street.
  bool lower_case_names = false;
};

// The street-type word that starts at `pos` (a word start) and is followed
// by a blank (or, abbreviated, by its full stop), in any letter case.
std::optional<StreetWord> street_word_at(std::string_view text, std::size_t pos);

// What follows a street's name from `pos`, its end: the house number with
// its interno, scala and piano, then the CAP, town and province; or only
// the CAP and town, or the town and its province in brackets. Absent when
// none of them is there (or the search cannot be made).
struct AddressTail {
  std::size_t end = 0;
  bool house_number = false;
};
std::optional<AddressTail> address_tail_at(std::string_view text, std::size_t pos);

// The pattern sources of that tail, for the rules that search a street and
// its tail at once: any tail, or one that begins with a house number.
const std::string& address_tail_source();
const std::string& house_number_tail_source();

}  // namespace zandrelo::detection
