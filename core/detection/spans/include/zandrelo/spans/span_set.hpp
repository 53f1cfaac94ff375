// zandrelo/spans/span_set.hpp — which held spans a span overlaps, asked
// many times while spans come and go.
//
// Two spans overlap when each starts before the other ends:
//   a.start < b.end && b.start < a.end
// so spans that only touch do not, an empty span [p, p) overlaps exactly
// the spans with start < p < end, and no span ends at 0 overlaps anything.
// The answers are exactly those of that test made against every held span,
// whatever the spans are (overlapping one another, empty, even start above
// end); only the cost differs: O(log n) for `overlaps_any`, O((k + 1) log n)
// for the k spans `overlapping` reports.
//
// Every span the set may ever hold is given when it is made, each by its
// slot (its position in that list); the set starts empty.
//
//   SpanSet kept(candidate_spans);
//   for (std::size_t i : order) {
//     if (kept.overlaps_any_at(i)) continue;   // or overlaps_any(candidate_spans[i])
//     kept.insert(i);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zandrelo::spans {

struct Span {
  std::uint64_t start = 0;
  std::uint64_t end = 0;

  friend bool operator==(const Span&, const Span&) = default;
};

[[nodiscard]] constexpr bool overlap(Span a, Span b) { return a.start < b.end && b.start < a.end; }

class SpanSet {
 public:
  explicit SpanSet(std::span<const Span> universe);

  // Holding a slot held already, or dropping one not held, changes nothing.
  void insert(std::size_t slot);
  void erase(std::size_t slot);
  [[nodiscard]] bool contains(std::size_t slot) const { return held_[slot] != 0; }

  // Whether a held span overlaps `query`.
  [[nodiscard]] bool overlaps_any(Span query) const;

  // The held spans overlapping `query`, appended to `out` by slot, in
  // ascending order of (start, slot).
  void overlapping(Span query, std::vector<std::size_t>& out) const;

  // The same two for the span of a slot, held or not: cheaper, as its place
  // in start order is known and the spans it can overlap start near it.
  [[nodiscard]] bool overlaps_any_at(std::size_t slot) const;
  void overlapping_at(std::size_t slot, std::vector<std::size_t>& out) const;

 private:
  // The held spans among the first `count` in start order whose end lies
  // past `after`, below `node` (covering places lo..hi).
  void collect(std::size_t node, std::size_t lo, std::size_t hi, std::size_t count, std::uint64_t after,
               std::vector<std::size_t>& out) const;
  void set(std::size_t place, std::uint64_t end);
  [[nodiscard]] std::size_t starting_before(std::uint64_t end) const;
  [[nodiscard]] std::size_t starting_before_from(std::size_t place, std::uint64_t end) const;
  [[nodiscard]] bool any_before(std::size_t count, std::uint64_t after) const;

  std::vector<Span> spans_;            // by slot
  std::vector<std::uint8_t> held_;     // by slot
  std::vector<std::size_t> place_;     // slot -> place in start order
  std::vector<std::size_t> slot_at_;   // place -> slot
  std::vector<std::uint64_t> starts_;  // by place, ascending
  std::size_t leaves_ = 1;             // a power of two, at least the number of places
  std::vector<std::uint64_t> furthest_;  // the largest held end below each node, 0 for none; root at 1
};

}  // namespace zandrelo::spans
