// zandrelo/pipeline/detection_run.hpp — every source over one text, merged
// into the list the user reviews, with what the run covered.
//
// In this order, each merged as merge.hpp says (the order is the priority):
//   1. the rules (detect_with_rules);
//   2. the personal vocabulary's hits (its enabled terms; their count is
//      `voci_vocabolario`);
//   3. the active dictionaries' hits; a dictionary with a pattern that hit
//      the work bound was not fully applied: it counts as missing, not used;
//   4. name recognition: no provider gives `ner_error` its reason; a
//      provider not available gives kNerNotActiveText; a failed call gives
//      the failure's text, and the list keeps what the others found.
// `dizionari_usati` are the registry's ids (ascending); `dizionari_mancanti`
// the active ids without a registered dictionary, in selection order, then
// those not fully applied; `impronta_testo` the text's fingerprint.
//
//   records::DetectionResult found = detect_entities(sources, text);
#pragma once

#include <string_view>

#include "zandrelo/pipeline/sources.hpp"
#include "zandrelo/records/command_records.hpp"

namespace zandrelo::pipeline {

// A provider that is not available and gives no reason: the detection's
// ner_error, the final check's finding value and its line.
inline constexpr std::string_view kNerNotActiveText = "NER non attivo in questa build (solo regole deterministiche).";

[[nodiscard]] records::DetectionResult detect_entities(const DetectionSources& sources, std::string_view text);

}  // namespace zandrelo::pipeline
