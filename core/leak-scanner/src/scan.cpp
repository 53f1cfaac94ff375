/*
 * Runs the leak scan stages in a fixed order into one report: residual entities and their findings
 * first, then IP addresses, keys and tokens, digit runs, altered placeholders and machine-data
 * hits. Any stage that cannot finish sets one shared flag, which adds a single blocking
 * ControlloIncompleto finding; severity and blocking are computed last so that this finding
 * counts.
 */
#include <algorithm>
#include <iterator>
#include <utility>

#include "stages.hpp"

namespace zandrelo::leak_scanner {

LeakReport scan_text_for_leaks(std::string_view text) {
  LeakReport report;
  bool incomplete = false;
  const auto add = [&](StageFindings stage) {
    incomplete = incomplete || stage.incomplete;
    report.findings.insert(report.findings.end(), std::make_move_iterator(stage.findings.begin()),
                           std::make_move_iterator(stage.findings.end()));
  };

  ResidualEntities residual = find_residual_entities(text);  // stages 1 and 2
  incomplete = residual.incomplete;
  report.residual_entities = std::move(residual.entities);
  for (const auto& e : report.residual_entities) report.findings.push_back(residual_finding(e));  // stage 3

  add(find_ip_addresses(text));
  add(find_keys_and_tokens(text));
  add(find_digit_runs(text));
  for (std::string& fragment : find_altered_placeholders(text))
    report.findings.push_back({std::string(kind::kPlaceholderAlterato), std::move(fragment), 0, 0, kMedium});
  // Runs after every other stage because it drops machine-data hits overlapping any finding
  // already in the report, and it updates the flag by reference.
  add_machine_data(report, text, incomplete);

  // What could not be searched may hold anything: the report must block.
  if (incomplete) report.findings.push_back({std::string(kind::kControlloIncompleto), "", 0, 0, kHigh});

  for (const LeakFinding& f : report.findings) report.max_severity = std::max(report.max_severity, f.severity);
  report.blocked = report.max_severity == kHigh;
  return report;
}

}  // namespace zandrelo::leak_scanner
