#include "personal_cues.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "byte_classes.hpp"
#include "phrase_reader.hpp"

namespace zandrelo::detection {
namespace {

// The cue that begins at a word start `i` (an ASCII letter or digit), if any.
// A switch on the first letter keeps the common case, an ordinary word, to
// one comparison or two.
bool cue_at(std::string_view text, std::size_t i, Cue& cue) {
  const auto is = [&](std::string_view word, CueKind kind) {
    if (!whole_word_at(text, i, word)) return false;
    cue = Cue{kind, i, i + word.size()};
    return true;
  };
  switch (fold(text[i])) {
    case 'n':
      if (folded_at(text, i, "nat")) {
        const std::size_t k = i + 3;
        const char vowel = k < text.size() ? fold(text[k]) : '\0';
        if ((vowel == 'o' || vowel == 'a' || vowel == 'i' || vowel == 'e') && word_ends(text, k + 1)) {
          cue = Cue{CueKind::Born, i, k + 1};
          return true;
        }
        return false;
      }
      if (i + 1 < text.size() && text[i + 1] == '.') {
        cue = Cue{CueKind::BornShort, i, i + 2};
        return true;
      }
      return is("nascita", CueKind::Birth) || is("nazionalit\xC3\xA0", CueKind::Nationality) ||
             is("nazionalita'", CueKind::Nationality) || is("nazionalita", CueKind::Nationality);
    case 'd':
      if (folded_at(text, i, "d.n.")) {
        cue = Cue{CueKind::BirthDate, i, i + 4};
        return true;
      }
      return false;
    case 'c':
      return is("classe", CueKind::Class) || is("cittadinanza", CueKind::Citizenship) ||
             is("cittadino", CueKind::Citizen) || is("cittadina", CueKind::Citizen);
    case 'a':
      return is("anni", CueKind::Years) || is("aa", CueKind::YearsShort);
    case 'e':
      return is("et\xC3\xA0", CueKind::Age) || is("eta'", CueKind::Age) || is("eta\xE2\x80\x99", CueKind::Age) ||
             is("eta", CueKind::Age);
    case 's':
      return is("sesso", CueKind::Sex);
    case 'g':
      return is("genere", CueKind::Gender);
    case 'p':
      if (folded_at(text, i, "prov.")) {
        cue = Cue{CueKind::Province, i, i + 5};
        return true;
      }
      return is("provincia", CueKind::Province);
    default:
      break;
  }
  if (is_ascii_digit_byte(text[i])) {
    // "47enne": one to three digits and the suffix, as one word.
    std::size_t k = i;
    while (k < text.size() && k - i < 4 && is_ascii_digit_byte(text[k])) ++k;
    if (k - i > 3) return false;
    if ((folded_at(text, k, "enne") || folded_at(text, k, "enni")) && word_ends(text, k + 4)) {
      cue = Cue{CueKind::AgedWord, i, k + 4};
      return true;
    }
  }
  return false;
}

void add_brackets(std::string_view text, std::vector<Cue>& cues) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin; p < end;) {
    p = static_cast<const char*>(std::memchr(p, '(', static_cast<std::size_t>(end - p)));
    if (p == nullptr) break;
    const std::size_t i = static_cast<std::size_t>(p - begin);
    if (end - p >= 4 && is_ascii_upper(p[1]) && is_ascii_upper(p[2]) && p[3] == ')')
      cues.push_back(Cue{CueKind::Bracket, i, i + 4});
    ++p;
  }
}

}  // namespace

std::vector<Cue> find_personal_cues(std::string_view text) {
  std::vector<Cue> cues;
  const std::size_t blocks = (text.size() + 63) / 64;
  std::uint64_t previous_code = 0;
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::uint64_t code = classify_block(text, block).code;
    for (std::uint64_t starts = code & ~((code << 1) | (previous_code >> 63)); starts != 0; starts &= starts - 1) {
      const std::size_t i = block * 64 + static_cast<std::size_t>(std::countr_zero(starts));
      Cue cue{};
      if (cue_at(text, i, cue)) cues.push_back(cue);
    }
    previous_code = code;
  }
  const std::size_t words = cues.size();
  add_brackets(text, cues);
  std::inplace_merge(cues.begin(), cues.begin() + static_cast<std::ptrdiff_t>(words), cues.end(),
                     [](const Cue& a, const Cue& b) { return a.start < b.start; });
  return cues;
}

}  // namespace zandrelo::detection
