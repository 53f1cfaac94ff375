// Later mentions of a person by a part of the name: "Rossi" after "Mario
// Rossi", "Zanichelli" after "Avv. Zanichelli". The parts come from the
// strong matches only (never from a first name found alone), and a part
// that is also an ordinary word is not taken at the start of a sentence.
#include <unordered_set>

#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxPartTokens = 4;

}  // namespace

void take_later_mentions(Scan& s, const std::vector<PersonMatch>& persons) {
  std::unordered_set<std::string> parts;
  for (const PersonMatch& person : persons) {
    if (person.lone_first_name) continue;
    for (const TokenSpan& part : person.parts) {
      if (part.length() <= kMaxPartTokens) parts.insert(s.phrase_key(part));
    }
  }
  if (parts.empty()) return;

  std::string key;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_capitalised(i) || !s.is_free(i) || s.has(i, kFunction | kNever | kTitle | kStreet)) continue;
    if (s.has(i, kCommon) && s.sentence_start(i)) continue;
    std::optional<TokenSpan> best;
    key.clear();
    for (std::size_t j = i; j < s.size() && j - i < kMaxPartTokens; ++j) {
      if (j > i) {
        if (s.token(j).gap_before == Gap::Break || !s.is_free(j)) break;
        if (s.token(j).gap_before == Gap::Space) key.push_back(' ');
      }
      key.append(s.key(j));
      if (parts.count(key) != 0 && s.is_word(j)) best = TokenSpan{i, j + 1};
    }
    if (!best) continue;
    s.take(*best, NameLabel::PER);
    i = best->end - 1;
  }
}

}  // namespace zandrelo::ner_sidecar
