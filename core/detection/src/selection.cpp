// Greedy non-overlap selection over an ordered set of kept spans.
//
// Invariant: the kept spans, ordered by (start, end), have non-decreasing
// ends. (Of two kept spans with a.start < b.start, b.start >= a.end, or they
// would overlap; equal starts are ordered by end.) So among the kept spans
// that start before a candidate's end, the last one has the largest end, and
// the candidate overlaps some kept span exactly when that one ends after the
// candidate's start. One ordered lookup per candidate replaces the walk over
// every kept entity.
#include "zandrelo/detection/selection.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <set>
#include <utility>

namespace zandrelo::detection {

bool spans_overlap(const records::DetectedEntity& a, const records::DetectedEntity& b) {
  return a.start < b.end && b.start < a.end;
}

std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> candidates,
                                                          std::span<const std::size_t> order) {
  using Span = std::pair<std::uint64_t, std::uint64_t>;
  std::set<Span> kept_spans;
  std::vector<std::size_t> kept;  // indices into candidates, in walking order
  for (const std::size_t i : order) {
    auto& candidate = candidates[i];
    // First kept span starting at or after the candidate's end; the one
    // before it is the last that starts before the end.
    const auto after = kept_spans.lower_bound(Span{candidate.end, 0});
    if (after != kept_spans.begin() && std::prev(after)->second > candidate.start) {
      candidate = records::DetectedEntity{};  // released as it is dropped
      continue;
    }
    kept_spans.emplace(candidate.start, candidate.end);
    kept.push_back(i);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::size_t a, std::size_t b) { return candidates[a].start < candidates[b].start; });
  std::vector<records::DetectedEntity> result;
  result.reserve(kept.size());
  for (const std::size_t i : kept) result.push_back(std::move(candidates[i]));
  return result;
}

std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> ordered) {
  std::vector<std::size_t> order(ordered.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  return keep_non_overlapping(std::move(ordered), order);
}

}  // namespace zandrelo::detection
