// Passwords, PINs and one-time codes that a sentence or a chat gives without
// ":" or "=": "la password è Estate2023", "password Estate2023", "pwd
// Estate2023", "il PIN è 48213", "PUK 12345678". The cue is found by a
// look at sixteen bytes at a time for its first letter; the word after it (after "è", "era", "sarà"
// or an adjective such as "nuova") is taken when it reads as a code, not as a
// word: it mixes letters with digits or signs, or is digits alone. After a
// ":" or "=" the assignment rule reads the value.
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rule_search.hpp"
#include "secret_candidates.hpp"
#include "text_scan.hpp"
#include "zandrelo/detection/labels.hpp"

namespace zandrelo::detection {
namespace {

using namespace scan;
using records::EntityCategory;

constexpr RuleIdentity kPassword{"pwf", placeholder_label(EntityCategory::Password), EntityCategory::Password};
constexpr RuleIdentity kSecret{"secf", placeholder_label(EntityCategory::Secret), EntityCategory::Secret};

constexpr std::size_t kLongestValue = 64;

enum class CredentialCue { None, Password, Pin, Code };

struct CredentialWord {
  CredentialCue cue = CredentialCue::None;
  std::size_t length = 0;
};

// The cue word that starts at `at` (a "p" or "P" at a word start), whole.
CredentialWord credential_word_at(std::string_view text, std::size_t at) {
  static constexpr std::pair<std::string_view, CredentialCue> kWords[] = {
      {"password", CredentialCue::Password}, {"passwd", CredentialCue::Password},
      {"passcode", CredentialCue::Password}, {"passphrase", CredentialCue::Password},
      {"pwd", CredentialCue::Password},      {"psw", CredentialCue::Password},
      {"pin", CredentialCue::Pin},           {"puk", CredentialCue::Code},
  };
  for (const auto& [word, cue] : kWords) {
    if (text.size() - at < word.size() || !iequals(text.substr(at, word.size()), word)) continue;
    if (word_at(text, at + word.size())) continue;
    return {cue, word.size()};
  }
  return {};
}

// The words that may stand between the cue and the value.
bool is_link_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "\xC3\xA8", "e'", "\xC3\xA9", "era", "sar\xC3\xA0", "rimane", "resta", "diventa", "nuova", "nuovo",
      "provvisoria", "provvisorio", "temporanea", "temporaneo", "iniziale", "attuale", "corretta", "corretto",
      "wifi", "wi-fi", "admin", "utente", "di", "accesso", "d'accesso", "dispositivo", "carta", "sim",
      "bancomat", "ancora", "sempre", "is", "ora", "adesso", "quindi", "sono", "del", "della", "dello", "per",
      "il", "la", "mia", "tua", "sua", "nostra", "vostra", "l'accesso", "router", "rete", "casa", "ufficio"};
  for (const std::string_view k : kWords)
    if (iequals(w, k)) return true;
  return false;
}

// The word (blank-free run) that starts at `pos`, at most kLongestValue bytes.
std::string_view token_at(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && end - pos <= kLongestValue && !is_space(text[end])) ++end;
  return text.substr(pos, end - pos);
}

bool is_all_digits(std::string_view v) {
  if (v.empty()) return false;
  for (const char c : v)
    if (!is_digit(c)) return false;
  return true;
}

// A password rather than a word: letters with digits or signs, or four
// digits and more. Letters alone, even in mixed case, may be a name or a
// word the sentence goes on with.
bool reads_as_code(std::string_view v) {
  bool digit = false;
  bool sign = false;
  for (const char c : v) {
    if (is_alpha(c)) {
      continue;
    } else if (is_digit(c)) {
      digit = true;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      return false;  // an accented word is Italian, not a password
    } else {
      sign = true;
    }
  }
  if (!digit && !sign) return false;
  if (digit && !sign && is_all_digits(v)) return v.size() >= 4;
  return v.size() >= 6;
}

struct Found {
  std::size_t start;
  std::size_t end;
};

