// Wrapping by character count and by measured width. The count alone let
// a line of wide letters (a heading in capitals, a row of "W") run past the
// right margin and off the page; so a line also ends where its width in the
// standard font, at its size, would pass the 170 mm between the margins.
// The widths are fixed tables, so the layout is the same on every machine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include <zandrelo/utf8/utf8.hpp>

#include "writers.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

namespace {

// Advance widths of the standard Helvetica and Helvetica-Bold, in 1/1000 of
// the font size, by WinAnsiEncoding byte (Adobe's AFM metrics, as groff's
// devps HR and HB carry them); 0 where the filter lets nothing through.
constexpr std::array<std::uint16_t, 256> kHelvetica = {
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
     278,  278,  355,  556,  556,  889,  667,  191,  333,  333,  389,  584,  278,  333,  278,  278,
     556,  556,  556,  556,  556,  556,  556,  556,  556,  556,  278,  278,  584,  584,  584,  556,
    1015,  667,  667,  722,  722,  667,  611,  778,  722,  278,  500,  667,  556,  833,  722,  778,
     667,  778,  722,  667,  611,  722,  667,  944,  667,  667,  611,  278,  278,  278,  469,  556,
     333,  556,  556,  500,  556,  556,  278,  556,  556,  222,  222,  500,  222,  833,  556,  556,
     556,  556,  333,  500,  278,  556,  500,  722,  500,  500,  500,  334,  260,  334,  584,    0,
     556,    0,  222,    0,  333, 1000,  556,  556,    0, 1000,    0,  333,    0,    0,    0,    0,
       0,  222,  222,  333,  333,  350,  556, 1000,    0, 1000,    0,  333,    0,    0,    0,    0,
     278,  333,  556,  556,  556,  556,  260,  556,  333,  737,  370,  556,  584,  333,  737,  333,
     400,  584,  333,  333,  333,  578,  537,  278,  333,  333,  365,  556,  834,  834,  834,  611,
     667,  667,  667,  667,  667,  667, 1000,  722,  667,  667,  667,  667,  278,  278,  278,  278,
     722,  722,  778,  778,  778,  778,  778,  584,  778,  722,  722,  722,  722,  667,  667,  611,
     556,  556,  556,  556,  556,  556,  889,  500,  556,  556,  556,  556,  278,  278,  278,  278,
     556,  556,  556,  556,  556,  556,  556,  584,  611,  556,  556,  556,  556,  500,  556,  500,
};
constexpr std::array<std::uint16_t, 256> kHelveticaBold = {
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
       0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
     278,  333,  474,  556,  556,  889,  722,  238,  333,  333,  389,  584,  278,  333,  278,  278,
     556,  556,  556,  556,  556,  556,  556,  556,  556,  556,  333,  333,  584,  584,  584,  611,
     975,  722,  722,  722,  722,  667,  611,  778,  722,  278,  556,  722,  611,  833,  722,  778,
     667,  778,  722,  667,  611,  722,  667,  944,  667,  667,  611,  333,  278,  333,  584,  556,
     333,  556,  611,  556,  611,  556,  333,  611,  611,  278,  278,  556,  278,  889,  611,  611,
     611,  611,  389,  556,  333,  611,  556,  778,  556,  556,  500,  389,  280,  389,  584,    0,
     556,    0,  278,    0,  500, 1000,  556,  556,    0, 1000,    0,  333,    0,    0,    0,    0,
       0,  278,  278,  500,  500,  350,  556, 1000,    0, 1000,    0,  333,    0,    0,    0,    0,
     278,  333,  556,  556,  556,  556,  280,  556,  333,  737,  370,  556,  584,  333,  737,  333,
     400,  584,  333,  333,  333,  611,  556,  278,  333,  333,  365,  556,  834,  834,  834,  611,
     722,  722,  722,  722,  722,  722, 1000,  722,  667,  667,  667,  667,  278,  278,  278,  278,
     722,  722,  778,  778,  778,  778,  778,  584,  778,  722,  722,  722,  722,  667,  667,  611,
     556,  556,  556,  556,  556,  556,  889,  556,  556,  556,  556,  556,  278,  278,  278,  278,
     611,  611,  611,  611,  611,  611,  611,  584,  611,  611,  611,  611,  611,  556,  611,  556,
};

// The width of one character as it will print: what the filter lets
// through, else "?".
std::uint32_t advance(char32_t c, bool valid, PdfFont font) {
  const auto& table = font == PdfFont::HelveticaBold ? kHelveticaBold : kHelvetica;
  const unsigned char byte = valid ? winansi_byte(c) : 0;
  return table[byte != 0 ? byte : '?'];
}

constexpr std::uint32_t kSpaceWidth = 278;  // the same in both fonts

}  // namespace

