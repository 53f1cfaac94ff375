// The stages of the scan, each over the whole text, in the order
// scan_text_for_leaks runs them.
#pragma once

#include <string_view>
#include <vector>

#include "zandrelo/leak_scanner/leak_scanner.hpp"

namespace zandrelo::leak_scanner {

// What a stage found, and whether it could look everywhere.
struct StageFindings {
  std::vector<LeakFinding> findings;
  bool incomplete = false;
};

// Stages 1 and 2: the rules' hits on the text, then those on its normalised
// form mapped back and kept when they overlap nothing already found (or
// replacing what they overlap, when they would be high and it is not:
// leak_scanner.hpp).
struct ResidualEntities {
  std::vector<records::DetectedEntity> entities;
  bool incomplete = false;
};
ResidualEntities find_residual_entities(std::string_view text);

// Stage 3, for one entity.
LeakFinding residual_finding(const records::DetectedEntity& entity);

StageFindings find_ip_addresses(std::string_view text);   // stage 4
StageFindings find_keys_and_tokens(std::string_view text);  // stage 5
StageFindings find_digit_runs(std::string_view text);     // stage 6

// Stage 7: the machine-data rules' hits (a password after its cue, a private
// link, a host name, a device identifier) that overlap no finding so far,
// added as residual entities and findings: high for a secret or a private
// link, medium otherwise. A search that could not be made sets `incomplete`.
void add_machine_data(LeakReport& report, std::string_view text, bool& incomplete);

}  // namespace zandrelo::leak_scanner
