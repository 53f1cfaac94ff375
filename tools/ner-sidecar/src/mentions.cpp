// Later mentions of a person by a part of the name: "Rossi" after "Mario
// Rossi", "Zanichelli" after "Avv. Zanichelli". The parts come from the
// strong matches only (never from a first name found alone), and a part
// that is also an ordinary word is not taken at the start of a sentence.
#include <string_view>
#include <unordered_map>

#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxPartTokens = 4;

// Whether tokens from `at` repeat the part `part` word for word, with the
// same kind of gap between them.
bool repeats(const Scan& s, std::size_t at, TokenSpan part) {
  if (at + part.length() > s.size()) return false;
  for (std::size_t k = 0; k < part.length(); ++k) {
    const std::size_t j = at + k;
    if (s.key(j) != s.key(part.first + k)) return false;
    if (k > 0 && (s.token(j).gap_before != s.token(part.first + k).gap_before || !s.is_free(j))) return false;
  }
  return true;
}

}  // namespace

void take_later_mentions(Scan& s, const std::vector<PersonMatch>& persons) {
  // The parts by their first word's key: one lookup per capitalised token,
  // then a comparison with the few parts that start with that word.
  std::unordered_map<std::string_view, std::vector<TokenSpan>> parts;
  for (const PersonMatch& person : persons) {
    if (person.lone_first_name) continue;
    for (const TokenSpan& part : person.parts) {
      if (part.length() <= kMaxPartTokens) parts[s.key(part.first)].push_back(part);
    }
  }
  if (parts.empty()) return;

  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_capitalised(i) || !s.is_free(i) || s.has(i, kFunction | kNever | kTitle | kStreet)) continue;
    if (s.has(i, kCommon) && s.sentence_start(i)) continue;
    const auto candidates = parts.find(s.key(i));
    if (candidates == parts.end()) continue;
    std::optional<TokenSpan> best;
    for (const TokenSpan& part : candidates->second) {
      if ((!best || part.length() > best->length()) && s.is_word(i + part.length() - 1) && repeats(s, i, part)) {
        best = TokenSpan{i, i + part.length()};
      }
    }
    if (!best) continue;
    s.take(*best, NameLabel::PER);
    i = best->end - 1;
  }
}

}  // namespace zandrelo::ner_sidecar
