// What the standard Type 1 fonts can show, and its WinAnsiEncoding bytes.
// WinAnsi has a few more glyphs in 0x80-0x9F (Œ, Š, ƒ...) that are left
// out on purpose: the filter keeps the set that every viewer agrees on.
#include <zandrelo/utf8/utf8.hpp>

#include "writers.hpp"

namespace zandrelo::export_ {

namespace {

struct Special {
  char32_t code_point;
  unsigned char byte;
};

// The 17 characters outside Latin-1 that pass, with their WinAnsi codes.
constexpr Special kSpecials[] = {
    {0x2013, 0x96}, {0x2014, 0x97}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201A, 0x82}, {0x201C, 0x93},
    {0x201D, 0x94}, {0x201E, 0x84}, {0x2020, 0x86}, {0x2021, 0x87}, {0x2022, 0x95}, {0x2026, 0x85},
    {0x2030, 0x89}, {0x2039, 0x8B}, {0x203A, 0x9B}, {0x20AC, 0x80}, {0x2122, 0x99},
};

}  // namespace

unsigned char winansi_byte(char32_t c) {
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (const Special& special : kSpecials) {
    if (special.code_point == c) return special.byte;
  }
  return 0;
}

std::string to_winansi_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const utf8::Decoded d = utf8::decode(text, pos);
    if (d.valid && winansi_byte(d.code_point) != 0) {
      out.append(text.substr(pos, d.length));
    } else {
      out += '?';
    }
    pos += d.length;
  }
  return out;
}

std::string winansi_bytes(std::string_view filtered) {
  std::string out;
  out.reserve(filtered.size());
  for (std::size_t pos = 0; pos < filtered.size();) {
    const utf8::Decoded d = utf8::decode(filtered, pos);
    const unsigned char byte = d.valid ? winansi_byte(d.code_point) : 0;
    out += byte != 0 ? static_cast<char>(byte) : '?';
    pos += d.length;
  }
  return out;
}

}  // namespace zandrelo::export_
