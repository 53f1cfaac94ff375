// The places where a word begins with one of a few ASCII letters: the cheap
// first look of the rules that start from a cue word. Sixteen bytes are
// tested at once with SSE2, so a pass over prose costs a fraction of a
// byte-wise loop; only the few places found are then read closely.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrelo::detection {

namespace word_starts_detail {

// A byte that continues a word: an ASCII letter or digit, or any byte of a
// non-ASCII character (accented letters, mostly).
constexpr bool continues_word(unsigned char b) {
  return (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b >= 0x80;
}

}  // namespace word_starts_detail

// Calls `visit(position)`, in ascending order, for every byte of `text` that
// is one of `letters` (compared exactly: list both cases for a word that may
// be capitalised) and is not preceded by a letter, a digit or a non-ASCII
// byte. `visit` answers the first position worth looking at next (at least
// position + 1), so a rule can skip what it has taken.
template <class Visit>
void for_each_word_start(std::string_view text, std::string_view letters, Visit visit) {
  using word_starts_detail::continues_word;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const auto wanted = [&](unsigned char b) { return letters.find(static_cast<char>(b)) != std::string_view::npos; };
  std::size_t i = 0;
  std::size_t next = 0;  // no visit before this
  const auto scalar_to = [&](std::size_t end) {
    for (; i < end; ++i) {
      if (i < next || !wanted(bytes[i])) continue;
      if (i > 0 && continues_word(bytes[i - 1])) continue;
      next = visit(i);
    }
  };
#if defined(__SSE2__)
  if (letters.size() <= 16 && n >= 17) {
    __m128i want[16];
    for (std::size_t k = 0; k < letters.size(); ++k) want[k] = _mm_set1_epi8(letters[k]);
    scalar_to(1);
    const __m128i below_zero = _mm_set1_epi8('0' - 1);
    const __m128i above_nine = _mm_set1_epi8('9' + 1);
    const __m128i below_a = _mm_set1_epi8('a' - 1);
    const __m128i above_z = _mm_set1_epi8('z' + 1);
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      __m128i hit = _mm_cmpeq_epi8(x, want[0]);
      for (std::size_t k = 1; k < letters.size(); ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, want[k]));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
      if (mask == 0) continue;
      // Bytes from 0x80 up are negative in signed comparisons: caught by
      // the comparison with zero.
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i - 1));
      const __m128i folded = _mm_or_si128(p, case_bit);
      const __m128i in_word =
          _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_cmpgt_epi8(p, below_zero), _mm_cmplt_epi8(p, above_nine)),
                                    _mm_and_si128(_mm_cmpgt_epi8(folded, below_a), _mm_cmplt_epi8(folded, above_z))),
                       _mm_cmplt_epi8(p, zero));
      mask &= ~static_cast<unsigned>(_mm_movemask_epi8(in_word));
      while (mask != 0) {
        const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
        mask &= mask - 1;
        if (at < next) continue;
        next = visit(at);
      }
    }
  }
#endif
  scalar_to(n);
}

}  // namespace zandrelo::detection
