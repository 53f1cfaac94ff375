// The words that announce a person's birth data, age, sex, citizenship and
// province, found in one pass over the text for all the rules that read
// them. Most texts hold few of them, so the rules then look only there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zandrelo::detection {

enum class CueKind : std::uint8_t {
  Born,          // "nato", "nata", "nati", "nate" (and "nato/a")
  BornShort,     // "n." : only a birth cue when a date follows
  BirthDate,     // "d.n."
  Birth,         // "nascita" ("data di nascita", "luogo di nascita:")
  Class,         // "classe" (a year of birth)
  Years,         // "anni"
  YearsShort,    // "aa"
  Age,           // "età", "eta'", "eta"
  AgedWord,      // "47enne", "47enni": the whole word
  Sex,           // "sesso"
  Gender,        // "genere"
  Citizenship,   // "cittadinanza"
  Nationality,   // "nazionalità"
  Citizen,       // "cittadino", "cittadina"
  Province,      // "provincia", "prov."
  Bracket,       // "(" two capitals ")"
};

struct Cue {
  CueKind kind;
  std::size_t start;  // the cue's first byte
  std::size_t end;    // just after the cue word
};

// How the text is passed over: the widest vectors the processor has (AVX2
// where there is, else SSE2), SSE2 alone, or byte by byte. Only the speed
// differs; the tests compare the three.
enum class CueScan : std::uint8_t { Widest, Sse2, Portable };

// Every cue of the text, ascending by start.
std::vector<Cue> find_personal_cues(std::string_view text, CueScan scan = CueScan::Widest);

}  // namespace zandrelo::detection
