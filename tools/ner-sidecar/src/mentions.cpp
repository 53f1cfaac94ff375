// Later mentions of a person by a part of the name: "Rossi" after "Mario
// Rossi", "Zanichelli" after "Avv. Zanichelli". The parts come from the
// strong matches only (never from a first name found alone), and a part
// that is also an ordinary word is not taken at the start of a sentence.
#include <algorithm>

#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxPartTokens = 4;

}  // namespace

void MentionParts::add(const Scan& s, const std::vector<PersonMatch>& persons) {
  for (const PersonMatch& person : persons) {
    if (person.lone_first_name) continue;
    for (const TokenSpan& part : person.parts) {
      if (part.length() > kMaxPartTokens) continue;
      std::vector<Word> words;
      for (std::size_t j = part.first; j < part.end; ++j) words.push_back({std::string(s.key(j)), s.token(j).gap_before});
      insert(std::move(words));
    }
  }
}

void MentionParts::insert(std::vector<Word>&& words) {
  auto& list = by_first_key_[words.front().key];
  bool known = false;
  for (const auto& other : list) {
    known = known || (other.size() == words.size() &&
                      std::equal(other.begin() + 1, other.end(), words.begin() + 1, [](const Word& a, const Word& b) {
                        return a.key == b.key && a.gap_before == b.gap_before;
                      }));
  }
  if (!known) list.push_back(std::move(words));
}

void MentionParts::merge(MentionParts&& later) {
  // The lists of different first words never meet, so only the order within each list counts,
  // and that is kept.
  for (auto& [key, lists] : later.by_first_key_) {
    for (auto& words : lists) insert(std::move(words));
  }
  later.by_first_key_.clear();
}

void take_later_mentions(Scan& s, const MentionParts& parts) {
  if (parts.empty()) return;
  // One lookup per capitalised token, then a comparison with the few parts
  // that start with its word.
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A word no list holds that named a person names the person in lower case too, as chat writes
    // "kasun" after "Kasun: ..."; a listed one in lower case is more often the word ("rosa").
    const bool lower = s.is_word(i) && s.token(i).shape == Shape::Lower && s.entry(i) == nullptr;
    if (!(s.is_capitalised(i) || lower) || !s.is_free(i) || s.has(i, kFunction | kNever | kTitle | kStreet)) continue;
    if (s.has(i, kCommon) && s.sentence_start(i)) continue;
    const auto candidates = parts.by_first_key_.find(s.key(i));
    if (candidates == parts.by_first_key_.end()) continue;
    std::size_t best = 0;
    for (const auto& part : candidates->second) {
      if (lower && part.size() > 1) continue;
      if (part.size() <= best || i + part.size() > s.size() || !s.is_word(i + part.size() - 1)) continue;
      bool same = true;
      for (std::size_t k = 1; k < part.size() && same; ++k) {
        const std::size_t j = i + k;
        same = s.token(j).gap_before == part[k].gap_before && s.is_free(j) && s.key(j) == part[k].key;
      }
      if (same) best = part.size();
    }
    if (best == 0) continue;
    s.take(TokenSpan{i, i + best}, NameLabel::PER);
    i += best - 1;
  }
}

}  // namespace zandrelo::ner_sidecar
