/*
 * Records, in one pass over the text, where each sign byte and each probe word occurs, in
 * ascending order per list. With SSE2, a vector loop tests sixteen positions at a time for signs
 * and for the first three bytes of each probe. A byte loop then finishes the tail. The remaining
 * words are read off the sign lists afterwards.
 */
#include "machine_text.hpp"

#include <algorithm>

#include "text_scan.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrelo::detection {
namespace {

using Word = MachineText::Word;

// The words found by their first three bytes in the pass. The others are
// read off the sign lists: those that begin with a sign, "Bearer" after a
// colon ("Authorization: Bearer ..."), and "eyJ" at the start of the run of
// base64url before a dot (a JSON web token's first part).
struct Probe {
  Word word;
  std::string_view text;  // lower case when `any_case`
  bool any_case;
};
constexpr Probe kProbes[] = {
    {Word::AwsKey, "AKIA", false},
    {Word::GoogleKey, "AIza", false},
    {Word::Imei, "imei", true},
    {Word::SerialNumber, "numero di serie ", true},
};

// Compares the remaining length rather than pos + word.size(), so pos may equal text.size() (as
// `at` can after skipping blanks) and the answer is simply false.
bool word_at(std::string_view text, std::size_t pos, std::string_view word, bool any_case) {
  if (text.size() - pos < word.size()) return false;
  const std::string_view here = text.substr(pos, word.size());
  return any_case ? scan::iequals(here, word) : here == word;
}

}  // namespace

MachineText::MachineText(std::string_view text) : text_(text) {
  const auto add_sign = [&](std::size_t pos) {
    // k is the byte's index in kSigns, which is also its list's index in signs_; only sign bytes
    // reach here, so find never gives npos.
    const auto k = kSigns.find(text[pos]);
    signs_[k].push_back(pos);
  };
  const auto probe = [&](std::size_t pos) {
    for (const Probe& p : kProbes)
      if (word_at(text, pos, p.text, p.any_case)) words_[static_cast<std::size_t>(p.word)].push_back(pos);
  };
  std::size_t i = 0;
#if defined(__SSE2__)
  const auto load = [](const char* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); };
  const __m128i case_bit = _mm_set1_epi8(0x20);
  const auto first_bytes = [](char c) { return _mm_set1_epi8(c); };
  const __m128i colon = first_bytes(':'), equals = first_bytes('='), dot = first_bytes('.'), hyphen = first_bytes('-'),
                underscore = first_bytes('_'), slash = first_bytes('/');
  const __m128i cap_a = first_bytes('A'), cap_i = first_bytes('I'), cap_k = first_bytes('K'), z_ = first_bytes('z'),
                i_ = first_bytes('i'), m_ = first_bytes('m'), e_ = first_bytes('e'), n_ = first_bytes('n'),
                u_ = first_bytes('u');
  // Each step reads bytes i to i + 17 through the loads at i + 1 and i + 2, hence the bound of 18;
  // with 40 bytes, blocks start at 0 and 16, and 32 to 39 go to the byte loop.
  for (; i + 18 <= text.size(); i += 16) {
    const __m128i x = load(text.data() + i);
    const __m128i y = load(text.data() + i + 1);
    const __m128i z = load(text.data() + i + 2);
    const __m128i sign = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, colon), _mm_cmpeq_epi8(x, equals)),
                     _mm_or_si128(_mm_cmpeq_epi8(x, dot), _mm_cmpeq_epi8(x, hyphen))),
        _mm_or_si128(_mm_cmpeq_epi8(x, underscore), _mm_cmpeq_epi8(x, slash)));
    // The probes written out, so their bytes stay in registers: "AKIA" and
    // "AIza", then "imei" and "num" in any letter case.
    const __m128i xl = _mm_or_si128(x, case_bit);
    const __m128i yl = _mm_or_si128(y, case_bit);
    const __m128i zl = _mm_or_si128(z, case_bit);
    const __m128i aws_or_google =
        _mm_and_si128(_mm_cmpeq_epi8(x, cap_a),
                      _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(y, cap_k), _mm_cmpeq_epi8(z, cap_i)),
                                   _mm_and_si128(_mm_cmpeq_epi8(y, cap_i), _mm_cmpeq_epi8(z, z_))));
    const __m128i imei = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(xl, i_), _mm_cmpeq_epi8(yl, m_)), _mm_cmpeq_epi8(zl, e_));
    const __m128i numero = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(xl, n_), _mm_cmpeq_epi8(yl, u_)), _mm_cmpeq_epi8(zl, m_));
    // Only three bytes are matched here, and or-ing 0x20 also changes non-letters, so probe checks
    // the whole word at each hit.
    const __m128i word = _mm_or_si128(aws_or_google, _mm_or_si128(imei, numero));
    // movemask sets bit k for lane k; taking the lowest bit and clearing it with signs & (signs -
    // 1) visits positions in ascending order, which keeps each list sorted for Cursor.
    auto signs = static_cast<unsigned>(_mm_movemask_epi8(sign));
    while (signs != 0) {
      add_sign(i + static_cast<std::size_t>(__builtin_ctz(signs)));
      signs &= signs - 1;
    }
    auto words = static_cast<unsigned>(_mm_movemask_epi8(word));
    while (words != 0) {
      probe(i + static_cast<std::size_t>(__builtin_ctz(words)));
      words &= words - 1;
    }
  }
