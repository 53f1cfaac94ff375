#include "start_filter.hpp"

#include <bit>
#include <cstring>
#include <utility>

namespace zandrelo::regex {
namespace {

constexpr bool common_in_prose(unsigned b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == ' ' || b == '\t' || b == '\n' || b == '\r' ||
         b == 0xC3;  // à è é ì ò ù and the rest of Latin-1
}

// The index of the first byte, in text order, whose 8 bits are all set in
// `lanes` (a nonzero half of a comparison result).
std::size_t first_lane(std::uint64_t lanes) {
  if constexpr (std::endian::native == std::endian::little) return std::countr_zero(lanes) / 8;
  return std::countl_zero(lanes) / 8;
}

std::uint64_t lane_bits(std::size_t lane) {
  const std::size_t shift = std::endian::native == std::endian::little ? 8 * lane : 56 - 8 * lane;
  return std::uint64_t{0xFF} << shift;
}

}  // namespace

std::optional<StartFilter> StartFilter::from_bitmap(const std::uint8_t* bitmap) {
  if (bitmap == nullptr) return std::nullopt;
  StartFilter f;
  unsigned lowest_lead = 0x100;
  unsigned highest_lead = 0;
  for (unsigned b = 0; b < 256; ++b) {
    if (((bitmap[b / 8] >> (b % 8)) & 1) == 0) continue;
    if (common_in_prose(b)) return std::nullopt;
    // A continuation byte never starts a character; PCRE2 never sets one,
    // and leaving it out keeps every answer a character boundary.
    if (b >= 0x80 && b < 0xC0) continue;
    f.in_set_[b] = true;
    if (b >= 0xC0) {
      lowest_lead = std::min(lowest_lead, b);
      highest_lead = b;
    }
  }
  std::array<std::pair<unsigned, unsigned>, kRanges> ranges{};
  std::size_t count = 0;
  for (unsigned b = 0; b < 0x80;) {
    if (!f.in_set_[b]) {
      ++b;
      continue;
    }
    const unsigned lo = b;
    while (b < 0x80 && f.in_set_[b]) ++b;
    if (count == kRanges) return std::nullopt;
    ranges[count++] = {lo, b - 1};
  }
  if (lowest_lead <= highest_lead) {
    if (count == kRanges) return std::nullopt;
    ranges[count++] = {lowest_lead, highest_lead};
  }
  if (count == 0) return std::nullopt;
  for (std::size_t i = 0; i < kRanges; ++i) {
    const auto [lo, hi] = ranges[i < count ? i : 0];
    // Every lane of the vector holds the same byte.
    f.lo_[i] = Bytes16{} + static_cast<unsigned char>(lo);
    f.span_[i] = Bytes16{} + static_cast<unsigned char>(hi - lo);
  }
  return f;
}

std::size_t StartFilter::next(const unsigned char* text, std::size_t pos, std::size_t size) const {
  while (pos + 16 <= size) {
    Bytes16 v;
    std::memcpy(&v, text + pos, 16);
    // (v - lo) <= span in unsigned bytes: v within [lo, lo + span]. Each
    // comparison gives 0xFF in the lanes where it holds.
    const auto hit = ((v - lo_[0]) <= span_[0]) | ((v - lo_[1]) <= span_[1]) | ((v - lo_[2]) <= span_[2]) |
                     ((v - lo_[3]) <= span_[3]);
    std::uint64_t halves[2];
    static_assert(sizeof hit == sizeof halves);
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) != 0) {
      for (std::size_t h = 0; h < 2; ++h) {
        while (halves[h] != 0) {
          const std::size_t lane = first_lane(halves[h]);
          const std::size_t at = pos + 8 * h + lane;
          if (in_set_[text[at]]) return at;
          halves[h] &= ~lane_bits(lane);  // a lead byte within the range, not in the set
        }
      }
    }
    pos += 16;
  }
  while (pos < size && !in_set_[text[pos]]) ++pos;
  return pos;
}

StartFilter::Bits StartFilter::mark(const unsigned char* text, std::size_t size) const {
  Bits bits((size + 63) / 64, 0);
  std::size_t pos = 0;
  for (; pos + 16 <= size; pos += 16) {
    Bytes16 v;
    std::memcpy(&v, text + pos, 16);
    const auto hit = ((v - lo_[0]) <= span_[0]) | ((v - lo_[1]) <= span_[1]) | ((v - lo_[2]) <= span_[2]) |
                     ((v - lo_[3]) <= span_[3]);
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    for (std::size_t h = 0; h < 2; ++h) {
      while (halves[h] != 0) {
        const std::size_t lane = first_lane(halves[h]);
        const std::size_t at = pos + 8 * h + lane;
        if (in_set_[text[at]]) bits[at / 64] |= std::uint64_t{1} << (at % 64);
        halves[h] &= ~lane_bits(lane);
      }
    }
  }
  for (; pos < size; ++pos)
    if (in_set_[text[pos]]) bits[pos / 64] |= std::uint64_t{1} << (pos % 64);
  return bits;
}

std::size_t StartFilter::next_in(const Bits& bits, std::size_t pos, std::size_t size) {
  if (pos >= size) return size;
  std::size_t word = pos / 64;
  std::uint64_t w = bits[word] & (~std::uint64_t{0} << (pos % 64));
  while (w == 0) {
    if (++word == bits.size()) return size;
    w = bits[word];
  }
  return word * 64 + static_cast<std::size_t>(std::countr_zero(w));
}

}  // namespace zandrelo::regex
