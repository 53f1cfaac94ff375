// The last stage: what the machine-data rules read where no finding stands.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "stages.hpp"
#include "zandrelo/detection/engine.hpp"

namespace zandrelo::leak_scanner {
namespace {

// A secret left in the text lets anyone in: it blocks like a checked
// identifier. Where a machine stands is worth a look, not a block.
std::uint8_t severity_of(records::EntityCategory category) {
  using records::EntityCategory;
  switch (category) {
    case EntityCategory::Password:
    case EntityCategory::Token:
    case EntityCategory::ApiKey:
    case EntityCategory::Secret:
    case EntityCategory::UrlPrivato:
      return kHigh;
    default:
      return kMedium;
  }
}

}  // namespace

void add_machine_data(LeakReport& report, std::string_view text, bool& incomplete) {
  detection::RuleResult found = detection::detect_with_machine_data_rules(text);
  incomplete = incomplete || found.incomplete;
  if (found.entities.empty()) return;

  // The findings' spans by start, with the furthest end up to each: a hit
  // [s, e) overlaps one exactly when, among those starting before e, the
  // furthest end lies past s. Findings without a place (0, 0) never do.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> taken;
  taken.reserve(report.findings.size());
  for (const LeakFinding& f : report.findings) taken.emplace_back(f.start, f.end);
  std::sort(taken.begin(), taken.end());
  std::vector<std::uint64_t> furthest(taken.size());
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < taken.size(); ++i) furthest[i] = end = std::max(end, taken[i].second);

  for (records::DetectedEntity& hit : found.entities) {
    const auto before = std::lower_bound(taken.begin(), taken.end(), std::pair{hit.end, std::uint64_t{0}});
    const auto n = static_cast<std::size_t>(before - taken.begin());
    if (n > 0 && furthest[n - 1] > hit.start) continue;
    report.findings.push_back({std::string(records::name_of(hit.category)), hit.original_value, hit.start, hit.end,
                               severity_of(hit.category)});
    report.residual_entities.push_back(std::move(hit));
  }
}

}  // namespace zandrelo::leak_scanner
