#include "machine_text.hpp"

#include <algorithm>

#include "text_scan.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zandrelo::detection {
namespace {

using Word = MachineText::Word;

// The words found by their first three bytes in the pass: the others start
// with a sign and are read off the sign lists.
struct Probe {
  Word word;
  std::string_view text;  // lower case when `any_case`
  bool any_case;
};
constexpr Probe kProbes[] = {
    {Word::AwsKey, "AKIA", false},    {Word::GoogleKey, "AIza", false},  {Word::JsonObject, "eyJ", false},
    {Word::Bearer, "Bearer ", false}, {Word::BearerLower, "bearer ", false}, {Word::Imei, "imei", true},
    {Word::SerialNumber, "numero di serie ", true},
};

bool word_at(std::string_view text, std::size_t pos, std::string_view word, bool any_case) {
  if (text.size() - pos < word.size()) return false;
  const std::string_view here = text.substr(pos, word.size());
  return any_case ? scan::iequals(here, word) : here == word;
}

}  // namespace

MachineText::MachineText(std::string_view text) : text_(text) {
  const auto add_sign = [&](std::size_t pos) {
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
  // Three bytes of every probe at once.
  for (; i + 18 <= text.size(); i += 16) {
    const __m128i x = load(text.data() + i);
    const __m128i y = load(text.data() + i + 1);
    const __m128i z = load(text.data() + i + 2);
    const __m128i sign = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, colon), _mm_cmpeq_epi8(x, equals)),
                     _mm_or_si128(_mm_cmpeq_epi8(x, dot), _mm_cmpeq_epi8(x, hyphen))),
        _mm_or_si128(_mm_cmpeq_epi8(x, underscore), _mm_cmpeq_epi8(x, slash)));
    const __m128i xl = _mm_or_si128(x, case_bit);
    const __m128i yl = _mm_or_si128(y, case_bit);
    const __m128i zl = _mm_or_si128(z, case_bit);
    __m128i word = _mm_setzero_si128();
    for (const Probe& p : kProbes) {
      const __m128i a = p.any_case ? xl : x;
      const __m128i b = p.any_case ? yl : y;
      const __m128i c = p.any_case ? zl : z;
      word = _mm_or_si128(word, _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first_bytes(p.text[0])),
                                                            _mm_cmpeq_epi8(b, first_bytes(p.text[1]))),
                                              _mm_cmpeq_epi8(c, first_bytes(p.text[2]))));
    }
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
  for (const std::size_t pos : signs_[kSigns.find('/')])
    if (pos >= 1 && text.substr(pos - 1, 4) == "S/N ") words_[static_cast<std::size_t>(Word::SerialShort)].push_back(pos - 1);
  std::size_t run_end = 0;
  for (const std::size_t pos : signs_[kSigns.find('-')]) {
    if (pos >= run_end && text.substr(pos, 11) == "-----BEGIN ") {
      words_[static_cast<std::size_t>(Word::PemBegin)].push_back(pos);
      run_end = pos + 5;
    }
    for (const auto& [word, prefix] : {std::pair{Word::Desktop, std::string_view("DESKTOP")},
                                       std::pair{Word::Laptop, std::string_view("LAPTOP")},
                                       std::pair{Word::WindowsServer, std::string_view("WIN")}})
      if (pos >= prefix.size() && text.substr(pos - prefix.size(), prefix.size()) == prefix)
        words_[static_cast<std::size_t>(word)].push_back(pos - prefix.size());
  }
}

}  // namespace zandrelo::detection