// The value after the cue that ends at `end`, if the words there give one.
std::optional<Found> value_after_cue(std::string_view text, std::size_t end, CredentialCue cue) {
  std::size_t pos = end;
  for (int words = 0; words < 4; ++words) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    if (pos >= text.size() || pos - end > 48) return std::nullopt;
    // The assignment rule reads what follows a sign.
    if (text[pos] == ':' || text[pos] == '=') return std::nullopt;
    std::size_t start = pos;
    // An opening quote or guillemet stays out of the value.
    if (text[start] == '"' || text[start] == '\'') ++start;
    if (text.compare(start, 2, "\xC2\xAB") == 0) start += 2;
    std::string_view v = token_at(text, start);
    if (v.size() > kLongestValue) return std::nullopt;
    // Punctuation that closes the sentence, not the value.
    while (!v.empty() && std::strchr(".,;:)\"'", v.back()) != nullptr) v.remove_suffix(1);
    if (v.size() >= 2 && v.substr(v.size() - 2) == "\xC2\xBB") v.remove_suffix(2);
    if (is_link_word(v)) {
      pos = start + v.size();
      continue;
    }
    if (looks_like_placeholder(v)) return std::nullopt;
    // A PIN or PUK is four to eight digits; a password reads as a code.
    const bool taken = cue == CredentialCue::Password ? reads_as_code(v) : is_all_digits(v) && v.size() >= 4 &&
                                                                                 v.size() <= 8;
    if (!taken) return std::nullopt;
    return Found{start, start + v.size()};
  }
  return std::nullopt;
}

// Where a cue may start at or after `from`: "pas", "pwd", "psw", "pin" or
// "puk" in any letter case, sixteen places at a time where SSE2 is there.
std::size_t next_cue_start(std::string_view text, std::size_t from) {
  const auto fits = [&](std::size_t i) {
    const char b = static_cast<char>(text[i + 1] | 0x20);
    const char c = static_cast<char>(text[i + 2] | 0x20);
    return (text[i] | 0x20) == 'p' && ((b == 'a' && c == 's') || (b == 'w' && c == 'd') || (b == 's' && c == 'w') ||
                                       (b == 'i' && c == 'n') || (b == 'u' && c == 'k'));
  };
  if (text.size() < 3) return text.size();
  const std::size_t last = text.size() - 3;  // the last place three bytes fit
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i bit = _mm_set1_epi8(0x20);
  const __m128i p = _mm_set1_epi8('p');
  for (; i + 15 <= last; i += 16) {
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)), bit);
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, p)));
    while (mask != 0) {
      const auto k = static_cast<std::size_t>(__builtin_ctz(mask));
      if (fits(i + k)) return i + k;
      mask &= mask - 1;
    }
  }
#endif
  for (; i <= last; ++i)
    if (fits(i)) return i;
  return text.size();
}

}  // namespace

RuleResult detect_password_in_prose(const RuleText& text) {
  RuleResult result;
  const std::string_view bytes = text.bytes();
  std::size_t consumed = 0;
  for (std::size_t at = next_cue_start(bytes, 0); at < bytes.size(); at = next_cue_start(bytes, at + 1)) {
    if (at < consumed || word_before(bytes, at)) continue;
    const CredentialWord word = credential_word_at(bytes, at);
    if (word.cue == CredentialCue::None) continue;
    const std::optional<Found> value = value_after_cue(bytes, at + word.length, word.cue);
    if (!value) continue;
    const RuleIdentity& rule = word.cue == CredentialCue::Code ? kSecret : kPassword;
    result.entities.push_back(rule_entity(rule, bytes, value->start, value->end, result.entities.size(), false));
    result.entities.back().confidence = records::ConfidenceLevel::Medium;
    consumed = value->end;
  }
  return result;
}

RuleResult detect_password_in_prose(std::string_view text) { return detect_password_in_prose(RuleText(text)); }

}  // namespace zandrelo::detection
