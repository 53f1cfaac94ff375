#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "stages.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/spans/span_set.hpp"

namespace zandrelo::leak_scanner {

ResidualEntities find_residual_entities(std::string_view text) {
  detection::RuleResult first = detection::detect_with_identifier_rules(text);
  ResidualEntities out{std::move(first.entities), first.incomplete};
  if (!changes_under_normalisation(text)) return out;

  const NormalisedScanText normalised = normalise_for_scan(text);
  detection::RuleResult second = detection::detect_with_identifier_rules(normalised.text);
  out.incomplete = out.incomplete || second.incomplete;

  // An index past the offsets stands for the input's end.
  const auto input_offset = [&](std::uint64_t i) -> std::uint64_t {
    return i < normalised.offsets.size() ? normalised.offsets[i] : text.size();
  };
  // Every span the residual list can hold: the first scan's hits, then the
  // mapped hits of the second, each with its severity.
  const std::size_t first_count = out.entities.size();
  std::vector<spans::Span> universe;
  std::vector<std::uint8_t> severity;
  universe.reserve(first_count + second.entities.size());
  severity.reserve(universe.capacity());
  for (const auto& e : out.entities) {
    universe.push_back({e.start, e.end});
    severity.push_back(residual_finding(e).severity);
  }
  for (records::DetectedEntity& hit : second.entities) {
    const std::uint64_t start = input_offset(hit.start);
    const std::uint64_t end = std::max(start, input_offset(hit.end));
    // Only the span changes: the value stays as the normalised text reads.
    hit.start = start;
    hit.end = end;
    universe.push_back({start, end});
    severity.push_back(residual_finding(hit).severity);
  }
  spans::SpanSet kept(universe);
  std::vector<std::size_t> position(universe.size(), 0);  // slot -> place in the residual list
  for (std::size_t i = 0; i < first_count; ++i) {
    kept.insert(i);
    position[i] = i;
  }
  std::vector<bool> replaced(first_count, false);
  std::vector<std::size_t> overlapped;
  for (std::size_t n = 0; n < second.entities.size(); ++n) {
    const std::size_t slot = first_count + n;
    overlapped.clear();
    kept.overlapping_at(slot, overlapped);
    if (!overlapped.empty()) {
      // A disguised identifier leaves fragments that the first scan reads
      // as something weaker (a card in mathematical digits as an
      // unvalidated partita IVA, an IBAN split by an invisible character as
      // an unvalidated card). A high hit replaces them, or the text would
      // pass; where the first scan already has a high hit, that one stays.
      const bool any_high =
          std::any_of(overlapped.begin(), overlapped.end(), [&](std::size_t o) { return severity[o] == kHigh; });
      if (severity[slot] < kHigh || any_high) continue;
      for (const std::size_t o : overlapped) {
        replaced[position[o]] = true;
        kept.erase(o);
      }
    }
    kept.insert(slot);
    position[slot] = out.entities.size();
    replaced.push_back(false);
    out.entities.push_back(std::move(second.entities[n]));
  }
  std::size_t write = 0;
  for (std::size_t read = 0; read < out.entities.size(); ++read) {
    if (replaced[read]) continue;
    if (write != read) out.entities[write] = std::move(out.entities[read]);
    ++write;
  }
  out.entities.erase(out.entities.begin() + static_cast<std::ptrdiff_t>(write), out.entities.end());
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
