// The final check: the leak scan, then names, then the personal vocabulary,
// into one report.
#include "zandrelo/app/final_check.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/vocabulary/matching.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"

namespace zandrelo::app {
namespace {

using leak_scanner::LeakFinding;
using leak_scanner::LeakReport;

void add_blocking(LeakReport& report, LeakFinding finding) {
  report.findings.push_back(std::move(finding));
  report.max_severity = leak_scanner::kHigh;
  report.blocked = true;
}

void add_incomplete(LeakReport& report, std::string value) {
  add_blocking(report, LeakFinding{std::string(leak_scanner::kind::kControlloIncompleto), std::move(value), 0, 0,
                                   leak_scanner::kHigh});
}

void add_hit(LeakReport& report, records::DetectedEntity hit) {
  add_blocking(report, LeakFinding{std::string(records::name_of(hit.category)), hit.original_value, hit.start,
                                   hit.end, leak_scanner::kHigh});
  report.residual_entities.push_back(std::move(hit));
}

// Whether a span overlaps any span added so far, in O(log n) per question:
// a span [s, e) overlaps one of the added spans exactly when, among those
// starting before e, the furthest end lies past s. The starts of every span
// that may be added are known beforehand, so a Fenwick tree over them keeps
// that furthest end for each prefix. A 10 MB text left unprotected has tens
// of thousands of findings and names; a pairwise test would cost their
// product.
class SpanIndex {
 public:
  explicit SpanIndex(std::vector<std::uint64_t> starts) : starts_(std::move(starts)) {
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
    furthest_.assign(starts_.size() + 1, 0);
  }

  void add(std::uint64_t start, std::uint64_t end) {
    const auto at = std::lower_bound(starts_.begin(), starts_.end(), start);
    for (std::size_t i = static_cast<std::size_t>(at - starts_.begin()) + 1; i < furthest_.size(); i += i & (~i + 1)) {
      furthest_[i] = std::max(furthest_[i], end);
    }
  }

  [[nodiscard]] bool overlaps(std::uint64_t start, std::uint64_t end) const {
    // The spans starting before `end` are the first `count` starts.
    std::size_t count = static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin());
    std::uint64_t furthest = 0;
    for (; count > 0; count -= count & (~count + 1)) furthest = std::max(furthest, furthest_[count]);
    return furthest > start;
  }

 private:
  std::vector<std::uint64_t> starts_;
  std::vector<std::uint64_t> furthest_;  // 1-based
};

void add_names(LeakReport& report, const ner::NerProviderSetup& ner, std::string_view text) {
  if (ner.unavailable_reason) {
    diagnostic_line(final_check_line(*ner.unavailable_reason));
    add_incomplete(report, *ner.unavailable_reason);
    return;
  }
  // Names not checked are never passed as none found.
  if (!ner.provider || !ner.provider->is_available()) {
    diagnostic_line(final_check_line(kNerNotActiveText));
    add_incomplete(report, std::string(kNerNotActiveText));
    return;
  }
  auto hits = ner.provider->detect(text);
  if (!hits) {
    // The failure's kind and nothing of its text: an invalid answer is
    // quoted whole in it, names from the user's text included.
    diagnostic_line(final_check_line(ner_no_answer_text(hits.error().kind)));
    add_incomplete(report, "");
    return;
  }

  std::vector<std::uint64_t> starts;
  starts.reserve(report.findings.size() + hits->size());
  for (const auto& f : report.findings) starts.push_back(f.start);
  for (const auto& h : *hits) starts.push_back(h.start);
  SpanIndex taken(std::move(starts));
  for (const auto& f : report.findings) taken.add(f.start, f.end);
  for (auto& hit : *hits) {
    if (taken.overlaps(hit.start, hit.end)) continue;
    taken.add(hit.start, hit.end);
    add_hit(report, std::move(hit));
  }
}

void add_vocabulary_hits(LeakReport& report, std::string_view text, const StorageState& storage) {
  const auto vocabulary = vocabulary::load_personal_vocabulary(storage.key(), storage.vocabulary_path());
  if (!vocabulary) return;
  std::set<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (const auto& f : report.findings) spans.emplace(f.start, f.end);
  for (auto& hit : vocabulary::find_vocabulary_matches(vocabulary->voci, text)) {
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

records::ScanResult final_leak_check(const AppHandle& app, std::string_view protected_text, const StorageState& storage) {
  return final_leak_check(ner::build_ner_provider(app), protected_text, storage);
}

records::ScanResult final_leak_check(const ner::NerProviderSetup& ner, std::string_view protected_text,
                            const StorageState& storage) {
  LeakReport report = leak_scanner::scan_text_for_leaks(protected_text);
  add_names(report, ner, protected_text);
  add_vocabulary_hits(report, protected_text, storage);

  records::ScanResult result;
  result.blocked = report.blocked;
  result.risk = std::string(severity_label(report.max_severity));
  result.residual_count = report.residual_entities.size();
  result.findings_count = report.findings.size();
  result.findings = leak_findings_for_result(report.findings);
  return result;
}

}  // namespace zandrelo::app
