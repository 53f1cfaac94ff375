// The last stage: what the machine-data rules read where no finding stands.
#include <cstdint>
#include <vector>

#include "stages.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/spans/span_set.hpp"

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

  std::vector<spans::Span> taken;
  taken.reserve(report.findings.size());
  for (const LeakFinding& f : report.findings) taken.push_back({f.start, f.end});
  spans::SpanSet held(taken);  // findings without a place (0, 0) overlap nothing
  for (std::size_t i = 0; i < taken.size(); ++i) held.insert(i);

  for (records::DetectedEntity& hit : found.entities) {
    if (held.overlaps_any({hit.start, hit.end})) continue;
    report.findings.push_back({std::string(records::name_of(hit.category)), hit.original_value, hit.start, hit.end,
                               severity_of(hit.category)});
    report.residual_entities.push_back(std::move(hit));
  }
}

}  // namespace zandrelo::leak_scanner
