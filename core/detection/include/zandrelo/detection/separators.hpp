// The characters that text taken from PDF and DOCX files carries inside an
// identifier printed in groups: wide or no-break spaces, line and page
// breaks of other kinds. Both the rules and the final check read such a
// character as the blank it stands for.
#pragma once

namespace zandrelo::detection {

// U+00A0, U+2007, U+202F (no-break, figure and narrow no-break spaces),
// U+2028, U+2029, U+0085 (line, paragraph and next-line breaks), the
// vertical tab and the form feed.
[[nodiscard]] constexpr bool is_printed_separator(char32_t c) {
  switch (c) {
    case 0x0B: case 0x0C: case 0x85: case 0xA0: case 0x2007: case 0x2028: case 0x2029: case 0x202F:
      return true;
    default:
      return false;
  }
}

}  // namespace zandrelo::detection
