// The normal form and its byte offsets back into the source.
#include "zandrelo/vocabulary/normalization.hpp"

#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::vocabulary {
namespace {

// The single ASCII character a folding row gives, or 0 when no row applies.
char fold(char32_t c) {
  switch (c) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC4: case 0xE0: case 0xE1: case 0xE2: case 0xE4:
      return 'a';
    case 0xC7: case 0xE7:
      return 'c';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xE8: case 0xE9: case 0xEA: case 0xEB:
      return 'e';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: case 0xEC: case 0xED: case 0xEE: case 0xEF:
      return 'i';
    case 0xD1: case 0xF1:
      return 'n';
    case 0xD2: case 0xD3: case 0xD4: case 0xD6: case 0xF2: case 0xF3: case 0xF4: case 0xF6:
      return 'o';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xF9: case 0xFA: case 0xFB: case 0xFC:
      return 'u';
    case 0x2013: case 0x2014: case 0x2212:
      return '-';
    case 0x2018: case 0x2019: case 0x02BC:
      return '\'';
    default:
      return 0;
  }
}

// Writes the normal form of `text` to `out` and, when asked, the offsets.
void normalize(std::string_view text, std::string& out, std::vector<std::uint64_t>* offsets) {
  out.reserve(text.size());
  if (offsets) offsets->reserve(text.size());
  bool after_blank = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    const std::uint64_t s = pos;
    pos += d.length;
    if (const char folded = fold(d.code_point)) {
      out.push_back(folded);
      after_blank = false;
    } else if (d.valid && utf8::is_white_space(d.code_point)) {
      if (after_blank) continue;
      out.push_back(' ');
      after_blank = true;
    } else {
      unicode::append_lower_full(out, d.code_point);
      after_blank = false;
    }
    if (offsets) offsets->resize(out.size(), s);
  }
}

}  // namespace

NormalisedText normalize_with_offsets(std::string_view text) {
  NormalisedText n;
  normalize(text, n.text, &n.offsets);
  return n;
}

std::string normalize_term(std::string_view text) {
  // Every White_Space run became one blank, so at most one is left at each
  // end to trim.
  std::string out;
  normalize(text, out, nullptr);
  const auto trimmed = utf8::trim(out);
  return std::string(trimmed);
}

}  // namespace zandrelo::vocabulary
