// zandrelo/utf8/utf8.hpp — the one place that decodes, checks and trims UTF-8.
//
// Every text in the system is UTF-8 and every position is a byte offset, so
// modules never loop over bytes themselves: they ask here.
//
//   utf8::is_valid("caff\xC3\xA8")           // true
//   utf8::decode("\xC3\xA8x", 0)             // {U+00E8, 2}
//   utf8::trim("\u00A0 testo \u3000")         // "testo" (Unicode White_Space)
//   utf8::to_valid_lossy("\xE2\x82\x41")     // "\uFFFD" "A"
//
// Notes on invalid UTF-8. A well-formed sequence is exactly one of the rows
// of the Unicode table (Unicode 15, table 3-7): no overlong forms, no encoded
// surrogates (ED A0..BF), nothing above U+10FFFF (F4 90.., F5..FF), no lone
// continuation byte, no truncated sequence. `decode` at an ill-formed spot
// gives U+FFFD and the length of the maximal subpart there: the longest
// prefix of a well-formed sequence (at least one byte). So "\xE2\x82\x41"
// decodes as U+FFFD (2 bytes) then "A", and "\xFF\xFE" as two U+FFFD of one
// byte each: the Unicode "substitution of maximal subparts" practice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t code_point;  // kReplacement where the bytes are ill-formed
  std::size_t length;   // bytes consumed, at least 1 (0 only at the end of the text)
  bool valid;           // false where the bytes at `pos` are ill-formed
};

// Decodes the character that starts at byte `pos`; at or past the end gives
// {kReplacement, 0, false}.
Decoded decode(std::string_view text, std::size_t pos);

// Offset of the first ill-formed byte, or nothing when the whole text is UTF-8.
std::optional<std::size_t> first_invalid(std::string_view text);
inline bool is_valid(std::string_view text) { return !first_invalid(text); }

// The text with every maximal ill-formed subpart replaced by one U+FFFD.
std::string to_valid_lossy(std::string_view text);

// Appends the UTF-8 form of a scalar value (surrogates and values above
// U+10FFFF are appended as U+FFFD).
void append(std::string& out, char32_t code_point);

// The character that ends at byte `pos`: the well-formed sequence of at most
// four bytes just before it, else {kReplacement, 1, false} for the byte
// before `pos`. At 0 (or past the end) gives {kReplacement, 0, false}.
Decoded decode_before(std::string_view text, std::size_t pos);

// The nearest character boundary at or before / at or after `pos` (positions
// past the end count as the end).
std::size_t floor_boundary(std::string_view text, std::size_t pos);
std::size_t ceil_boundary(std::string_view text, std::size_t pos);

// True when `pos` is 0, the text's length, or the first byte of a character
// (not a continuation byte). Positions past the end are not boundaries.
bool is_boundary(std::string_view text, std::size_t pos);

// The Unicode White_Space property (25 code points, stable since Unicode 6.x).
bool is_white_space(char32_t code_point);

// The text without leading and trailing White_Space characters. The text is
// expected to be valid UTF-8; ill-formed bytes are never trimmed.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// The text between double quotes with the escapes of a debug view: \" \\ \t
// \r \n \0 and \u{x} for the other C0 and C1 controls; everything else as
// it is. The error texts of several libraries quote values this way.
std::string debug_quoted(std::string_view text);

}  // namespace zandrelo::utf8
