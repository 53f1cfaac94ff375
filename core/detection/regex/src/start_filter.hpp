// Where a match of an 8-bit UTF program can start, found faster than PCRE2
// finds it.
//
// PCRE2 knows, for many patterns, the set of bytes a match can begin with
// (its start bitmap), and its JIT skips ahead to the next such byte one byte
// at a time, at several instructions a byte. The rules search prose for
// digits, which are rare there; testing sixteen bytes at a time and handing
// PCRE2 only the stretches that hold a possible start makes those searches
// much cheaper, with the same matches (see search.cpp).
//
// Only sets that prose seldom meets are worth it: a set holding ASCII
// letters, blanks or the lead byte of the accented Latin letters would stop
// the scan every few bytes, where PCRE2's own scan serves better.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zandrelo::regex {

class StartFilter {
 public:
  // From PCRE2's 32-byte start bitmap (bit b % 8 of byte b / 8 set when a
  // match can begin with byte b); nothing when the set is not worth
  // filtering by.
  static std::optional<StartFilter> from_bitmap(const std::uint8_t* bitmap);

  // The first offset at or after `pos` (up to `size`) that holds a byte of
  // the set, or `size` when there is none. Continuation bytes are never in
  // the set, so the answer is a character boundary of valid UTF-8.
  std::size_t next(const unsigned char* text, std::size_t pos, std::size_t size) const;

  // The same answers for a whole text at once, one bit per byte (bit i % 64
  // of word i / 64 set when byte i is in the set): made in one pass, then
  // read by every pattern whose set it is, so many searches of one long
  // text share one scan of it.
  using Bits = std::vector<std::uint64_t>;
  Bits mark(const unsigned char* text, std::size_t size) const;
  static std::size_t next_in(const Bits& bits, std::size_t pos, std::size_t size);

  // Filters of equal sets give equal answers and may share their bits.
  bool same_set(const StartFilter& other) const { return in_set_ == other.in_set_; }

 private:
  // Byte ranges that cover the set: its ASCII bytes exactly, and one range
  // from its lowest to its highest lead byte. A byte in a range is then
  // looked up in the set itself. Unused places repeat the first range, so
  // every test makes all four comparisons, without branches.
  static constexpr std::size_t kRanges = 4;
  using Bytes16 = unsigned char __attribute__((vector_size(16)));

  std::array<bool, 256> in_set_{};
  Bytes16 lo_[kRanges] = {};
  Bytes16 span_[kRanges] = {};  // hi - lo
};

}  // namespace zandrelo::regex
