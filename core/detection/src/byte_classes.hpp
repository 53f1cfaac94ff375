// Which bytes of a text are ASCII letters or digits, ASCII digits, blanks,
// ASCII capitals, or beyond ASCII,
// 64 bytes at a time, one bit per byte (bit i for byte 64 * block + i). The
// rules that look for printed forms read these masks to find the few places
// worth asking their pattern about: many bytes are classified at once (16
// with SSE2, 8 otherwise), so a pass over prose costs a fraction of a
// byte-wise loop.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrelo::detection {

struct ByteClasses {
  std::uint64_t code = 0;   // A-Z, a-z, 0-9
  std::uint64_t digit = 0;  // 0-9
  std::uint64_t blank = 0;  // U+0020
  std::uint64_t upper = 0;  // A-Z
  std::uint64_t high = 0;   // 0x80-0xFF: any byte of a character beyond ASCII
  bool operator==(const ByteClasses&) const = default;
};

namespace byte_classes_detail {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of v (each at most 0x7F) that lies in lo..hi.
constexpr std::uint64_t in_range(std::uint64_t v, unsigned lo, unsigned hi) {
  return (v + kOnes * (0x80 - lo)) & ~(v + kOnes * (0x7F - hi)) & kHigh;
}

// The high bit of every zero byte of v, exactly (no borrow between bytes).
constexpr std::uint64_t zero_bytes(std::uint64_t v) { return ~(((v & ~kHigh) + ~kHigh) | v | ~kHigh); }

// The high bits of the eight bytes, gathered into the low eight bits: byte k
// gives bit k.
constexpr std::uint64_t gather(std::uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080ULL) >> 56; }

// Eight bytes, the first in the lowest bits whatever the machine's order.
inline std::uint64_t load(const char* p) {
  std::uint64_t x = 0;
  for (int k = 7; k >= 0; --k) x = (x << 8) | static_cast<unsigned char>(p[k]);
  return x;
}

// 64 bytes at `bytes`.
inline ByteClasses classify_portable(const char* bytes) {
  ByteClasses out;
  for (int k = 0; k < 8; ++k) {
    const std::uint64_t x = load(bytes + 8 * k);
    const std::uint64_t ascii = ~x & kHigh;
    const std::uint64_t low = x & ~kHigh;
    const std::uint64_t digit = in_range(low, '0', '9') & ascii;
    const std::uint64_t letter = in_range(low | (kOnes * 0x20), 'a', 'z') & ascii;
    out.code |= gather(digit | letter) << (8 * k);
    out.digit |= gather(digit) << (8 * k);
    out.blank |= gather(zero_bytes(x ^ (kOnes * 0x20))) << (8 * k);
    out.upper |= gather(in_range(low, 'A', 'Z') & ascii) << (8 * k);
    out.high |= gather(x & kHigh) << (8 * k);
  }
  return out;
}

#if defined(__SSE2__)
inline ByteClasses classify_sse2(const char* bytes) {
  // Signed comparisons: bytes from 0x80 up are negative and fall in no range.
  const __m128i below_zero = _mm_set1_epi8('0' - 1);
  const __m128i above_nine = _mm_set1_epi8('9' + 1);
  const __m128i below_a = _mm_set1_epi8('a' - 1);
  const __m128i above_z = _mm_set1_epi8('z' + 1);
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const __m128i below_cap_a = _mm_set1_epi8('A' - 1);
  const __m128i above_cap_z = _mm_set1_epi8('Z' + 1);
  ByteClasses out;
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, below_zero), _mm_cmplt_epi8(x, above_nine));
    const __m128i folded = _mm_or_si128(x, case_bit);
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, below_a), _mm_cmplt_epi8(folded, above_z));
    const __m128i blank = _mm_cmpeq_epi8(x, case_bit);
    const auto bits = [](__m128i m) { return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))); };
    out.code |= bits(_mm_or_si128(digit, letter)) << (16 * k);
    out.digit |= bits(digit) << (16 * k);
    out.blank |= bits(blank) << (16 * k);
    out.upper |= bits(_mm_and_si128(_mm_cmpgt_epi8(x, below_cap_a), _mm_cmplt_epi8(x, above_cap_z))) << (16 * k);
    out.high |= bits(x) << (16 * k);
  }
  return out;
}
#endif

}  // namespace byte_classes_detail

// The classes of bytes 64 * block .. 64 * block + 63 of `text`; bytes past
// its end belong to no class. `portable` chooses the code without SSE2
// (for the tests; the result is the same).
inline ByteClasses classify_block(std::string_view text, std::size_t block, bool portable = false) {
  const std::size_t base = block * 64;
  if (base >= text.size()) return {};
  char padded[64] = {};
  const char* bytes = text.data() + base;
  if (text.size() - base < 64) {
    std::memcpy(padded, bytes, text.size() - base);
    bytes = padded;
  }
#if defined(__SSE2__)
  if (!portable) return byte_classes_detail::classify_sse2(bytes);
#endif
  static_cast<void>(portable);
  return byte_classes_detail::classify_portable(bytes);
}

// One class over a block and the next, as one 128-bit mask: bit i for byte
// i of the block, bit 64 + i for byte i of the next.
__extension__ using Mask128 = unsigned __int128;

constexpr Mask128 pair(std::uint64_t current, std::uint64_t next) {
  return static_cast<Mask128>(current) | (static_cast<Mask128>(next) << 64);
}

// Bits i where bytes i .. i + n - 1 are all in the class (exact for i up to
// 128 - n).
constexpr Mask128 runs(Mask128 m, unsigned n) {
  Mask128 all = m;
  unsigned covered = 1;
  while (covered * 2 <= n) {
    all &= all >> covered;
    covered *= 2;
  }
  if (covered < n) all &= all >> (n - covered);
  return all;
}

// Bit i set where byte i + k is in the class.
constexpr std::uint64_t at(Mask128 m, unsigned k) { return static_cast<std::uint64_t>(m >> k); }

}  // namespace zandrelo::detection
