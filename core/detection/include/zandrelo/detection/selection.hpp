// zandrelo/detection/selection.hpp — keeping candidates that do not overlap.
//
// Every detection source ends the same way: its candidates, put in the
// source's own priority order, are kept greedily. A candidate is dropped
// when it overlaps an entity already kept; two spans overlap when each
// starts before the other ends, so spans that only touch are both kept.
// Nothing is trimmed or split: a partial overlap drops the whole candidate.
//
//   std::stable_sort(c.begin(), c.end(), my_priority_less);
//   auto kept = keep_non_overlapping(std::move(c));   // ascending by start
//
// The kept spans are held in a span set (zandrelo/spans), so n candidates
// cost O(n log n): the result is the one that comparing each candidate with every
// kept entity gives. Kept entities are returned unchanged (moved), ordered by
// start with a stable sort; dropped ones are released as they are dropped.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

[[nodiscard]] bool spans_overlap(const records::DetectedEntity& a, const records::DetectedEntity& b);

// `ordered`: the candidates, highest priority first; each with start <= end.
[[nodiscard]] std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> ordered);

// The same over `candidates` walked in the order that `order` gives (indices
// into `candidates`, each once, highest priority first), so a caller can
// sort small indices instead of whole entities. Kept entities with equal
// starts (possible only for empty spans) stay in walking order.
[[nodiscard]] std::vector<records::DetectedEntity> keep_non_overlapping(std::vector<records::DetectedEntity> candidates,
                                                                        std::span<const std::size_t> order);

}  // namespace zandrelo::detection
