#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "stages.hpp"
#include "zandrelo/detection/engine.hpp"

namespace zandrelo::leak_scanner {
namespace {

// The spans in the residual list that later hits are tested against, with
// whether each gives a high finding. The rules' hits are non-empty and never
// overlap one another, and a mapped hit joins only when it overlaps nothing,
// so these spans stay pairwise apart and sorted by start and by end alike.
class KeptSpans {
 public:
  // The highest severity among the spans that overlap start..end ("overlap":
  // start < other end and other start < end; touching is not), or nothing.
  std::optional<std::uint8_t> overlapped_severity(std::uint64_t start, std::uint64_t end) const {
    auto it = spans_.lower_bound({start, 0});
    if (it != spans_.begin() && std::prev(it)->first.second > start) --it;
    std::optional<std::uint8_t> highest;
    for (; it != spans_.end() && it->first.first < end; ++it)
      if (it->first.second > start) highest = std::max(highest.value_or(0), it->second);
    return highest;
  }
  void add(std::uint64_t start, std::uint64_t end, std::uint8_t severity) {
    spans_.emplace(std::pair{start, end}, severity);
  }

 private:
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint8_t> spans_;
};

}  // namespace

ResidualEntities find_residual_entities(std::string_view text) {
  detection::RuleResult first = detection::detect_with_rules(text);
  ResidualEntities out{std::move(first.entities), first.incomplete};
  if (!changes_under_normalisation(text)) return out;

  const NormalisedScanText normalised = normalise_for_scan(text);
  detection::RuleResult second = detection::detect_with_rules(normalised.text);
  out.incomplete = out.incomplete || second.incomplete;

  KeptSpans kept;
  for (const auto& e : out.entities) kept.add(e.start, e.end, residual_finding(e).severity);
  // An index past the offsets stands for the input's end.
  const auto input_offset = [&](std::uint64_t i) -> std::uint64_t {
    return i < normalised.offsets.size() ? normalised.offsets[i] : text.size();
  };
  for (records::DetectedEntity& hit : second.entities) {
    const std::uint64_t start = input_offset(hit.start);
    const std::uint64_t end = std::max(start, input_offset(hit.end));
    // Only the span changes: the value stays as the normalised text reads.
    hit.start = start;
    hit.end = end;
    const std::uint8_t severity = residual_finding(hit).severity;
    if (const auto overlapped = kept.overlapped_severity(start, end)) {
      // An identifier hidden by an invisible character leaves fragments
      // that the first scan finds (an IBAN's digits read as a card or a
      // partita IVA). Dropping the whole, validated hit for them would let
      // the text pass; it joins the list beside them instead. It is not
      // kept for later tests: mapped hits never overlap one another.
      if (severity < kHigh || *overlapped == kHigh) continue;
    } else {
      kept.add(start, end, severity);
    }
    out.entities.push_back(std::move(hit));
  }
  return out;
}

LeakFinding residual_finding(const records::DetectedEntity& entity) {
  using records::EntityCategory;
  bool high = false;
  if (entity.deterministically_validated) {
    switch (entity.category) {
      case EntityCategory::Telefono:
      case EntityCategory::Email:
      case EntityCategory::CodiceFiscale:
      case EntityCategory::PartitaIva:
      case EntityCategory::Iban:
      case EntityCategory::CartaCredito:
        high = true;
        break;
      default:
        break;
    }
  }
  return {std::string(records::name_of(entity.category)), entity.original_value, entity.start, entity.end,
          high ? kHigh : kMedium};
}

}  // namespace zandrelo::leak_scanner
