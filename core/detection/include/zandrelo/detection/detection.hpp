// zandrelo/detection/detection.hpp — deterministic detection of personal data.
//
// This library finds Italian identifiers and contact data in a UTF-8 text
// with eight fixed rules, keeps the candidates that do not overlap, knows the
// placeholder label of every category, and fingerprints a scanned text so a
// later question can tell whether the scan still describes it.
//
//   auto found = detection::detect_with_rules(text);
//   if (found.incomplete) log("rilevamento incompleto");   // a search hit its work limit
//   for (const auto& e : found.entities) ...               // ascending by start, none overlapping
//
//   records::CoperturaScansione coverage{...};
//   coverage.impronta_testo = detection::text_fingerprint(text);
//   bool fresh = detection::coverage_matches(coverage, detection::text_fingerprint(current_text),
//                                            active_ids, enabled_terms);
//
// Headers:
//   labels.hpp      placeholder_label and the label table
//   rules.hpp       the eight rules and their checks (codice fiscale, partita
//                   IVA, IBAN, card, e-mail, PEC, telephone, postal code)
//   engine.hpp      detect_with_rules and its priority order
//   selection.hpp   keep_non_overlapping, the greedy selection every source uses
//   fingerprint.hpp text_fingerprint (SipHash-1-3, siphash.hpp)
//   freshness.hpp   coverage_matches
//   address_extension.hpp  extend_addresses: a street found by name
//                   recognition grown over its house number, CAP and town
//
// What it refuses: nothing. No operation here fails: every text gives a
// possibly empty list. A text that is not UTF-8 cannot be searched, and a
// search that hits the regular-expression layer's work limit has an unknown
// answer; both set `incomplete` rather than pass for "nothing found".
//
// Threads: the rules' patterns are compiled once per process, on first use,
// safely from any thread, and then only read; everything else is per call.
// Offsets are UTF-8 byte offsets, spans half-open.
#pragma once

#include "zandrelo/detection/address_extension.hpp"
#include "zandrelo/detection/engine.hpp"
#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/detection/freshness.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/rules.hpp"
#include "zandrelo/detection/selection.hpp"
#include "zandrelo/detection/siphash.hpp"
