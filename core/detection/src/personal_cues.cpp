#include "personal_cues.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "phrase_reader.hpp"

namespace zandrelo::detection {
namespace {

// The cue that begins at a word start `i` (an ASCII letter or digit), if
// any: a switch on the first letter, then the whole word.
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
        // "n. il", "n. a": any other "n." is a number's ("pratica n. 12").
        std::size_t k = i + 2;
        while (k < text.size() && k - i < 4 && text[k] == ' ') ++k;
        if (!whole_word_at(text, k, "il") && !whole_word_at(text, k, "a") && !whole_word_at(text, k, "ad"))
          return false;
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

// Where a cue may be: the first bytes of its word at a word start (the
// byte before is no ASCII letter or digit), case-folded by or-ing 0x20,
// which leaves digits and the punctuation here alone; "enne" after a digit;
// an opening bracket. Prose holds few of these, so most of the text is
// passed over sixteen bytes at a time; the word itself is checked where one
// is found.
struct Needle {
  std::string_view bytes;
  enum : std::uint8_t { WordStart, AfterDigit, Anywhere } where;
};

constexpr Needle kNeedles[] = {
    {"na", Needle::WordStart},    // nato nata nati nate nascita nazionalità
    {"n.", Needle::WordStart},    // n.
    {"d.", Needle::WordStart},    // d.n.
    {"cla", Needle::WordStart},   // classe
    {"cit", Needle::WordStart},   // cittadinanza cittadino
    {"ann", Needle::WordStart},   // anni
    {"aa", Needle::WordStart},    // aa
    {"et", Needle::WordStart},    // età eta' eta
    {"ses", Needle::WordStart},   // sesso
    {"gen", Needle::WordStart},   // genere
    {"pro", Needle::WordStart},   // provincia prov.
    {"enn", Needle::AfterDigit},  // 47enne 47enni
    {"(", Needle::Anywhere},      // (RM)
};

constexpr std::size_t kReach = 3;  // the longest needle

constexpr bool folds_to_letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool is_digit_value(unsigned char c) { return c >= '0' && c <= '9'; }

// Bit k set when a needle fits at p + k, for k in 0..15; p[-1] .. p[18]
// readable.
std::uint32_t candidates_portable(const char* p) {
  std::uint32_t mask = 0;
  for (int k = 0; k < 16; ++k) {
    const auto before = static_cast<unsigned char>(p[k - 1]);
    const bool word_start = !folds_to_letter(before) && !is_digit_value(before);
    for (const Needle& n : kNeedles) {
      if (n.where == Needle::WordStart && !word_start) continue;
      if (n.where == Needle::AfterDigit && !is_digit_value(before)) continue;
      bool fits = true;
      for (std::size_t d = 0; d < n.bytes.size() && fits; ++d)
        fits = static_cast<char>(p[k + static_cast<int>(d)] | 0x20) == n.bytes[d];
      if (fits) {
        mask |= 1u << k;
        break;
      }
    }
  }
  return mask;
}

#if defined(__SSE2__)
// The needles above, written out: each byte compared once at each offset.
[[gnu::always_inline]] inline std::uint32_t candidates_sse2(const char* p) {
  const __m128i bit = _mm_set1_epi8(0x20);
  const auto load = [&](int d) { return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + d)), bit); };
  const __m128i v0 = load(0);
  const __m128i v1 = load(1);
  const __m128i v2 = load(2);
  const auto eq = [](__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  const auto both = [](__m128i a, __m128i b) { return _mm_and_si128(a, b); };
  const auto either = [](__m128i a, __m128i b) { return _mm_or_si128(a, b); };

  const __m128i raw_before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
  const __m128i folded_before = _mm_or_si128(raw_before, bit);
  const __m128i digit_before = both(_mm_cmpgt_epi8(raw_before, _mm_set1_epi8('0' - 1)),
                                    _mm_cmplt_epi8(raw_before, _mm_set1_epi8('9' + 1)));
  const __m128i letter_before = both(_mm_cmpgt_epi8(folded_before, _mm_set1_epi8('a' - 1)),
                                     _mm_cmplt_epi8(folded_before, _mm_set1_epi8('z' + 1)));

  const __m128i a1 = eq(v1, 'a');
  const __m128i n1 = eq(v1, 'n');
  const __m128i e1 = eq(v1, 'e');
  const __m128i dot1 = eq(v1, '.');
  const __m128i n2 = eq(v2, 'n');
  // na n. d. (the rest of "nat", "nas", "naz", "d.n" is left to the word's check)
  const __m128i n_d_words = either(both(eq(v0, 'n'), either(a1, dot1)), both(eq(v0, 'd'), dot1));
  // cla cit
  const __m128i c_words = both(eq(v0, 'c'), either(both(eq(v1, 'l'), eq(v2, 'a')), both(eq(v1, 'i'), eq(v2, 't'))));
  // ann aa
  const __m128i a_words = both(eq(v0, 'a'), either(a1, both(n1, n2)));
  const __m128i e0 = eq(v0, 'e');
  // et ses gen pro
  const __m128i other_words = either(either(both(e0, eq(v1, 't')), both(eq(v0, 's'), both(e1, eq(v2, 's')))),
                                     either(both(eq(v0, 'g'), both(e1, n2)),
                                            both(eq(v0, 'p'), both(eq(v1, 'r'), eq(v2, 'o')))));
  const __m128i at_word_start = either(either(n_d_words, c_words), either(a_words, other_words));
  const __m128i after_digit = both(e0, both(n1, n2));
  const __m128i anywhere = eq(v0, '(');

  const __m128i found = either(either(_mm_andnot_si128(either(digit_before, letter_before), at_word_start),
                                      both(digit_before, after_digit)),
                               anywhere);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}
