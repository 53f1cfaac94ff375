// Greedy non-overlap selection: each candidate in the given order is kept
// unless it overlaps one kept before it (the span set answers as comparing
// it with every kept one would).
#include "zandrelo/detection/selection.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "zandrelo/spans/span_set.hpp"

namespace zandrelo::detection {

bool spans_overlap(const records::DetectedEntity& a, const records::DetectedEntity& b) {
  return a.start < b.end && b.start < a.end;
}

std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> candidates,
                                                          std::span<const std::size_t> order) {
  std::vector<spans::Span> universe;
  universe.reserve(candidates.size());
  for (const auto& c : candidates) universe.push_back({c.start, c.end});
  spans::SpanSet kept_spans(universe);
  std::vector<std::size_t> kept;  // indices into candidates, in walking order
  for (const std::size_t i : order) {
    if (kept_spans.overlaps_any_at(i)) {
      candidates[i] = records::DetectedEntity{};  // released as it is dropped
      continue;
    }
    kept_spans.insert(i);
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
