// The final check: the leak scan with the dictionaries in its residual
// stage, then names, then the personal vocabulary, into one report.
#include "zandrelo/pipeline/final_check.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/pipeline/detection_run.hpp"
#include "zandrelo/spans/span_set.hpp"
#include "zandrelo/vocabulary/matching.hpp"

namespace zandrelo::pipeline {
namespace {

using leak_scanner::LeakFinding;
using leak_scanner::LeakReport;

void write_line(std::string line) {
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void add_blocking(LeakReport& report, LeakFinding finding) {
  report.findings.push_back(std::move(finding));
  report.max_severity = leak_scanner::kHigh;
  report.blocked = true;
}

void add_incomplete(LeakReport& report, std::string value) {
  add_blocking(report, LeakFinding{std::string(leak_scanner::kind::kControlloIncompleto), std::move(value), 0, 0,
                                   leak_scanner::kHigh});
}

LeakFinding entity_finding(const records::DetectedEntity& hit, std::uint8_t severity) {
  return LeakFinding{std::string(records::name_of(hit.category)), hit.original_value, hit.start, hit.end, severity};
}

void add_hit(LeakReport& report, records::DetectedEntity hit) {
  add_blocking(report, entity_finding(hit, leak_scanner::kHigh));
  report.residual_entities.push_back(std::move(hit));
}

// Dictionary hits join the residual entities; their findings follow the
// scanner's residual-entity findings, which are the first of the list, one
// per residual entity.
void add_dictionary_hits(LeakReport& report, const DetectionSources& sources, std::string_view text) {
  const auto& registry = sources.dictionaries.registry;
  if (registry.empty()) return;
  auto matches = dictionaries::match_dictionary_patterns(registry, text);
  const std::size_t at = report.residual_entities.size();
  // The scanner's residual spans with their severity; the same span found
  // again is no news unless it says more.
  std::set<std::tuple<std::uint64_t, std::uint64_t, std::uint8_t>> reported;
  for (std::size_t i = 0; i < at; ++i) {
    reported.emplace(report.findings[i].start, report.findings[i].end, report.findings[i].severity);
  }
  std::vector<LeakFinding> added;
  for (auto& hit : matches.entities) {
    const std::uint8_t severity =
        hit.confidence == records::ConfidenceLevel::High ? leak_scanner::kHigh : leak_scanner::kMedium;
    const auto same = reported.lower_bound({hit.start, hit.end, severity});
    if (same != reported.end() && std::get<0>(*same) == hit.start && std::get<1>(*same) == hit.end) continue;
    added.push_back(entity_finding(hit, severity));
    report.max_severity = std::max(report.max_severity, severity);
    report.residual_entities.push_back(std::move(hit));
  }
  report.findings.insert(report.findings.begin() + static_cast<std::ptrdiff_t>(at),
                         std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  report.blocked = report.max_severity >= leak_scanner::kHigh;
}

void add_names(LeakReport& report, const ner::NerProviderSetup& ner, std::string_view text) {
  if (ner.unavailable_reason) {
    write_line(final_check_line(*ner.unavailable_reason));
    add_incomplete(report, *ner.unavailable_reason);
    return;
  }
  // Names not checked are never passed as none found.
  if (!ner.provider || !ner.provider->is_available()) {
    write_line(final_check_line(kNerNotActiveText));
    add_incomplete(report, std::string(kNerNotActiveText));
    return;
  }
  auto hits = ner.provider->detect(text);
  if (!hits) {
    // The failure's kind and nothing of its text: an invalid answer is
    // quoted whole in it, names from the user's text included.
    write_line(final_check_line(ner_no_answer_text(hits.error().kind)));
    add_incomplete(report, "");
    return;
  }

  // A 10 MB text left unprotected has tens of thousands of findings and
  // names; the span set spares a test of each name against every finding.
  std::vector<spans::Span> universe;
  universe.reserve(report.findings.size() + hits->size());
  for (const auto& f : report.findings) universe.push_back({f.start, f.end});
  const std::size_t findings = universe.size();
  for (const auto& h : *hits) universe.push_back({h.start, h.end});
  spans::SpanSet taken(universe);
  for (std::size_t i = 0; i < findings; ++i) taken.insert(i);
  for (std::size_t n = 0; n < hits->size(); ++n) {
    const std::size_t slot = findings + n;
    if (taken.overlaps_any_at(slot)) continue;
    taken.insert(slot);
    add_hit(report, std::move((*hits)[n]));
  }
}

void add_vocabulary_hits(LeakReport& report, const DetectionSources& sources, std::string_view text) {
  const auto& voci = sources.vocabulary.vocabolario.voci;
  if (voci.empty()) return;
  std::set<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (const auto& f : report.findings) spans.emplace(f.start, f.end);
  for (auto& hit : vocabulary::find_vocabulary_matches(voci, text)) {
    if (!spans.emplace(hit.start, hit.end).second) continue;
    add_hit(report, std::move(hit));
  }
}

}  // namespace

std::string_view severity_label(std::uint8_t severity) {
  static constexpr std::string_view kLabels[] = {"Basso", "Medio", "Alto"};
  return kLabels[std::min<std::uint8_t>(severity, 2)];
}

std::vector<records::ScanFinding> leak_findings_for_result(std::span<const LeakFinding> findings) {
  std::vector<records::ScanFinding> out;
  out.reserve(findings.size());
  for (const auto& f : findings) {
    out.push_back(records::ScanFinding{f.kind, f.value, f.start, f.end, std::string(severity_label(f.severity))});
  }
  return out;
}

records::ScanResult final_check(const DetectionSources& sources, std::string_view protected_text) {
  LeakReport report = leak_scanner::scan_text_for_leaks(protected_text);
  add_dictionary_hits(report, sources, protected_text);
  add_names(report, sources.names.setup(), protected_text);
  add_vocabulary_hits(report, sources, protected_text);

  records::ScanResult result;
  result.blocked = report.blocked;
  result.risk = std::string(severity_label(report.max_severity));
  result.residual_count = report.residual_entities.size();
  result.findings_count = report.findings.size();
  result.findings = leak_findings_for_result(report.findings);
  return result;
}

}  // namespace zandrelo::pipeline
