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

void MentionParts::append_word(std::string& part, std::string_view key, std::optional<Gap> gap_before) {
  if (gap_before) part.push_back(static_cast<char>(*gap_before));
  const auto length = static_cast<std::uint32_t>(key.size());
  part.append(reinterpret_cast<const char*>(&length), sizeof length);
  part.append(key);
}

void MentionParts::add(const Scan& s, const std::vector<PersonMatch>& persons) {
  for (const PersonMatch& person : persons) {
    if (person.lone_first_name) continue;
    for (const TokenSpan& part : person.parts) {
      if (part.length() > kMaxPartTokens) continue;
      std::string key;
      for (std::size_t j = part.first; j < part.end; ++j) {
        append_word(key, s.key(j), j == part.first ? std::nullopt : std::optional(s.token(j).gap_before));
      }
      first_keys_.emplace(s.key(part.first));
      parts_.insert(std::move(key));
    }
  }
}

void MentionParts::merge(MentionParts&& later) {
  first_keys_.merge(later.first_keys_);
  parts_.merge(later.parts_);
  later.first_keys_.clear();
  later.parts_.clear();
}

void take_later_mentions(Scan& s, const MentionParts& parts) {
  if (parts.empty()) return;
  // One lookup per capitalised token; then, for a part's first word, one
  // lookup per length a part can have, the longest first.
  std::string key;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A word no list holds that named a person names the person in lower case too, as chat writes
    // "kasun" after "Kasun: ..."; a listed one in lower case is more often the word ("rosa").
    const bool lower = s.is_word(i) && s.token(i).shape == Shape::Lower && s.entry(i) == nullptr;
    if (!(s.is_capitalised(i) || lower) || !s.is_free(i) || s.has(i, kFunction | kNever | kTitle | kStreet)) continue;
    if (s.has(i, kCommon) && s.sentence_start(i)) continue;
    if (!parts.first_keys_.contains(s.key(i))) continue;
    // The words that can follow in a part: free, in this scan, at most kMaxPartTokens in all.
    std::size_t reach = 1;
    if (!lower) {
      while (reach < kMaxPartTokens && i + reach < s.size() && s.is_free(i + reach)) ++reach;
    }
    std::size_t best = 0;
    for (std::size_t length = reach; length >= 1 && best == 0; --length) {
      if (!s.is_word(i + length - 1)) continue;
      key.clear();
      for (std::size_t j = i; j < i + length; ++j) {
        MentionParts::append_word(key, s.key(j), j == i ? std::nullopt : std::optional(s.token(j).gap_before));
      }
      if (parts.parts_.contains(key)) best = length;
    }
    if (best == 0) continue;
    s.take(TokenSpan{i, i + best}, NameLabel::PER);
    i += best - 1;
  }
}

}  // namespace zandrelo::ner_sidecar
