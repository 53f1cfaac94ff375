// Rules that find their matches by hand, from several kinds of candidate,
// gather spans first and number them once: in text order, none overlapping.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "rule_entity.hpp"
#include "zandrelo/detection/rules.hpp"

namespace zandrelo::detection {

struct FoundSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  bool validated = false;
  records::ConfidenceLevel confidence = records::ConfidenceLevel::High;
};

// Where two spans overlap, the one that starts first (the longer, when they
// start together) is kept.
inline RuleResult entities_of(const RuleIdentity& rule, std::string_view text, std::vector<FoundSpan> spans) {
  std::stable_sort(spans.begin(), spans.end(), [](const FoundSpan& a, const FoundSpan& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
  });
  RuleResult result;
  std::size_t consumed = 0;
  for (const FoundSpan& s : spans) {
    if (s.start >= s.end || (!result.entities.empty() && s.start < consumed)) continue;
    auto e = rule_entity(rule, text, s.start, s.end, result.entities.size(), s.validated);
    e.confidence = s.confidence;
    result.entities.push_back(std::move(e));
    consumed = s.end;
  }
  return result;
}

}  // namespace zandrelo::detection
