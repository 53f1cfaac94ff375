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
//   MergedEntities merged(std::move(rule_entities));
//   merged.merge(std::move(vocabulary_hits));
//   merged.merge(std::move(name_hits));
//   result.entities = std::move(merged).take();
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::pipeline {

// Whether a wider hit must leave this entity alone.
[[nodiscard]] bool is_checked_identifier(const records::DetectedEntity& e);

class MergedEntities {
 public:
  explicit MergedEntities(std::vector<records::DetectedEntity> first);

  void merge(std::vector<records::DetectedEntity> hits);

  [[nodiscard]] std::vector<records::DetectedEntity> take() &&;

 private:
  [[nodiscard]] bool replaces_all(const records::DetectedEntity& hit, const std::vector<std::size_t>& overlapped) const;

  [[nodiscard]] std::vector<std::size_t> overlapping(const records::DetectedEntity& hit) const;
  void index(std::size_t i);
  void unindex(std::size_t i);

  struct Kept {
    std::uint64_t end;
    std::size_t at;  // position in list_
  };

  std::vector<records::DetectedEntity> list_;
  std::map<std::uint64_t, Kept> spans_;                     // start -> kept non-empty span
  std::set<std::pair<std::uint64_t, std::size_t>> points_;  // kept empty spans: where, position
  std::set<std::size_t> removed_;                           // replaced, left out of the answer
};

}  // namespace zandrelo::pipeline
