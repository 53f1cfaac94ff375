// Greedy non-overlap selection: each candidate in the given order is kept
// unless it overlaps one kept before it (the span set answers as comparing
// it with every kept one would).
#include "zandrelo/detection/selection.hpp"

#include <algorithm>
#include <cstdint>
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
  // (start, index into candidates) of each kept one, in walking order:
  // sorted by start without reading the entities again.
  std::vector<std::pair<std::uint64_t, std::size_t>> kept;
  for (const std::size_t i : order) {
    if (kept_spans.overlaps_any_at(i)) {
      candidates[i] = records::DetectedEntity{};  // released as it is dropped
      continue;
    }
    kept_spans.insert(i);
    kept.emplace_back(candidates[i].start, i);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<records::DetectedEntity> result;
  result.reserve(kept.size());
  for (const auto& [start, i] : kept) result.push_back(std::move(candidates[i]));
  return result;
}

std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> ordered) {
  std::vector<std::size_t> order(ordered.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  return keep_non_overlapping(std::move(ordered), order);
}

}  // namespace zandrelo::detection
