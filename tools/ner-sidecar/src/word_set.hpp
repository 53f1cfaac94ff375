// word_set.hpp — a fixed set of lower-case keys asked of every token.
//
// The rules ask such sets of most words of a text, and almost every word is
// in none: a mask by length and first byte answers most of them without
// comparing a single string, by its length, first and last byte. A set is
// built by the compiler (constexpr), so the program neither builds one at
// run time nor frees one at exit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

namespace zandrelo::ner_sidecar {

// A few words asked in one place only, where a WordSet would be more than the list.
inline bool is_one_of(std::string_view key, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (key == word) return true;
  }
  return false;
}

template <std::size_t N>
class WordSet {
 public:
  template <class... Words>
    requires(sizeof...(Words) == N && (std::is_convertible_v<const Words&, std::string_view> && ...))
  constexpr WordSet(const Words&... words) {
    const std::array<std::string_view, N> list{std::string_view(words)...};
    build(list);
  }
  // The union of lists kept apart elsewhere, so one look asks them all.
  template <std::size_t... Sizes>
    requires((Sizes + ...) == N)
  constexpr WordSet(const std::string_view (&... lists)[Sizes]) {
    std::array<std::string_view, N> all{};
    std::size_t k = 0;
    const auto append = [&](std::span<const std::string_view> list) {
      for (const std::string_view word : list) all[k++] = word;
    };
    (append(lists), ...);
    build(all);
  }

  constexpr bool contains(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0 || n >= kSlots || (firsts_[n] & bit(key.front())) == 0 || (lasts_[n] & bit(key.back())) == 0) {
      return false;
    }
    for (std::size_t i = starts_[n]; i < starts_[n + 1]; ++i) {
      if (words_[i] == key) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kSlots = 24;  // longer keys are in no set
  static constexpr std::uint64_t bit(char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63u); }
  static constexpr bool fits(std::string_view word) { return !word.empty() && word.size() < kSlots; }

  // The words grouped by length: those of length n are words_[starts_[n], starts_[n + 1]).
  constexpr void build(std::span<const std::string_view> list) {
    for (const std::string_view word : list) {
      if (fits(word)) ++starts_[word.size() + 1];
    }
    for (std::size_t n = 1; n <= kSlots; ++n) starts_[n] += starts_[n - 1];
    std::array<std::uint32_t, kSlots> placed{};
    for (const std::string_view word : list) {
      if (!fits(word)) continue;
      const std::size_t n = word.size();
      words_[starts_[n] + placed[n]++] = word;
      firsts_[n] |= bit(word.front());
      lasts_[n] |= bit(word.back());
    }
  }

  std::array<std::string_view, N> words_{};
  std::array<std::uint32_t, kSlots + 1> starts_{};
  std::array<std::uint64_t, kSlots> firsts_{};
  std::array<std::uint64_t, kSlots> lasts_{};
};

template <class... Words>
  requires(std::is_convertible_v<const Words&, std::string_view> && ...)
WordSet(const Words&...) -> WordSet<sizeof...(Words)>;
template <std::size_t... Sizes>
WordSet(const std::string_view (&... lists)[Sizes]) -> WordSet<(Sizes + ...)>;

}  // namespace zandrelo::ner_sidecar
