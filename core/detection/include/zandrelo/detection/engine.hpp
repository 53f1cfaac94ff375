// zandrelo/detection/engine.hpp — the rule engine.
//
// `detect_with_rules` runs the rules (rules.hpp) over one text in a fixed
// order (codice fiscale, partita IVA, IBAN, e-mail, PEC, telephone, postal
// code, card, then the personal-data rules: birth date, age, birth place,
// sex, citizenship, province) and turns their candidates into one list, ascending by
// start, in which no two entities overlap. Where rules disagree about a
// stretch of text, the candidate that stands is decided by
// `rule_priority_less`:
//   1. the longer span (bytes);
//   2. then the validated candidate;
//   3. then the earlier start;
//   4. then the smaller category name, bytewise (`PartitaIva` before
//      `Telefono`, `Cap` before `CartaCredito`): the name, not the index.
// Candidates equal in all four keep the order of a stable sort by start over
// the rule order. Kept entities are returned exactly as their rule made
// them: ids and placeholder counters are never renumbered, so a dropped
// candidate leaves a gap.
//
//   auto r = detect_with_rules("Carta 4111111111111111, CAP 00100");
//   // r.entities: cc_0 (the card, not the partita IVA inside it), cap_0
//
// No failure result: every text gives a possibly empty list. `incomplete` is
// set when any rule's search could not be completed (see rules.hpp); the
// other rules' entities are still ordered and selected the same way, and a
// caller that must not miss anything (the leak check) treats the result as
// unusable. The engine keeps no state; two calls may run at once on
// different texts.
#pragma once

#include <string_view>
#include <vector>

#include "zandrelo/detection/rules.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

[[nodiscard]] RuleResult detect_with_rules(std::string_view text);

// The same engine without the machine-data rules (IP addresses, secrets,
// private links, host names, device identifiers): for the leak check, which
// reads addresses and keys with its own stages, and whose identifier
// findings must not give way to a longer machine-data reading of the same
// bytes (an IMEI over a card number, a private link over an e-mail address).
[[nodiscard]] RuleResult detect_with_identifier_rules(std::string_view text);

// True when a goes before b. Reads only start, end, the validation flag and
// the category.
[[nodiscard]] bool rule_priority_less(const records::DetectedEntity& a, const records::DetectedEntity& b);

// The engine's work after gathering, on candidates in rule order: a stable
// sort by start, a stable sort by priority, greedy selection
// (selection.hpp), and the kept entities by start.
[[nodiscard]] std::vector<records::DetectedEntity> select_rule_candidates(
    std::vector<records::DetectedEntity> candidates);

}  // namespace zandrelo::detection
