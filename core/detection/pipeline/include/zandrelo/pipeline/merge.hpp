// zandrelo/pipeline/merge.hpp — the one entity list the user reviews, made
// from the sources' hits in priority order.
//
// The first source's entities (the rules': none overlapping) start the
// list; every later hit, source after source, is judged against what the
// list holds then (hits of its own source merged before it included):
//   - it overlaps nothing: appended;
//   - it strictly contains every entity it overlaps (starts at or before,
//     ends at or after, and is longer than each), and none of them is a
//     checked identifier (a codice fiscale, partita IVA, IBAN or card whose
//     check passed): it replaces them, so the widest protection stays;
//   - any other overlap: dropped, the earlier entity stays whole.
// Overlap is kept.start < hit.end && hit.start < kept.end: spans that only
// touch both stay. The list is not sorted again: each source's group keeps
// the order its source gave, a replacing hit taking its place in its own
// group.
//
//   auto entities = merge_in_priority_order({std::move(rule_entities), std::move(vocabulary_hits),
//                                            std::move(dictionary_hits), std::move(name_hits)});
#pragma once

#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::pipeline {

// Whether a wider hit must leave this entity alone.
[[nodiscard]] bool is_checked_identifier(const records::DetectedEntity& e);

// The sources' hits, the first source's taken as they are (none of them
// overlapping), the others merged in order.
[[nodiscard]] std::vector<records::DetectedEntity> merge_in_priority_order(
    std::vector<std::vector<records::DetectedEntity>> sources);

}  // namespace zandrelo::pipeline
