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

// Whether the word at `pos` may be a street-type word, by its first three
// bytes folded to lower case: most words are turned away by this alone.
inline bool may_open_a_street(std::string_view text, std::size_t pos) {
  if (text.size() - pos < 3) return false;
  const auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; };
  const char a = lower(text[pos]);
  const char b = lower(text[pos + 1]);
  const char c = lower(text[pos + 2]);
  switch (a) {
    case 'v': return b == 'i' || b == '.';
    case 'p': return (b == 'i' && c == 'a') || b == '.';
    case 'c': return (b == 'o' && (c == 'r' || c == 'n')) || (b == 'a' && c == 'l') || (b == 'i' && c == 'r') ||
                     b == '.';
    case 'l': return (b == 'a' && c == 'r') || (b == 'o' && c == 'c') || (b == 'u' && c == 'n') || b == '.';
    case 's': return (b == 't' && c == 'r') || (b == 'a' && c == 'l');
    case 'b': return b == 'o' && c == 'r';
    case 't': return b == 'r' && c == 'a';
    case 'f': return b == 'r' && c == 'a';
    case 'r': return b == 'i' && c == 'o';
    default: return false;
  }
}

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
