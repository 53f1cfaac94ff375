// Wrapping by character count. The standard fonts are not measured: a line
// of 84 characters at 11 pt fits the 170 mm between the margins for
// ordinary text, and the count keeps the layout the same on every machine.
#include <algorithm>
#include <cmath>

#include <zandrelo/utf8/utf8.hpp>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

std::size_t wrap_width(float size_pt) {
  constexpr float kTextWidthMm = 170.0F;
  constexpr float kMmPerPoint = 0.3528F;
  constexpr float kAverageGlyphWidth = 0.52F;  // of the font size, for Helvetica
  const float width = std::floor(kTextWidthMm / (size_pt * kMmPerPoint * kAverageGlyphWidth));
  return std::max<std::size_t>(10, static_cast<std::size_t>(width));
}

namespace {

bool is_space_at(std::string_view text, std::size_t pos, std::size_t* length) {
  const utf8::Decoded d = utf8::decode(text, pos);
  *length = d.length;
  return d.valid && utf8::is_white_space(d.code_point);
}

class Wrapper {
 public:
  explicit Wrapper(std::size_t width) : width_(std::max<std::size_t>(width, 1)) {}

  // `starts` holds the byte offset of each character of the word, `end`
  // the offset just past it.
  void place(std::string_view text, const std::vector<std::size_t>& starts, std::size_t end) {
    std::size_t first = 0;
    while (starts.size() - first > width_) {
      if (current_chars_ > 0) emit();
      const std::size_t cut = starts[first + width_];
      lines_.emplace_back(text.substr(starts[first], cut - starts[first]));
      first += width_;
    }
    const std::string_view piece = text.substr(starts[first], end - starts[first]);
    const std::size_t piece_chars = starts.size() - first;
    if (current_chars_ == 0) {
      current_ = piece;
      current_chars_ = piece_chars;
    } else if (current_chars_ + 1 + piece_chars > width_) {
      emit();
      current_ = piece;
      current_chars_ = piece_chars;
    } else {
      current_ += ' ';
      current_ += piece;
      current_chars_ += 1 + piece_chars;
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
  }

  std::size_t width_;
  std::vector<std::string> lines_;
  std::string current_;
  std::size_t current_chars_ = 0;
};

}  // namespace

std::vector<std::string> wrap_line(std::string_view text, std::size_t width) {
  Wrapper wrapper(width);
  std::vector<std::size_t> starts;
  std::size_t pos = 0;
  std::size_t length = 0;
  while (pos < text.size()) {
    if (is_space_at(text, pos, &length)) {
      pos += length;
      continue;
    }
    // An ill-formed byte run counts as one character, as it will print as
    // one "?".
    starts.clear();
    while (pos < text.size() && !is_space_at(text, pos, &length)) {
      starts.push_back(pos);
      pos += length;
    }
    wrapper.place(text, starts, pos);
  }
  return wrapper.finish();
}

}  // namespace zandrelo::export_
