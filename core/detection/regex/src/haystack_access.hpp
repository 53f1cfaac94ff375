// Positions in a Haystack: character indices (what PCRE2 counts in UTF-32)
// and byte offsets (what callers count).
//
// Only a pattern too large for the 8-bit library needs the UTF-32 form, so
// it is made on first use, once, however many threads ask for it at once;
// copies of a Haystack share it.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "start_filter.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

// Every kCheckpointStride-th character's byte offset is kept, so a position
// is found with at most that many steps of decoding.
inline constexpr std::size_t kCheckpointStride = 64;

// What searches of one text share, made on first use: the UTF-32 form, and
// the possible starts of each start filter's set (see start_filter.hpp).
struct Haystack::Wide {
  std::once_flag made;
  std::vector<char32_t> code_points;
  std::vector<std::size_t> checkpoints;  // byte offset of every 64th character

  struct Starts {
    StartFilter filter;
    StartFilter::Bits bits;
  };
  std::mutex starts_lock;
  std::vector<std::unique_ptr<const Starts>> starts;  // never removed: the bits stay where they are
};

// Below this size a text is scanned by each search itself: sharing would
// cost more than it saves.
inline constexpr std::size_t kSharedStartsMinimum = 64 * 1024;

struct HaystackAccess {
  // The UTF-32 form, made on the first call.
  static const Haystack::Wide& wide(const Haystack& h);
  static const std::vector<char32_t>& code_points(const Haystack& h) { return wide(h).code_points; }
  // The character index at byte `offset`, when that is a character boundary
  // at or before the end.
  static std::optional<std::size_t> index_of(const Haystack& h, std::size_t offset);
  static std::size_t checkpoint(const Haystack& h, std::size_t k) { return wide(h).checkpoints[k]; }
  // The possible starts of `filter`'s set in the whole text, marked on the
  // first call for that set; nothing for a short text.
  static const StartFilter::Bits* starts(const Haystack& h, const StartFilter& filter);
};

// Byte offsets of increasing character indices, walking forward from the
// last answer (or from a checkpoint): a whole find-all costs one pass.
class OffsetCursor {
 public:
  explicit OffsetCursor(const Haystack& h) : h_(h) {}
  std::size_t to_byte(std::size_t index);

 private:
  const Haystack& h_;
  std::size_t index_ = 0;
  std::size_t byte_ = 0;
};

}  // namespace zandrelo::regex
