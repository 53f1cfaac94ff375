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
#include <utility>

namespace zandrelo::spans {

SpanSet::SpanSet(std::span<const Span> universe)
    : spans_(universe.begin(), universe.end()), held_(universe.size(), 0), place_(universe.size()),
      slot_at_(universe.size()) {
  // Callers mostly give spans already in start order: then no sort.
  const bool sorted = std::is_sorted(spans_.begin(), spans_.end(),
                                     [](const Span& a, const Span& b) { return a.start < b.start; });
  if (sorted) {
    std::iota(slot_at_.begin(), slot_at_.end(), std::size_t{0});
  } else {
    std::vector<std::pair<std::uint64_t, std::size_t>> order;
    order.reserve(spans_.size());
    for (std::size_t i = 0; i < spans_.size(); ++i) order.emplace_back(spans_[i].start, i);
    std::sort(order.begin(), order.end());  // equal starts by slot, as a stable sort keeps them
    for (std::size_t p = 0; p < order.size(); ++p) slot_at_[p] = order[p].second;
  }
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
  held_[slot] = 1;
  set(place_[slot], spans_[slot].end);
}

void SpanSet::erase(std::size_t slot) {
  if (!held_[slot]) return;
  held_[slot] = 0;
  set(place_[slot], 0);
}

void SpanSet::set(std::size_t place, std::uint64_t end) {
  std::size_t node = leaves_ + place;
  furthest_[node] = end;
  // Up to the first node the change leaves as it was.
  for (node /= 2; node >= 1; node /= 2) {
    const std::uint64_t furthest = std::max(furthest_[2 * node], furthest_[2 * node + 1]);
    if (furthest_[node] == furthest) break;
    furthest_[node] = furthest;
  }
}

std::size_t SpanSet::starting_before(std::uint64_t end) const {
  return static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin());
}

// Of the first `count` places, whether a held one ends past `after`: the
// nodes covering them, bottom-up, each asked as it is reached.
bool SpanSet::any_before(std::size_t count, std::uint64_t after) const {
  std::size_t lo = leaves_;
  std::size_t hi = leaves_ + count;
  for (; lo < hi; lo /= 2, hi /= 2) {
    if ((hi & 1) && furthest_[--hi] > after) return true;
    if ((lo & 1) && furthest_[lo++] > after) return true;
  }
  return false;
}

bool SpanSet::overlaps_any(Span query) const { return any_before(starting_before(query.end), query.start); }

bool SpanSet::overlaps_any_at(std::size_t slot) const {
  return any_before(starting_before_from(place_[slot], spans_[slot].end), spans_[slot].start);
}

void SpanSet::overlapping(Span query, std::vector<std::size_t>& out) const {
  const std::size_t count = starting_before(query.end);
  if (count > 0) collect(1, 0, leaves_, count, query.start, out);
}

void SpanSet::overlapping_at(std::size_t slot, std::vector<std::size_t>& out) const {
  const std::size_t count = starting_before_from(place_[slot], spans_[slot].end);
  if (count > 0) collect(1, 0, leaves_, count, spans_[slot].start, out);
}

// starting_before(end) for the span at `place`: a span that ends after it
// starts gallops forward from its own place, so the search costs the log of
// how many spans start inside it.
std::size_t SpanSet::starting_before_from(std::size_t place, std::uint64_t end) const {
  const auto at = [&](std::size_t p) { return starts_.begin() + static_cast<std::ptrdiff_t>(p); };
  if (starts_[place] >= end) return static_cast<std::size_t>(std::lower_bound(starts_.begin(), at(place), end) - at(0));
  // starts_[place + bound / 2] < end throughout.
  std::size_t bound = 1;
  while (place + bound < starts_.size() && starts_[place + bound] < end) bound *= 2;
  const std::size_t last = std::min(place + bound, starts_.size());
  return static_cast<std::size_t>(std::lower_bound(at(place + bound / 2 + 1), at(last), end) - at(0));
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