#endif

#if defined(__x86_64__) || defined(__i386__)
#define ZANDRELO_CUES_AVX2 1
// The same, 32 bytes at a time, where the processor has AVX2 (asked once,
// at run time: the build itself assumes no more than SSE2).
__attribute__((target("avx2"))) std::uint32_t candidates_avx2(const char* p) {
#define ZC_LOAD(d) _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + (d))), bit)
#define ZC_EQ(v, c) _mm256_cmpeq_epi8(v, _mm256_set1_epi8(c))
#define ZC_AND(a, b) _mm256_and_si256(a, b)
#define ZC_OR(a, b) _mm256_or_si256(a, b)
  const __m256i bit = _mm256_set1_epi8(0x20);
  const __m256i v0 = ZC_LOAD(0);
  const __m256i v1 = ZC_LOAD(1);
  const __m256i v2 = ZC_LOAD(2);
  const __m256i raw_before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p - 1));
  const __m256i folded_before = _mm256_or_si256(raw_before, bit);
  const __m256i digit_before = ZC_AND(_mm256_cmpgt_epi8(raw_before, _mm256_set1_epi8('0' - 1)),
                                      _mm256_cmpgt_epi8(_mm256_set1_epi8('9' + 1), raw_before));
  const __m256i letter_before = ZC_AND(_mm256_cmpgt_epi8(folded_before, _mm256_set1_epi8('a' - 1)),
                                       _mm256_cmpgt_epi8(_mm256_set1_epi8('z' + 1), folded_before));
  const __m256i a1 = ZC_EQ(v1, 'a');
  const __m256i n1 = ZC_EQ(v1, 'n');
  const __m256i e1 = ZC_EQ(v1, 'e');
  const __m256i dot1 = ZC_EQ(v1, '.');
  const __m256i n2 = ZC_EQ(v2, 'n');
  const __m256i n_d_words = ZC_OR(ZC_AND(ZC_EQ(v0, 'n'), ZC_OR(a1, dot1)), ZC_AND(ZC_EQ(v0, 'd'), dot1));
  const __m256i c_words =
      ZC_AND(ZC_EQ(v0, 'c'), ZC_OR(ZC_AND(ZC_EQ(v1, 'l'), ZC_EQ(v2, 'a')), ZC_AND(ZC_EQ(v1, 'i'), ZC_EQ(v2, 't'))));
  const __m256i a_words = ZC_AND(ZC_EQ(v0, 'a'), ZC_OR(a1, ZC_AND(n1, n2)));
  const __m256i e0 = ZC_EQ(v0, 'e');
  const __m256i other_words = ZC_OR(
      ZC_OR(ZC_AND(e0, ZC_EQ(v1, 't')), ZC_AND(ZC_EQ(v0, 's'), ZC_AND(e1, ZC_EQ(v2, 's')))),
      ZC_OR(ZC_AND(ZC_EQ(v0, 'g'), ZC_AND(e1, n2)), ZC_AND(ZC_EQ(v0, 'p'), ZC_AND(ZC_EQ(v1, 'r'), ZC_EQ(v2, 'o')))));
  const __m256i at_word_start = ZC_OR(ZC_OR(n_d_words, c_words), ZC_OR(a_words, other_words));
  const __m256i after_digit = ZC_AND(e0, ZC_AND(n1, n2));
  const __m256i found = ZC_OR(ZC_OR(_mm256_andnot_si256(ZC_OR(digit_before, letter_before), at_word_start),
                                    ZC_AND(digit_before, after_digit)),
                              ZC_EQ(v0, '('));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(found));
