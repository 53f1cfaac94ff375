#include "letter_case.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr bool in(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }
constexpr bool even(char32_t c) { return c % 2 == 0; }

// Latin Extended-A alternates upper and lower case, with the parity
// switching at U+0139 and back at U+014A.
bool extended_a_upper(char32_t c) {
  if (c == 0x130 || c == 0x178) return true;
  if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return false;
  if (in(c, 0x139, 0x148) || in(c, 0x179, 0x17E)) return !even(c);
  return even(c);
}

bool cyrillic_upper(char32_t c) {
  if (in(c, 0x400, 0x42F) || c == 0x4C0) return true;
  if (in(c, 0x430, 0x45F) || c == 0x4CF) return false;
  if (in(c, 0x4C1, 0x4CE)) return !even(c);
  if (in(c, 0x460, 0x481) || in(c, 0x48A, 0x52F)) return even(c);
  return false;
}

}  // namespace

bool is_word_character(char32_t c) {
  if (c < 0x80) return in(c, 'A', 'Z') || in(c, 'a', 'z');
  if (c < 0x250) return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  if (c < 0x2B0) return true;  // IPA letters
  if (c < 0x300) return false;  // spacing modifiers (accents written alone)
  if (c < 0x370) return true;  // combining marks continue the word
  if (c < 0x400) return c != 0x375 && c != 0x37E && c != 0x384 && c != 0x385 && c != 0x387;
  if (c < 0x2000) return true;  // Cyrillic and the other alphabets up to Greek Extended
  if (c < 0x2C00) return false;  // punctuation, symbols, arrows, dingbats
  if (c < 0x2E00) return true;
  if (c < 0x3040) return false;  // CJK punctuation
  if (c < 0xD800) return true;  // kana, ideographs, Hangul and the like
  if (c < 0xF900) return false;  // surrogates and private use
  if (c < 0xFB50) return true;  // compatibility ideographs, ligatures
  if (in(c, 0xFE20, 0xFE2F)) return true;
  if (in(c, 0xFF21, 0xFF3A) || in(c, 0xFF41, 0xFF5A)) return true;
  if (c < 0x10000) return false;
  if (in(c, 0x1F000, 0x1FAFF) || c >= 0xE0000) return false;  // emoji, symbols, tags
  return true;
}

bool is_upper(char32_t c) {
  if (c < 0x80) return in(c, 'A', 'Z');
  if (c < 0x100) return in(c, 0xC0, 0xDE) && c != 0xD7;
  if (c < 0x180) return extended_a_upper(c);
  if (in(c, 0x218, 0x21F)) return even(c);
  if (in(c, 0x386, 0x3AB)) {
    return c == 0x386 || in(c, 0x388, 0x38A) || c == 0x38C || c == 0x38E || c == 0x38F ||
           (c >= 0x391 && c != 0x3A2);
  }
  if (in(c, 0x400, 0x52F)) return cyrillic_upper(c);
  if (c == 0x1E9E) return true;
  if (in(c, 0x1E00, 0x1E95) || in(c, 0x1EA0, 0x1EFF)) return even(c);
  return false;
}

bool has_case(char32_t c) {
  if (is_upper(c)) return true;
  if (c < 0x80) return in(c, 'a', 'z');
  if (c < 0x100) return c >= 0xDF && c != 0xF7;
  if (c < 0x180) return true;
  if (in(c, 0x218, 0x21F)) return true;
  if (in(c, 0x3AC, 0x3CE)) return true;
  if (in(c, 0x430, 0x45F) || c == 0x4CF) return true;
  if (in(c, 0x460, 0x481) || in(c, 0x48A, 0x52F)) return true;
  if (in(c, 0x1E00, 0x1E95) || in(c, 0x1EA0, 0x1EFF)) return true;
  return false;
}

char32_t to_lower(char32_t c) {
  if (!is_upper(c)) return c;
  if (c < 0x100) return c + 0x20;  // ASCII and Latin-1 lie 0x20 apart
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  if (c == 0x1E9E) return 0xDF;
  if (c == 0x386) return 0x3AC;
  if (in(c, 0x388, 0x38A)) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (in(c, 0x391, 0x3AB)) return c + 0x20;
  if (in(c, 0x400, 0x40F)) return c + 0x50;
  if (in(c, 0x410, 0x42F)) return c + 0x20;
  if (c == 0x4C0) return 0x4CF;
  return c + 1;  // the paired blocks: Extended-A, Romanian, Cyrillic, Latin Extended Additional
}

}  // namespace zandrelo::ner_sidecar
