// The span set: spans in order of start, and over that order a tree whose
// every node keeps the furthest end of the held spans below it.
//
// Why the answers are those of the pairwise test. A span s overlaps the
// query q exactly when s.start < q.end and q.start < s.end. The first
// condition reads only s.start, so in start order the spans meeting it are
// the places before the first start at or past q.end: a prefix, found by
// one binary search. The second reads only s.end: a node whose furthest held
// end is at most q.start has no held span below it meeting it, and a node
// whose furthest end lies past q.start has at least one. So a held span
// meets both conditions exactly when it lies in the prefix and the walk
// from the root, which enters a node only when its furthest end lies past
// q.start and it covers some place of the prefix, reaches its leaf. An
// absent span counts as end 0, which no q.start is below, so it is never
// reported; nor is a held span that ends at 0, which overlaps nothing.
// Every node entered leads to a reported leaf or is a sibling of such a
// path, or lies on the prefix's border: O((k + 1) log n).
#include "zandrelo/spans/span_set.hpp"

#include <algorithm>
#include <numeric>

namespace zandrelo::spans {

SpanSet::SpanSet(std::span<const Span> universe)
    : spans_(universe.begin(), universe.end()), held_(universe.size(), false), place_(universe.size()),
      slot_at_(universe.size()) {
  std::iota(slot_at_.begin(), slot_at_.end(), std::size_t{0});
  std::stable_sort(slot_at_.begin(), slot_at_.end(),
                   [&](std::size_t a, std::size_t b) { return spans_[a].start < spans_[b].start; });
  starts_.reserve(spans_.size());
  for (std::size_t p = 0; p < slot_at_.size(); ++p) {
    place_[slot_at_[p]] = p;
    starts_.push_back(spans_[slot_at_[p]].start);
  }
  while (leaves_ < spans_.size()) leaves_ *= 2;
  furthest_.assign(2 * leaves_, 0);
}

void SpanSet::insert(std::size_t slot) {
  if (held_[slot]) return;
  held_[slot] = true;
  set(place_[slot], spans_[slot].end);
}

void SpanSet::erase(std::size_t slot) {
  if (!held_[slot]) return;
  held_[slot] = false;
  set(place_[slot], 0);
}

void SpanSet::set(std::size_t place, std::uint64_t end) {
  std::size_t node = leaves_ + place;
  furthest_[node] = end;
  for (node /= 2; node >= 1; node /= 2) furthest_[node] = std::max(furthest_[2 * node], furthest_[2 * node + 1]);
}

std::size_t SpanSet::starting_before(std::uint64_t end) const {
  return static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin());
}

bool SpanSet::overlaps_any(Span query) const {
  // The furthest held end among places [0, count), bottom-up.
  std::size_t lo = leaves_;
  std::size_t hi = leaves_ + starting_before(query.end);
  std::uint64_t furthest = 0;
  for (; lo < hi; lo /= 2, hi /= 2) {
    if (lo & 1) furthest = std::max(furthest, furthest_[lo++]);
    if (hi & 1) furthest = std::max(furthest, furthest_[--hi]);
  }
  return furthest > query.start;
}

void SpanSet::overlapping(Span query, std::vector<std::size_t>& out) const {
  const std::size_t count = starting_before(query.end);
  if (count == 0) return;
  collect(1, 0, leaves_, count, query.start, out);
}

void SpanSet::collect(std::size_t node, std::size_t lo, std::size_t hi, std::size_t count, std::uint64_t after,
                      std::vector<std::size_t>& out) const {
  if (lo >= count || furthest_[node] <= after) return;
  if (hi - lo == 1) {
    out.push_back(slot_at_[lo]);
    return;
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  collect(2 * node, lo, mid, count, after, out);
  collect(2 * node + 1, mid, hi, count, after, out);
}

}  // namespace zandrelo::spans
