#include "zandrelo/leak_scanner/normalise.hpp"

#include <algorithm>

#include "zandrelo/detection/separators.hpp"
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::leak_scanner {
namespace {

enum class Fold { Keep, Drop, Replace };

struct Folded {
  Fold fold = Fold::Keep;
  char ascii = 0;  // Replace only
};

// The fixed table, then three whole classes: every other default-ignorable
// code point is dropped, every decimal digit of another script becomes its
// ASCII digit, and the fullwidth forms of ASCII become ASCII. The spaces and
// breaks that stand between an identifier's groups in extracted text become
// the blank that the rules read between groups. Nothing else is folded.
Folded fold_for_scan(char32_t c) {
  const auto to = [](char ascii) { return Folded{Fold::Replace, ascii}; };
  if (detection::is_printed_separator(c)) return to(' ');
  if (c < 0x80) return {};
  switch (c) {
    case 0x00AD: case 0x180E: case 0x200B: case 0x200C: case 0x200D: case 0x2060: case 0xFEFF:
      return {Fold::Drop};
    case 0x0391: case 0x0410: return to('A');
    case 0x0392: case 0x0412: return to('B');
    case 0x0421: return to('C');
    case 0x0395: case 0x0415: return to('E');
    case 0x0397: case 0x041D: return to('H');
    case 0x0399: return to('I');
    case 0x039A: case 0x041A: return to('K');
    case 0x039C: case 0x041C: return to('M');
    case 0x039D: return to('N');
    case 0x039F: case 0x041E: return to('O');
    case 0x03A1: case 0x0420: return to('P');
    case 0x03A4: case 0x0422: return to('T');
    case 0x03A7: case 0x0425: return to('X');
    case 0x03A5: return to('Y');
    case 0x0396: return to('Z');
    case 0x0430: return to('a');
    case 0x0441: return to('c');
    case 0x0435: return to('e');
    case 0x03BF: case 0x043E: return to('o');
    case 0x0440: return to('p');
    case 0x0445: return to('x');
    case 0x2009: case 0x3000: return to(' ');
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2212: case 0xFE58: case 0xFF0D:
      return to('-');
    default:
      break;
  }
  if (c >= 0xFF01 && c <= 0xFF5E) return to(static_cast<char>(c - 0xFEE0));
  if (unicode::is_default_ignorable(c)) return {Fold::Drop};
  if (const int digit = unicode::decimal_digit_value(c); digit >= 0) return to(static_cast<char>('0' + digit));
  return {};
}

// The vertical tab and the form feed are the only ASCII bytes folded.
bool is_kept_ascii(char byte) {
  return static_cast<unsigned char>(byte) < 0x80 && byte != '\v' && byte != '\f';
}

}  // namespace

NormalisedScanText normalise_for_scan(std::string_view text) {
  NormalisedScanText out;
  out.text.reserve(text.size());
  out.offsets.reserve(text.size() + 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const utf8::Decoded d = utf8::decode(text, pos);
    const Folded f = d.valid ? fold_for_scan(d.code_point) : Folded{};
    switch (f.fold) {
      case Fold::Keep:
        out.text.append(text.substr(pos, d.length));
        out.offsets.insert(out.offsets.end(), d.length, pos);
        break;
      case Fold::Drop:
        out.changed = true;
        break;
      case Fold::Replace:
        out.text.push_back(f.ascii);
        out.offsets.push_back(pos);
        out.changed = true;
        break;
    }
    pos += d.length;
  }
  out.offsets.push_back(text.size());
  return out;
}

bool changes_under_normalisation(std::string_view text) {
  // Skip the ASCII that stays without decoding it.
  std::size_t pos = 0;
  while (true) {
    pos = static_cast<std::size_t>(std::find_if_not(text.begin() + pos, text.end(), is_kept_ascii) - text.begin());
    if (pos >= text.size()) return false;
    const utf8::Decoded d = utf8::decode(text, pos);
    if (d.valid && fold_for_scan(d.code_point).fold != Fold::Keep) return true;
    pos += d.length;
  }
}

}  // namespace zandrelo::leak_scanner
