// The merge of the sources' hits into one list. Every hit is known before
// the merge starts, so one span set over all of them answers, for each
// hit, which kept entities it overlaps, as comparing it with every one
// would; each hit costs O((k + 1) log n) for the k it overlaps, and each
// entity is replaced at most once.
#include "zandrelo/pipeline/merge.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "zandrelo/spans/span_set.hpp"

namespace zandrelo::pipeline {

bool is_checked_identifier(const records::DetectedEntity& e) {
  using records::EntityCategory;
  if (!e.deterministically_validated) return false;
  switch (e.category) {
    case EntityCategory::CodiceFiscale:
    case EntityCategory::PartitaIva:
    case EntityCategory::Iban:
    case EntityCategory::CartaCredito:
      return true;
    default:
      return false;
  }
}

namespace {

bool strictly_holds(const records::DetectedEntity& hit, const records::DetectedEntity& kept) {
  return hit.start <= kept.start && kept.end <= hit.end && hit.end - hit.start > kept.end - kept.start;
}

}  // namespace

std::vector<records::DetectedEntity> merge_in_priority_order(std::vector<std::vector<records::DetectedEntity>> sources) {
  std::vector<records::DetectedEntity> all;
  for (auto& source : sources) {
    all.insert(all.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
  }
  std::vector<spans::Span> universe;
  universe.reserve(all.size());
  for (const auto& e : all) universe.push_back({e.start, e.end});
  spans::SpanSet kept(universe);

  const std::size_t first = sources.empty() ? 0 : sources.front().size();
  for (std::size_t i = 0; i < first; ++i) kept.insert(i);
  std::vector<std::size_t> overlapped;
  for (std::size_t i = first; i < all.size(); ++i) {
    overlapped.clear();
    kept.overlapping_at(i, overlapped);
    const bool replaces = std::all_of(overlapped.begin(), overlapped.end(), [&](std::size_t o) {
      return strictly_holds(all[i], all[o]) && !is_checked_identifier(all[o]);
    });
    if (!replaces) continue;  // an overlap the hit does not win: the earlier entity stays
    for (const std::size_t o : overlapped) kept.erase(o);
    kept.insert(i);
  }

  std::vector<records::DetectedEntity> out;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (kept.contains(i)) out.push_back(std::move(all[i]));
  }
  return out;
}

}  // namespace zandrelo::pipeline
