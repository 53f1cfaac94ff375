// The merge of the sources' hits into one list.
//
// The kept spans are indexed so each new hit is judged in O(log n) (plus
// the entities it replaces); the result is the one that comparing it with
// every kept entity gives. Kept non-empty spans never overlap, so ordered by
// start their ends ascend too: the ones overlapping a hit are one run of
// that order. A kept empty span at p overlaps exactly the hits with
// start < p < end.
#include "zandrelo/pipeline/merge.hpp"

#include <algorithm>
#include <iterator>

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

MergedEntities::MergedEntities(std::vector<records::DetectedEntity> first) : list_(std::move(first)) {
  for (std::size_t i = 0; i < list_.size(); ++i) index(i);
}

void MergedEntities::merge(std::vector<records::DetectedEntity> hits) {
  for (auto& hit : hits) {
    const std::vector<std::size_t> overlapped = overlapping(hit);
    if (!overlapped.empty()) {
      if (!replaces_all(hit, overlapped)) continue;
      for (std::size_t i : overlapped) unindex(i);
    }
    list_.push_back(std::move(hit));
    index(list_.size() - 1);
  }
}

std::vector<records::DetectedEntity> MergedEntities::take() && {
  std::vector<records::DetectedEntity> out;
  out.reserve(list_.size() - removed_.size());
  for (std::size_t i = 0; i < list_.size(); ++i) {
    if (!removed_.contains(i)) out.push_back(std::move(list_[i]));
  }
  return out;
}

std::vector<std::size_t> MergedEntities::overlapping(const records::DetectedEntity& hit) const {
  std::vector<std::size_t> out;
  auto it = spans_.lower_bound(hit.start);
  if (it != spans_.begin() && std::prev(it)->second.end > hit.start) --it;
  for (; it != spans_.end() && it->first < hit.end; ++it) {
    if (it->second.end > hit.start) out.push_back(it->second.at);
  }
  for (auto p = points_.upper_bound({hit.start, SIZE_MAX}); p != points_.end() && p->first < hit.end; ++p) {
    out.push_back(p->second);
  }
  return out;
}

bool MergedEntities::replaces_all(const records::DetectedEntity& hit, const std::vector<std::size_t>& overlapped) const {
  return std::all_of(overlapped.begin(), overlapped.end(), [&](std::size_t i) {
    const auto& kept = list_[i];
    const bool strictly_inside =
        hit.start <= kept.start && kept.end <= hit.end && hit.end - hit.start > kept.end - kept.start;
    return strictly_inside && !is_checked_identifier(kept);
  });
}

void MergedEntities::index(std::size_t i) {
  const auto& e = list_[i];
  if (e.start < e.end) {
    spans_.emplace(e.start, Kept{e.end, i});
  } else {
    points_.emplace(e.start, i);
  }
}

void MergedEntities::unindex(std::size_t i) {
  const auto& e = list_[i];
  if (e.start < e.end) {
    spans_.erase(e.start);
  } else {
    points_.erase({e.start, i});
  }
  removed_.insert(i);
}

}  // namespace zandrelo::pipeline
