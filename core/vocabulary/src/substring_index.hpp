// Whether a text occurs inside any of a set of texts, answered in time of
// the asked text alone: a suffix automaton over all of them, built in time
// of their total length. The suggestions ask it once per phrase, so their
// cost no longer grows with text times vocabulary.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrelo::vocabulary {

class SubstringIndex {
 public:
  SubstringIndex();
  void add(std::string_view text);
  // True when `part` is a substring of a text added (bytewise; the empty
  // text and a whole added text count).
  [[nodiscard]] bool contains(std::string_view part) const;

 private:
  struct State {
    std::int32_t length = 0;
    std::int32_t link = -1;
    std::vector<std::pair<unsigned char, std::int32_t>> next;  // few per state
  };
  [[nodiscard]] std::int32_t step(std::int32_t state, unsigned char byte) const;
  void set(std::int32_t state, unsigned char byte, std::int32_t target);
  std::int32_t clone(std::int32_t of, std::int32_t length);
  void extend(unsigned char byte);

  std::vector<State> states_;
  std::int32_t last_ = 0;
};

}  // namespace zandrelo::vocabulary
