// Byte tests and small look-arounds shared by the rules that read machine
// data (addresses, keys, links, host names, device numbers). They look for a
// rare byte first (":", "=", ".", "@", "/") and then read a few bytes around
// it by hand, so prose costs a memchr and little else.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrelo::detection::scan {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_alnum(char c) { return is_digit(c) || is_alpha(c); }
constexpr bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
// A byte that continues a word: an ASCII letter or digit, or any byte of a
// non-ASCII character (accented letters, mostly).
constexpr bool continues_word(char c) { return is_alnum(c) || static_cast<unsigned char>(c) >= 0x80; }
constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

constexpr bool istarts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

constexpr bool iends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && iequals(text.substr(text.size() - suffix.size()), suffix);
}

// The first `needle` (three bytes or more) at or after `from`, or npos.
// Sixteen places at a time are tested for three of its bytes, those from
// `at`, and only where all three stand is the whole needle compared: much
// faster than memmem, whose generic search costs the engine more than a
// rule may.
inline std::size_t find_bytes(std::string_view text, std::size_t from, std::string_view needle,
                              std::size_t at = 0) {
  const std::size_t n = needle.size();
  if (n < 3 || at + 3 > n || from >= text.size() || text.size() - from < n) return std::string_view::npos;
  const char* base = text.data();
  const std::size_t last = text.size() - n;  // the last place the needle fits
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi8(needle[at]);
  const __m128i b = _mm_set1_epi8(needle[at + 1]);
  const __m128i c = _mm_set1_epi8(needle[at + 2]);
  // Places i .. i + 15 read up to byte i + 15 + at + 2, inside the text.
  for (; i + 15 <= last; i += 16) {
    const char* p = base + i + at;
    const auto load = [](const char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
    const __m128i hit = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(p), a), _mm_cmpeq_epi8(load(p + 1), b)),
                                      _mm_cmpeq_epi8(load(p + 2), c));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    while (mask != 0) {
      const auto k = static_cast<std::size_t>(__builtin_ctz(mask));
      if (std::memcmp(base + i + k, needle.data(), n) == 0) return i + k;
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= last; ++i)
    if (std::memcmp(base + i, needle.data(), n) == 0) return i;
  return std::string_view::npos;
}

// Whether the character that ends right before `pos` glues to a word: an
// ASCII letter, digit or "_", or a non-ASCII character other than the
// no-break space, the guillemets and the typographic punctuation of
// U+2000..U+206F (an accented letter reads as part of the word).
constexpr bool word_before(std::string_view text, std::size_t pos) {
  if (pos == 0) return false;
  const char c = text[pos - 1];
  if (is_alnum(c) || c == '_') return true;
  if (static_cast<unsigned char>(c) < 0x80) return false;
  if (pos >= 2 && text[pos - 2] == '\xC2') {
    const char t = c;
    return !(t == '\xA0' || t == '\xAB' || t == '\xBB');
  }
  if (pos >= 3 && text[pos - 3] == '\xE2' && (text[pos - 2] == '\x80' || text[pos - 2] == '\x81')) return false;
  return true;
}

// The same for the character that starts at `pos`.
constexpr bool word_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  const char c = text[pos];
  if (is_alnum(c) || c == '_') return true;
  if (static_cast<unsigned char>(c) < 0x80) return false;
  if (c == '\xC2' && pos + 1 < text.size()) {
    const char t = text[pos + 1];
    return !(t == '\xA0' || t == '\xAB' || t == '\xBB');
  }
  if (c == '\xE2' && pos + 1 < text.size() && (text[pos + 1] == '\x80' || text[pos + 1] == '\x81')) return false;
  return true;
}

// The ASCII letters of the word that ends at `end` (after skipping blanks
// back from `end`), or empty; `from` receives where it starts.
constexpr std::string_view word_ending_at(std::string_view text, std::size_t end, std::size_t* from = nullptr) {
  while (end > 0 && is_blank(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && end - start < 32 && is_alpha(text[start - 1])) --start;
  if (start == end || word_before(text, start)) return {};
  if (from != nullptr) *from = start;
  return text.substr(start, end - start);
}

}  // namespace zandrelo::detection::scan
