// The second pass's merge written the plain way: every hit compared with
// every entry kept so far. Quadratic, so only for checking the indexed merge
// on random lists (its test and its fuzz target).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::ner::reference {

inline std::vector<records::DetectedEntity> merge_by_comparing_all(std::vector<records::DetectedEntity> current,
                                                                   const std::vector<records::DetectedEntity>& second,
                                                                   std::string_view text) {
  using records::DetectedEntity;
  auto overlap = [](const DetectedEntity& a, const DetectedEntity& b) { return a.start < b.end && b.start < a.end; };
  auto length = [](const DetectedEntity& e) { return e.end - e.start; };
  for (std::size_t n = 0; n < second.size(); ++n) {
    const DetectedEntity& h = second[n];
    if (h.start > h.end || h.end > text.size()) continue;
    if (std::any_of(current.begin(), current.end(),
                    [&](const DetectedEntity& e) { return overlap(e, h) && length(e) >= length(h); })) {
      continue;
    }
    std::erase_if(current, [&](const DetectedEntity& e) { return overlap(e, h); });
    DetectedEntity merged = h;
    merged.id = "ner_maiuscolo_" + std::to_string(n);
    merged.original_value = std::string(text.substr(h.start, h.end - h.start));
    current.push_back(std::move(merged));
  }
  return current;
}

}  // namespace zandrelo::ner::reference
