#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "stages.hpp"
#include "zandrelo/detection/engine.hpp"

namespace zandrelo::leak_scanner {
namespace {

// The spans of the residual list that later hits are tested against, each
// with its severity and its place in the list. The rules' hits are non-empty
// and never overlap one another, and a mapped hit joins only where what it
// overlaps leaves, so these spans stay pairwise apart and sorted by start
// and by end alike.
class KeptSpans {
 public:
  struct Kept {
    std::uint8_t severity;
    std::size_t index;
  };
  using Spans = std::map<std::pair<std::uint64_t, std::uint64_t>, Kept>;

  // The spans that overlap start..end ("overlap": start < other end and
  // other start < end; touching is not), in order.
  std::vector<Spans::iterator> overlapping(std::uint64_t start, std::uint64_t end) {
    auto it = spans_.lower_bound({start, 0});
    if (it != spans_.begin() && std::prev(it)->first.second > start) --it;
    std::vector<Spans::iterator> found;
    for (; it != spans_.end() && it->first.first < end; ++it)
      if (it->first.second > start) found.push_back(it);
    return found;
  }
  void add(std::uint64_t start, std::uint64_t end, std::uint8_t severity, std::size_t index) {
    spans_.emplace(std::pair{start, end}, Kept{severity, index});
  }
  void remove(Spans::iterator it) { spans_.erase(it); }

 private:
  Spans spans_;
};

}  // namespace

ResidualEntities find_residual_entities(std::string_view text) {
  detection::RuleResult first = detection::detect_with_identifier_rules(text);
  ResidualEntities out{std::move(first.entities), first.incomplete};
  if (!changes_under_normalisation(text)) return out;

  const NormalisedScanText normalised = normalise_for_scan(text);
  detection::RuleResult second = detection::detect_with_identifier_rules(normalised.text);
  out.incomplete = out.incomplete || second.incomplete;

  KeptSpans kept;
  for (std::size_t i = 0; i < out.entities.size(); ++i)
    kept.add(out.entities[i].start, out.entities[i].end, residual_finding(out.entities[i]).severity, i);
  std::vector<bool> replaced(out.entities.size(), false);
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
    const auto overlapped = kept.overlapping(start, end);
    if (!overlapped.empty()) {
      // A disguised identifier leaves fragments that the first scan reads
      // as something weaker (a card in mathematical digits as an
      // unvalidated partita IVA, an IBAN split by an invisible character as
      // an unvalidated card). A high hit replaces them, or the text would
      // pass; where the first scan already has a high hit, that one stays.
      const bool any_high = std::any_of(overlapped.begin(), overlapped.end(),
                                        [](const auto& it) { return it->second.severity == kHigh; });
      if (severity < kHigh || any_high) continue;
      for (const auto& it : overlapped) {
        replaced[it->second.index] = true;
        kept.remove(it);
      }
    }
    kept.add(start, end, severity, out.entities.size());
    replaced.push_back(false);
    out.entities.push_back(std::move(hit));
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
