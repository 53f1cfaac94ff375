// What follows a birth cue: the date and the place of birth, in the orders
// Italian documents write them.
//   nato il 03/05/1978              nato/a a Roma il 3 maggio 1978
//   nata a Reggio di Calabria (RC) il 3.5.78, nato il 3/5/78 a Roma
//   nato in Albania il 3/5/1980, nata l'8 maggio 1978
//   data di nascita: 03/05/1978     luogo di nascita: Sant'Angelo dei Lombardi
//   luogo e data di nascita: Roma, 03/05/1978   d.n. 03/05/1978
//   n. il 3/5/78 (only with the date)           classe 1978
// The cue words themselves are never part of what is read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "personal_cues.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::detection {

struct BirthPhrase {
  std::optional<regex::Span> date;
  bool date_is_real_day = false;  // a whole date whose day exists
  bool year_only = false;         // "classe 1978"
  std::optional<regex::Span> place;
  bool place_after_in = false;    // "nato in Albania": a country as often as a town
};

// The phrase after a birth cue (kinds Born, BornShort, BirthDate, Birth,
// Class); nothing when a search could not be made.
std::optional<BirthPhrase> read_birth_phrase(std::string_view text, const Cue& cue);

struct BirthReading {
  Cue cue;
  BirthPhrase phrase;
};

// The phrases after every birth cue of `cues`, read once for the date and
// the place rules; nothing when a search could not be made.
std::optional<std::vector<BirthReading>> read_birth_phrases(std::string_view text, const std::vector<Cue>& cues);

}  // namespace zandrelo::detection
