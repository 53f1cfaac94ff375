// word_set.hpp — a fixed set of lower-case keys asked of every token.
//
// The rules ask such sets of most words of a text, and almost every word is
// in none: a mask by length and first byte answers most of them without
// comparing a single string, by its length, first and last byte.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace zandrelo::ner_sidecar {

// A few words asked in one place only, where a WordSet would be more than the list.
inline bool is_one_of(std::string_view key, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (key == word) return true;
  }
  return false;
}

class WordSet {
 public:
  WordSet(std::initializer_list<std::string_view> words) { add(words); }
  // The union of lists kept apart elsewhere, so one look asks them all.
  WordSet(std::initializer_list<std::span<const std::string_view>> lists) {
    for (const auto list : lists) add(list);
  }

  bool contains(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0 || n >= kSlots || (firsts_[n] & bit(key.front())) == 0 || (lasts_[n] & bit(key.back())) == 0) {
      return false;
    }
    for (const std::string_view word : by_size_[n]) {
      if (word == key) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kSlots = 24;  // longer keys are in no set
  void add(std::span<const std::string_view> words) {
    for (const std::string_view word : words) {
      if (word.empty() || word.size() >= kSlots) continue;
      by_size_[word.size()].push_back(word);
      firsts_[word.size()] |= bit(word.front());
      lasts_[word.size()] |= bit(word.back());
    }
  }
  static std::uint64_t bit(char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63u); }

  std::array<std::vector<std::string_view>, kSlots> by_size_;
  std::array<std::uint64_t, kSlots> firsts_{};
  std::array<std::uint64_t, kSlots> lasts_{};
};

}  // namespace zandrelo::ner_sidecar
