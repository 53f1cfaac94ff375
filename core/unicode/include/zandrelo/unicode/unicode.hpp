// zandrelo/unicode/unicode.hpp — Unicode character properties and case
// mapping, for every module that needs more than UTF-8 decoding.
//
// What it gives
//   * The binary properties Alphabetic and Uppercase of one code point.
//   * The general category of one code point, and the number test
//     (Nd, Nl or No) that word rules combine with Alphabetic.
//   * Default_Ignorable_Code_Point, and the value of a decimal digit (Nd)
//     of any script, for the leak scanner's normalisation.
//   * The full lower-case mapping (which may give several characters:
//     U+0130 gives "i" U+0307), one code point at a time, of a code point or
//     of a whole UTF-8 text.
//
// What it never does
//   * Depend on a locale. Case mapping is always the root mapping: neither
//     the process locale (setlocale, LANG, LC_ALL) nor ICU's default locale
//     changes a result, so a Turkish user's "I" still becomes "i" and "İ"
//     still becomes "i" U+0307.
//   * Look at context. The lower-case form of a text is the concatenation of
//     the forms of its code points: a capital sigma at the end of a word
//     becomes σ, never ς, and combining marks never change a neighbour.
//   * Keep state or fail. Everything may run on any thread at any time.
//
// White_Space lives in utf8::is_white_space (trimming needs it and it needs
// no tables); this library's tests check it against ICU's property for every
// code point. Values that are not scalar values (surrogates, anything above
// U+10FFFF) have none of the properties, category Cs or Cn, and lower-case to
// themselves (utf8::append then writes them as U+FFFD).
//
// Example (namespace unicode = zandrelo::unicode)
//   unicode::is_alphabetic(U'è')                  // true
//   unicode::is_uppercase(U'Ⅻ')                   // true: Other_Uppercase
//   unicode::is_number(U'½')                      // true: category No
//   unicode::is_default_ignorable(U'\u200E')       // true: left-to-right mark
//   unicode::decimal_digit_value(U'٣')            // 3
//   unicode::to_lower_full("İSTANBUL ΟΔΟΣ")       // "i̇stanbul οδοσ"
//
// The Unicode version is the one of the system's ICU (ICU 72: Unicode 15.0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zandrelo::unicode {

// ---------------------------------------------------------------------------
// Properties

// The Alphabetic property: letters (L*), letter numbers (Nl) and the
// Other_Alphabetic marks and signs. ASCII: A-Z and a-z only.
[[nodiscard]] bool is_alphabetic(char32_t code_point);

// The Uppercase property: category Lu plus Other_Uppercase (the capital
// Roman numerals U+2160..216F, the circled capitals U+24B6..24CF, ...).
// Title-case letters such as U+01C5 are not Uppercase. ASCII: A-Z only.
[[nodiscard]] bool is_uppercase(char32_t code_point);

// The 30 general categories, by their Unicode abbreviations.
enum class GeneralCategory : std::uint8_t {
  Lu, Ll, Lt, Lm, Lo,  // letters
  Mn, Mc, Me,          // marks
  Nd, Nl, No,          // numbers
  Pc, Pd, Ps, Pe, Pi, Pf, Po,  // punctuation
  Sm, Sc, Sk, So,      // symbols
  Zs, Zl, Zp,          // separators
  Cc, Cf, Cs, Co, Cn,  // control, format, surrogate, private use, unassigned
};

[[nodiscard]] GeneralCategory general_category(char32_t code_point);

// A number of any kind: general category Nd, Nl or No ("5", "٣", "Ⅻ", "½").
[[nodiscard]] bool is_number(char32_t code_point);

// Alphabetic or a number: the letters and digits of the word rules. The
// apostrophe, the hyphen-minus, the low line, punctuation and white space
// are not alphanumeric.
[[nodiscard]] bool is_alphanumeric(char32_t code_point);

// Default_Ignorable_Code_Point: characters a renderer shows as nothing
// unless it supports them (the zero width space and joiners, the soft
// hyphen, the bidirectional marks and controls, the invisible operators
// U+2061..2064, the combining grapheme joiner, variation selectors, tags,
// Hangul fillers) and the unassigned code points reserved for such use.
[[nodiscard]] bool is_default_ignorable(char32_t code_point);

// The value 0 to 9 of a decimal digit of any script (general category Nd:
// "7", Arabic-Indic "٣", Devanagari "७", fullwidth "７", mathematical bold
// "𝟕"), or -1 for every other code point ("²", "½" and "Ⅻ" included).
[[nodiscard]] int decimal_digit_value(char32_t code_point);

// ---------------------------------------------------------------------------
// Lower-case mapping

// Appends the full lower-case mapping of one code point, taken by itself
// with the root locale, as UTF-8. A code point without a lower-case form is
// appended unchanged. ASCII letters A-Z become a-z; every other ASCII
// character stays as it is.
void append_lower_full(std::string& out, char32_t code_point);

// The text with every code point replaced by its full lower-case mapping
// (append_lower_full), in order. The text is expected to be UTF-8; each
// ill-formed part of it becomes one U+FFFD, as utf8::decode reads it.
[[nodiscard]] std::string to_lower_full(std::string_view text);

}  // namespace zandrelo::unicode
