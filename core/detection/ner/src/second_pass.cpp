#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

using records::DetectedEntity;

bool fits(const DetectedEntity& h, std::string_view text) {
  return h.start <= h.end && h.end <= text.size() && utf8::is_boundary(text, h.start) &&
         utf8::is_boundary(text, h.end);
}

bool overlap(const DetectedEntity& a, const DetectedEntity& b) { return a.start < b.end && b.start < a.end; }
std::uint64_t length(const DetectedEntity& e) { return e.end - e.start; }

}  // namespace

std::vector<DetectedEntity> merge_second_pass(std::vector<DetectedEntity> first,
                                              const std::vector<DetectedEntity>& second, std::string_view text) {
  // The entries stay in `current` in their order; a removed one is only
  // marked, and the list is compacted at the end, so the order is the one
  // that erasing in place gives. The live entries are indexed by start, and
  // their lengths kept, so a hit looks only at entries that start less than
  // the longest length before it: no entry starting earlier can reach it.
  // Names are short, so this keeps a 10 MB text's merge near-linear where
  // comparing every hit with every entry took seconds.
  std::vector<DetectedEntity> current = std::move(first);
  std::vector<bool> alive(current.size(), true);
  std::set<std::pair<std::uint64_t, std::size_t>> by_start;
  std::multiset<std::uint64_t> lengths;
  // First-pass entries come from run_ner_sidecar, which refuses a start
  // above its end, so the lengths here do not wrap.
  for (std::size_t i = 0; i < current.size(); ++i) {
    by_start.emplace(current[i].start, i);
    lengths.insert(length(current[i]));
  }
  std::vector<std::size_t> overlapping;
  for (std::size_t n = 0; n < second.size(); ++n) {
    const DetectedEntity& h = second[n];
    if (!fits(h, text)) continue;
    const std::uint64_t longest = lengths.empty() ? 0 : *lengths.rbegin();
    const std::uint64_t from = h.start > longest ? h.start - longest : 0;
    overlapping.clear();
    bool beaten = false;
    for (auto it = by_start.lower_bound({from, 0}); it != by_start.end() && it->first < h.end; ++it) {
      const DetectedEntity& e = current[it->second];
      if (!overlap(e, h)) continue;
      if (length(e) >= length(h)) {
        beaten = true;
        break;
      }
      overlapping.push_back(it->second);
    }
    if (beaten) continue;
    for (const std::size_t i : overlapping) {
      alive[i] = false;
      by_start.erase({current[i].start, i});
      lengths.erase(lengths.find(length(current[i])));
    }
    DetectedEntity merged = h;
    merged.id = "ner_maiuscolo_" + std::to_string(n);
    merged.original_value = std::string(text.substr(h.start, h.end - h.start));
    by_start.emplace(merged.start, current.size());
    lengths.insert(length(merged));
    current.push_back(std::move(merged));
    alive.push_back(true);
  }
  std::vector<DetectedEntity> kept;
  kept.reserve(by_start.size());
  for (std::size_t i = 0; i < current.size(); ++i) {
    if (alive[i]) kept.push_back(std::move(current[i]));
  }
  return kept;
}

tl::expected<std::vector<DetectedEntity>, NerError> ner_detect(const SidecarNerProvider& provider,
                                                               std::string_view text) {
  auto first = run_ner_sidecar(text, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!first) return first;
  const auto copy = title_case_upper_words(text);
  if (!copy) return first;
  auto second = run_ner_sidecar(*copy, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!second) return second;
  return merge_second_pass(std::move(*first), *second, text);
}

}  // namespace zandrelo::ner