#undef ZC_LOAD
#undef ZC_EQ
#undef ZC_AND
#undef ZC_OR
}

bool has_avx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

[[gnu::always_inline]] inline std::uint32_t candidates(const char* p, CueScan scan) {
#if defined(__SSE2__)
  if (scan != CueScan::Portable) return candidates_sse2(p);
#endif
  static_cast<void>(scan);
  return candidates_portable(p);
}

void bracket_at(std::string_view text, std::size_t i, std::vector<Cue>& cues) {
  if (text.size() - i >= 4 && is_ascii_upper(text[i + 1]) && is_ascii_upper(text[i + 2]) && text[i + 3] == ')')
    cues.push_back(Cue{CueKind::Bracket, i, i + 4});
}

constexpr bool is_code(char c) { return is_ascii_letter(c) || is_ascii_digit_byte(c); }

}  // namespace

std::vector<Cue> find_personal_cues(std::string_view text, CueScan scan) {
  std::vector<Cue> cues;
  // The word last asked about: several needles can fall in one word.
  std::size_t asked = static_cast<std::size_t>(-1);
  const auto visit = [&](std::size_t q) {
    if (text[q] == '(') {
      bracket_at(text, q, cues);
      return;
    }
    // The needle may lie inside its word ("cittadino", "47enne"): the cue
    // starts where the word does, at most a few bytes before.
    std::size_t start = q;
    while (start > 0 && q - start < 8 && is_code(text[start - 1])) --start;
    if (start == asked || (start > 0 && is_code(text[start - 1]))) return;
    asked = start;
    Cue cue{};
    if (cue_at(text, start, cue)) cues.push_back(cue);
  };
  const auto take = [&](std::uint32_t mask, std::size_t base) {
    for (; mask != 0; mask &= mask - 1) visit(base + static_cast<std::size_t>(std::countr_zero(mask)));
  };
  // The first and last bytes go through a copy with a blank before and
  // zero bytes after (blanks once folded, which fit no needle); the rest is
  // read in place, with the byte before each step.
  const auto padded = [&](std::size_t from, std::size_t to) {
    char copy[1 + 16 + kReach] = {' '};
    for (std::size_t pos = from; pos < to; pos += 16) {
      const std::size_t count = std::min<std::size_t>(16, to - pos);
      std::memset(copy + 1, 0, sizeof copy - 1);
      if (pos > 0) copy[0] = text[pos - 1];
      std::memcpy(copy + 1, text.data() + pos, std::min(text.size() - pos, 16 + kReach));
      std::uint32_t mask = candidates(copy + 1, scan);
      if (count < 16) mask &= (1u << count) - 1;
      take(mask, pos);
    }
  };
  const std::size_t head = std::min<std::size_t>(16, text.size());
  padded(0, head);
  std::size_t pos = head;
#if defined(ZANDRELO_CUES_AVX2)
  if (scan == CueScan::Widest && has_avx2())
    for (; pos + 32 + kReach <= text.size(); pos += 32) take(candidates_avx2(text.data() + pos), pos);
#endif
  for (; pos + 16 + kReach <= text.size(); pos += 16) take(candidates(text.data() + pos, scan), pos);
  padded(pos, text.size());
  return cues;
}

}  // namespace zandrelo::detection
