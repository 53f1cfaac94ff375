/*
 * Maps each compile and search error code to a fixed Italian message, and formats a compile error
 * as that message followed by its offset in bytes.
 */
#include <string>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

// Each enumerator returns its own literal, and string literals have static storage, so the
// returned view never dangles.
std::string_view message(Error code) {
  switch (code) {
    case Error::PatternNotUtf8: return "il pattern non è UTF-8 valido";
    case Error::TrailingBackslash: return "barra rovesciata alla fine del pattern";
    case Error::BadEscape: return "sequenza di escape non riconosciuta";
    case Error::BadHexEscape: return "escape esadecimale non valido";
    case Error::MissingBracket: return "classe di caratteri non chiusa";
    case Error::BadClassRange: return "intervallo non valido nella classe di caratteri";
    case Error::BadClassEscape: return "asserzione non ammessa in una classe di caratteri";
    case Error::UnknownProperty: return "proprietà Unicode sconosciuta";
    case Error::MissingParen: return "gruppo non chiuso";
    case Error::UnexpectedParen: return "parentesi chiusa senza gruppo aperto";
    case Error::RepeatArgument: return "ripetizione senza nulla da ripetere";
    case Error::BadRepeat: return "ripetizione non valida";
    case Error::RepeatTooLarge: return "numero di ripetizioni oltre 65535";
    case Error::BadFlag: return "flag non valido";
    case Error::BadGroupName: return "nome di gruppo non valido o ripetuto";
    // This one code covers several constructs the dialect refuses, so its message names them all
    // rather than the one that was found.
    case Error::Unsupported:
      return "costrutto non supportato (look-around, riferimento all'indietro, gruppo atomico, ottale o "
             "sintassi solo PCRE)";
    case Error::AsciiOnly: return "con il flag u disattivato sono ammessi solo caratteri ASCII";
    case Error::NestTooDeep: return "annidamento oltre il limite";
    case Error::TooLarge: return "programma compilato oltre il limite di dimensione";
    case Error::Engine: return "pattern rifiutato dal motore PCRE2";
  }
  // Reached only by a value outside the listed enumerators, such as one cast from an out-of-range
  // integer.
  return "errore sconosciuto";
}

std::string CompileError::message() const {
  // The offset is printed as a decimal byte count: MissingParen at offset 7 gives "gruppo non
  // chiuso (byte 7)".
  return std::string(regex::message(code)) + " (byte " + std::to_string(offset) + ")";
}

// Works the same way as the compile messages, with the same fallback for values outside the
// enumerators.
std::string_view message(SearchError error) {
  switch (error) {
    case SearchError::InvalidUtf8: return "il testo non è UTF-8 valido";
    case SearchError::InvalidStart: return "posizione di partenza non valida";
    case SearchError::LimitReached: return "ricerca interrotta: limite di lavoro raggiunto";
    case SearchError::Engine: return "errore del motore di ricerca";
  }
  return "errore sconosciuto";
}

}  // namespace zandrelo::regex
