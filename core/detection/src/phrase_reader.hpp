// Reading the few words around a cue: byte-level steps over ASCII words,
// blanks and punctuation, in any letter case. Every step is bounded by the
// caller's window, so a reader never walks far from its cue.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace zandrelo::detection {

constexpr bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_ascii_digit_byte(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Letters, digits and every byte of a non-ASCII character: what may go on a
// word ("età", "Forlì").
constexpr bool is_word_byte(char c) {
  return is_ascii_letter(c) || is_ascii_digit_byte(c) || static_cast<unsigned char>(c) >= 0x80;
}

// `word` (lower case) at `pos`, in any letter case of its ASCII letters.
inline bool folded_at(std::string_view text, std::size_t pos, std::string_view word) {
  if (pos > text.size() || text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold(text[pos + i]) != word[i]) return false;
  return true;
}

// True when no word goes on at `pos`.
inline bool word_ends(std::string_view text, std::size_t pos) { return pos >= text.size() || !is_word_byte(text[pos]); }

// `word` at `pos` as a whole word (ending there; the start is the caller's).
inline bool whole_word_at(std::string_view text, std::size_t pos, std::string_view word) {
  return folded_at(text, pos, word) && word_ends(text, pos + word.size());
}

// A cursor over the bytes after a cue, never past `limit`.
class PhraseReader {
 public:
  PhraseReader(std::string_view text, std::size_t pos, std::size_t limit)
      : text_(text.substr(0, limit < text.size() ? limit : text.size())),
        pos_(pos < text_.size() ? pos : text_.size()) {}

  std::size_t pos() const { return pos_; }
  void move_to(std::size_t pos) { pos_ = pos < text_.size() ? pos : text_.size(); }
  std::string_view text() const { return text_; }
  bool at_end() const { return pos_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  // Blanks, tabs and the no-break space; with `lines`, line breaks too.
  void skip_blanks(bool lines = false) {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || (lines && (c == '\n' || c == '\r'))) {
        ++pos_;
      } else if (c == '\xC2' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\xA0') {
        pos_ += 2;
      } else {
        break;
      }
    }
  }

  // One of `chars` at the cursor: taken.
  bool take_char(std::string_view chars) {
    if (at_end() || chars.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }

  // `word` as a whole word at the cursor: taken.
  bool take_word(std::string_view word) {
    if (!whole_word_at(text_, pos_, word)) return false;
    pos_ += word.size();
    return true;
  }

  // `prefix` at the cursor, whatever follows (an elided article "l'"): taken.
  bool take_prefix(std::string_view prefix) {
    if (!folded_at(text_, pos_, prefix)) return false;
    pos_ += prefix.size();
    return true;
  }

  bool take_any_word(std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (take_word(w)) return true;
    return false;
  }

  // A field separator after a field name: blanks, then ":" "=" or a tab (or
  // nothing), then blanks (and line breaks after a mark: a form's value may
  // stand on the next line). True when one was there.
  bool take_separator() {
    const bool tab = peek() == '\t';
    skip_blanks();
    const bool mark = take_char(":=");
    skip_blanks(mark);
    return tab || mark;
  }

 private:
  std::string_view text_;
  std::size_t pos_;
};

// The ASCII word that ends just before `end` (blanks skipped back first),
// lower-cased into `out` (at most its size): its start, or `end` when there
// is none. For reading the word before a cue.
inline std::size_t word_before(std::string_view text, std::size_t end, std::string_view& word, char (&out)[24]) {
  std::size_t e = end;
  while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  std::size_t s = e;
  while (s > 0 && is_ascii_letter(text[s - 1]) && e - s < sizeof out) --s;
  if (s > 0 && is_word_byte(text[s - 1])) {
    word = {};
    return end;
  }
  for (std::size_t i = s; i < e; ++i) out[i - s] = fold(text[i]);
  word = std::string_view(out, e - s);
  return s;
}

inline bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (word == w) return true;
  return false;
}

}  // namespace zandrelo::detection