std::size_t wrap_width(float size_pt) {
  constexpr float kTextWidthMm = 170.0F;
  constexpr float kMmPerPoint = 0.3528F;
  constexpr float kAverageGlyphWidth = 0.52F;  // of the font size, for Helvetica
  const float width = std::floor(kTextWidthMm / (size_pt * kMmPerPoint * kAverageGlyphWidth));
  return std::max<std::size_t>(10, static_cast<std::size_t>(width));
}

namespace {

struct Character {
  std::size_t start;      // byte offset
  std::uint32_t advance;  // in 1/1000 of the size; 0 when not measured
};

class Wrapper {
 public:
  // `max_units`: the widest line, in 1/1000 of the font size.
  Wrapper(std::size_t width, std::uint64_t max_units)
      : width_(std::max<std::size_t>(width, 1)), max_units_(max_units) {}

  // `chars` holds each character of the word, `end` the offset just past it.
  void place(std::string_view text, const std::vector<Character>& chars, std::size_t end) {
    std::size_t first = 0;
    for (;;) {
      // The longest piece from `first` that fits a line of its own.
      std::size_t count = 0;
      std::uint64_t units = 0;
      while (first + count < chars.size() && count < width_ &&
             (count == 0 || units + chars[first + count].advance <= max_units_)) {
        units += chars[first + count].advance;
        ++count;
      }
      if (first + count == chars.size()) break;
      if (current_chars_ > 0) emit();
      const std::size_t cut = chars[first + count].start;
      lines_.emplace_back(text.substr(chars[first].start, cut - chars[first].start));
      first += count;
    }
    const std::string_view piece = text.substr(chars[first].start, end - chars[first].start);
    const std::size_t piece_chars = chars.size() - first;
    std::uint64_t piece_units = 0;
    for (std::size_t i = first; i < chars.size(); ++i) piece_units += chars[i].advance;
    if (current_chars_ == 0) {
      current_ = piece;
      current_chars_ = piece_chars;
      current_units_ = piece_units;
    } else if (current_chars_ + 1 + piece_chars > width_ ||
               current_units_ + kSpaceWidth + piece_units > max_units_) {
      emit();
      current_ = piece;
      current_chars_ = piece_chars;
      current_units_ = piece_units;
    } else {
      current_ += ' ';
      current_ += piece;
      current_chars_ += 1 + piece_chars;
      current_units_ += kSpaceWidth + piece_units;
    }
  }

  std::vector<std::string> finish() {
    if (current_chars_ > 0) emit();
    if (lines_.empty()) lines_.emplace_back();
    return std::move(lines_);
  }

 private:
  void emit() {
    lines_.push_back(std::move(current_));
    current_.clear();
    current_chars_ = 0;
    current_units_ = 0;
  }

  std::size_t width_;
  std::uint64_t max_units_;
  std::vector<std::string> lines_;
  std::string current_;
  std::size_t current_chars_ = 0;
  std::uint64_t current_units_ = 0;
};

std::vector<std::string> wrap(std::string_view text, std::size_t width, std::uint64_t max_units,
                              std::optional<PdfFont> font) {
  Wrapper wrapper(width, max_units);
  std::vector<Character> chars;
  std::size_t pos = 0;
  while (pos < text.size()) {
    utf8::Decoded d = utf8::decode(text, pos);
    if (d.valid && utf8::is_white_space(d.code_point)) {
      pos += d.length;
      continue;
    }
    // An ill-formed byte run counts as one character, as it will print as
    // one "?".
    chars.clear();
    while (pos < text.size() && !(d.valid && utf8::is_white_space(d.code_point))) {
      chars.push_back({pos, font ? advance(d.code_point, d.valid, *font) : 0});
      pos += d.length;
      if (pos < text.size()) d = utf8::decode(text, pos);
    }
    wrapper.place(text, chars, pos);
  }
  return wrapper.finish();
}

}  // namespace

std::vector<std::string> wrap_line(std::string_view text, std::size_t width) {
  return wrap(text, width, UINT64_MAX, std::nullopt);
}

std::vector<std::string> wrap_line(std::string_view text, std::size_t width, PdfFont font, float size_pt) {
  // The widest line in font units: 170 mm at this size (1 pt = 25.4 / 72 mm).
  const double unit_mm = static_cast<double>(size_pt) * 25.4 / 72.0 / 1000.0;
  const auto max_units = static_cast<std::uint64_t>(std::floor(kPrintableWidthMm / unit_mm));
  return wrap(text, width, max_units, font);
}

float text_width_mm(std::string_view text, PdfFont font, float size_pt) {
  std::uint64_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const utf8::Decoded d = utf8::decode(text, pos);
    units += advance(d.code_point, d.valid, font);
    pos += d.length;
  }
  return static_cast<float>(static_cast<double>(units) * static_cast<double>(size_pt) * 25.4 / 72.0 / 1000.0);
}

}  // namespace zandrelo::export_