#endif
  for (; i < text.size(); ++i) {
    if (kSigns.find(text[i]) != std::string_view::npos) add_sign(i);
    probe(i);
  }
  // The words that begin with a sign.
  for (const std::size_t pos : signs_[kSigns.find(':')])
    if (text.substr(pos, 3) == "://") words_[static_cast<std::size_t>(Word::Scheme)].push_back(pos);
  // The place recorded is that of "bearer" itself, after blanks and one optional quote: in
  // "Authorization: Bearer x" the colon is at 13 and the word at 15.
  for (const std::size_t pos : signs_[kSigns.find(':')]) {
    std::size_t at = pos + 1;
    while (at < text.size() && scan::is_blank(text[at])) ++at;
    if (at < text.size() && (text[at] == '"' || text[at] == '\'')) ++at;
    if (word_at(text, at, "bearer ", true)) words_[static_cast<std::size_t>(Word::Bearer)].push_back(at);
  }
  // Bounds the walk back from each dot, so a long run of base64url bytes costs at most 4096 steps
  // per dot.
  constexpr std::size_t kLongestPart = 4096;
  const auto is_base64url = [](char c) { return scan::is_alnum(c) || c == '_' || c == '-'; };
  for (const std::size_t pos : signs_[kSigns.find('.')]) {
    std::size_t start = pos;
    while (start > 0 && pos - start < kLongestPart && is_base64url(text[start - 1])) --start;
    auto& jwts = words_[static_cast<std::size_t>(Word::JsonObject)];
    // A part must be longer than 10 bytes and begin with "eyJ"; the check against the last start
    // keeps the list strictly ascending.
    if (pos - start > 10 && text.substr(start, 3) == "eyJ" && (jwts.empty() || jwts.back() < start))
      jwts.push_back(start);
  }
  for (const std::size_t pos : signs_[kSigns.find('/')])
    if (pos >= 1 && text.substr(pos - 1, 4) == "S/N ") words_[static_cast<std::size_t>(Word::SerialShort)].push_back(pos - 1);
  std::size_t run_end = 0;
  for (const std::size_t pos : signs_[kSigns.find('-')]) {
    // After a match, the hyphens before pos + 5 are not tested as a new start.
    if (pos >= run_end && text.substr(pos, 11) == "-----BEGIN ") {
      words_[static_cast<std::size_t>(Word::PemBegin)].push_back(pos);
      run_end = pos + 5;
    }
    // Tested at every hyphen, in upper case only: in "DESKTOP-AB12" the hyphen is at 7 and the
    // word is recorded at 0.
    for (const auto& [word, prefix] : {std::pair{Word::Desktop, std::string_view("DESKTOP")},
                                       std::pair{Word::Laptop, std::string_view("LAPTOP")},
                                       std::pair{Word::WindowsServer, std::string_view("WIN")}})
      if (pos >= prefix.size() && text.substr(pos - prefix.size(), prefix.size()) == prefix)
        words_[static_cast<std::size_t>(word)].push_back(pos - prefix.size());
  }
}

}  // namespace zandrelo::detection
