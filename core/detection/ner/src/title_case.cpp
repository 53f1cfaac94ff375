/*
 * Makes a copy of a text in which every all-uppercase word of at least two letters is put in title
 * case while keeping each word's byte length, so that running the sidecar on the copy yields
 * offsets valid for the original. ner_detect skips the second run when nothing changed.
 */
#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

bool is_apostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }
bool is_word_character(char32_t c) { return unicode::is_alphabetic(c) || is_apostrophe(c); }

// Appends one completed word (valid UTF-8, word characters only), converted
// or unchanged.
void title_case_word(std::string_view word, std::string& copy, bool& changed) {
  std::size_t letters = 0;
  bool all_upper = true;
  for (std::size_t i = 0; i < word.size();) {
    const auto d = utf8::decode(word, i);
    if (unicode::is_alphabetic(d.code_point)) {
      ++letters;
      all_upper = all_upper && unicode::is_uppercase(d.code_point);
    }
    i += d.length;
  }
  // Words of one letter, or with any lowercase letter, stay as they are: LA becomes La, but A and
  // Roma are copied unchanged. Apostrophes count toward neither test.
  if (letters < 2 || !all_upper) {
    copy.append(word);
    return;
  }
  const std::size_t first_length = utf8::decode(word, 0).length;
  std::string candidate(word.substr(0, first_length));
  for (std::size_t i = first_length; i < word.size();) {
    const auto d = utf8::decode(word, i);
    unicode::append_lower_full(candidate, d.code_point);
    i += d.length;
  }
  // Same length or nothing: the second call's offsets must hold for the text.
  if (candidate.size() != word.size()) {
    copy.append(word);
    return;
  }
  copy.append(candidate);
  changed = true;
}

}  // namespace

std::optional<std::string> title_case_upper_words(std::string_view text) {
  std::string copy;
  copy.reserve(text.size());
  bool changed = false;
  std::size_t word_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto d = utf8::decode(text, i);
    // A word is a run of decoded alphabetic or apostrophe code points. Any other character or
    // undecodable byte ends the word and is copied unchanged.
    if (d.valid && is_word_character(d.code_point)) {
      i += d.length;
      continue;
    }
    title_case_word(text.substr(word_start, i - word_start), copy, changed);
    copy.append(text.substr(i, d.length));
    i += d.length;
    word_start = i;
  }
  title_case_word(text.substr(word_start), copy, changed);
  if (!changed) return std::nullopt;
  return copy;
}

}  // namespace zandrelo::ner
