// zandrelo/pipeline/final_check.hpp — whether a protected text may leave
// the application: the body of `scan_leak`, and what the export gate asks
// of every text it writes.
//
// Four sources, their findings in one list:
//   1. the leak scanner (zandrelo/leak_scanner): what it reports, severities
//      1 and 2 as it gives them;
//   2. the active dictionaries, in the scanner's residual-entity stage: each
//      hit a finding (kind its category) standing right after the scanner's
//      residual-entity findings, severity 2 for a pattern of confidence High
//      and 1 otherwise, unless the scanner already reports its very span at
//      least as severely; each one counts as a residual entity;
//   3. name recognition, the sources' provider: each name found is a
//      finding of severity 2 (kind its category, NomeCompleto, Citta or
//      Azienda) unless it overlaps any finding already in the list (touching
//      spans do not overlap; findings at 0..0 overlap nothing). A check that
//      could not ask for names is one finding "ControlloIncompleto", span
//      0..0, severity 2, and one stderr line:
//        no sidecar, or not usable    value the provider's reason;
//                                     "controllo finale: <reason>, blocco"
//        provider not available and   value kNerNotActiveText; the same line
//        no reason                    with that text
//        the call failed              value empty; "controllo finale: il NER non ha risposto
//                                     (<kind>), blocco", the failure's kind alone (Timeout,
//                                     InvalidOutput, ...): its text can quote the user's
//   4. the personal vocabulary of the sources: each hit a finding of
//      severity 2 unless a finding already in the list has exactly its span.
// Names and vocabulary hits also count as residual entities. A finding of
// severity 2 blocks; the risk is the label of the highest severity.
//
//   records::ScanResult r = final_check(sources, protected_text);
//   // r.blocked, r.risk ("Basso", "Medio", "Alto"), r.residual_count, r.findings
//
// Nothing fails and nothing is kept between checks: the same sources check
// any number of texts. The lines above (and the dictionaries' line for a
// pattern not applied) are the only ones written. The cost is one sidecar
// run (two when the text has words in capitals), bounded by its time-out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/ner/error.hpp"
#include "zandrelo/pipeline/sources.hpp"
#include "zandrelo/records/command_records.hpp"

namespace zandrelo::pipeline {

[[nodiscard]] records::ScanResult final_check(const DetectionSources& sources, std::string_view protected_text);

// "Basso" for 0, "Medio" for 1, "Alto" for 2 (and above).
[[nodiscard]] std::string_view severity_label(std::uint8_t severity);

// One ScanFinding per LeakFinding, in order: the kind as category, the
// severity as its label.
[[nodiscard]] std::vector<records::ScanFinding> leak_findings_for_result(
    std::span<const leak_scanner::LeakFinding> findings);

// The final check's stderr lines, without their line feed: the check that
// blocks for want of names, by the reason, or by the failed call's kind
// alone (its text can quote the user's).
[[nodiscard]] std::string final_check_line(std::string_view reason);
[[nodiscard]] std::string ner_no_answer_text(ner::NerError::Kind kind);

}  // namespace zandrelo::pipeline
