// The cheap first looks of the rules that start from a cue: the places
// where a word begins with one of a few ASCII letters, and the runs of ASCII
// digits. Sixteen bytes are tested at once with SSE2, so a pass over prose
// costs a fraction of a byte-wise loop; only the few places found are then
// read closely.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "rule_search.hpp"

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

enum class LetterCase : bool { Exact, Any };

// Calls `visit(position)`, in ascending order, for every byte of `text` that
// is one of `letters`, is followed by one of `seconds` (any byte when it is
// empty) and is not preceded by a letter, a digit or a non-ASCII byte. With
// `LetterCase::Any` the letters are given in lower case and matched in
// either case; with `Exact` as given. `visit` answers the first position
// worth looking at next (at least position + 1), so a rule can skip what it
// has taken.
// The letters are string literals, so that the comparisons unroll.
template <std::size_t N, std::size_t M, class Visit>
void for_each_word_start(std::string_view text, const char (&letter_list)[N], const char (&second_list)[M],
                         LetterCase letter_case, Visit visit) {
  static_assert(N >= 2 && N <= 17 && M <= 17);
  const std::string_view letters(letter_list, N - 1);
  const std::string_view seconds(second_list, M - 1);
  using word_starts_detail::continues_word;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const bool any_case = letter_case == LetterCase::Any;
  // Only ASCII letters fold onto ASCII lower-case letters by setting 0x20.
  const auto folded = [&](unsigned char b) { return static_cast<char>(any_case ? (b | 0x20) : b); };
  const auto wanted_at = [&](std::size_t k) {
    if (letters.find(folded(bytes[k])) == std::string_view::npos) return false;
    return seconds.empty() || (k + 1 < n && seconds.find(folded(bytes[k + 1])) != std::string_view::npos);
  };
  std::size_t i = 0;
  std::size_t next = 0;  // no visit before this
  const auto scalar_to = [&](std::size_t end) {
    for (; i < end; ++i) {
      if (i < next || !wanted_at(i)) continue;
      if (i > 0 && continues_word(bytes[i - 1])) continue;
      next = visit(i);
    }
  };
#if defined(__SSE2__)
  if (n >= 18) {
    __m128i want[N - 1];
    __m128i want_second[M > 1 ? M - 1 : 1];
    for (std::size_t k = 0; k + 1 < N; ++k) want[k] = _mm_set1_epi8(letter_list[k]);
    for (std::size_t k = 0; k + 1 < M; ++k) want_second[k] = _mm_set1_epi8(second_list[k]);
    scalar_to(1);
    const __m128i below_zero = _mm_set1_epi8('0' - 1);
    const __m128i above_nine = _mm_set1_epi8('9' + 1);
    const __m128i below_a = _mm_set1_epi8('a' - 1);
    const __m128i above_z = _mm_set1_epi8('z' + 1);
    const __m128i case_bit = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    const __m128i fold = any_case ? _mm_set1_epi8(0x20) : _mm_setzero_si128();
    for (; i + 17 <= n; i += 16) {
      const __m128i x = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), fold);
      __m128i hit = _mm_cmpeq_epi8(x, want[0]);
      for (std::size_t k = 1; k + 1 < N; ++k) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, want[k]));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
      if (mask == 0) continue;
      if constexpr (M > 1) {
        const __m128i y = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1)), fold);
        __m128i second = _mm_cmpeq_epi8(y, want_second[0]);
        for (std::size_t k = 1; k + 1 < M; ++k) second = _mm_or_si128(second, _mm_cmpeq_epi8(y, want_second[k]));
        mask &= static_cast<unsigned>(_mm_movemask_epi8(second));
        if (mask == 0) continue;
      }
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

// Every maximal run of ASCII digits in `text`, in ascending order.
inline std::vector<DigitRun> find_digit_runs(std::string_view text) {
  std::vector<DigitRun> runs;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const auto is_digit = [](unsigned char b) { return b >= '0' && b <= '9'; };
  std::size_t i = 0;
  std::size_t open = n;  // start of the run still open at a block's end
  const auto close_at = [&](std::size_t end) {
    runs.push_back(DigitRun{open, end});
    open = n;
  };
#if defined(__SSE2__)
  const __m128i below_zero = _mm_set1_epi8('0' - 1);
  const __m128i above_nine = _mm_set1_epi8('9' + 1);
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const unsigned digits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(x, below_zero), _mm_cmplt_epi8(x, above_nine))));
    if (digits == 0 && open == n) continue;
    // Where runs start and end inside the block: a digit after a non-digit,
    // a non-digit after a digit.
    const unsigned carried = open == n ? 0u : 1u;
    unsigned starts = digits & ~((digits << 1) | carried);
    unsigned ends = ~digits & ((digits << 1) | carried) & 0xFFFFu;
    while (starts != 0 || ends != 0) {
      const unsigned first_start = starts != 0 ? static_cast<unsigned>(__builtin_ctz(starts)) : 32u;
      const unsigned first_end = ends != 0 ? static_cast<unsigned>(__builtin_ctz(ends)) : 32u;
      if (first_end < first_start) {
        close_at(i + first_end);
        ends &= ends - 1;
      } else {
        open = i + first_start;
        starts &= starts - 1;
      }
    }
  }
#endif
  for (; i < n; ++i) {
    if (is_digit(bytes[i])) {
      if (open == n) open = i;
    } else if (open != n) {
      close_at(i);
    }
  }
  if (open != n) close_at(n);
  return runs;
}

}  // namespace zandrelo::detection
