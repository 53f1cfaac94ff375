// zandrelo/app/final_check.hpp — whether a protected text may leave the
// application: the body of `scan_leak` and the first step of the export.
//
// Three sources, their findings in this order in one list:
//   1. the leak scanner (zandrelo/leak_scanner): what it reports, severities
//      1 and 2 as it gives them;
//   2. name recognition, a provider built afresh for every check: each name
//      found is a finding of severity 2 (kind its category, NomeCompleto,
//      Citta or Azienda) unless it overlaps any finding already in the list
//      (touching spans do not overlap). A check that could not ask for names
//      is one finding "ControlloIncompleto", span 0..0, severity 2, and one
//      stderr line:
//        no sidecar, or not usable    value the provider's reason;
//                                     "controllo finale: <reason>, blocco"
//        provider not available and   value "NER non attivo in questa build (solo regole
//        no reason                    deterministiche)."; the same line with that text
//        the call failed              value empty; "controllo finale: il NER non ha risposto
//                                     (<kind>), blocco", the failure's kind alone (Timeout,
//                                     InvalidOutput, ...): its text can quote the user's
//   3. the personal vocabulary, read afresh from `vocabolario.enc`: each hit
//      a finding of severity 2 unless a finding already in the list has
//      exactly its span. A vocabulary that cannot be read is skipped
//      silently, as an empty one.
// Names and vocabulary hits also count as residual entities. A finding of
// severity 2 blocks; the risk is the label of the highest severity.
//
//   records::ScanResult r = final_leak_check(app, protected_text, storage);
//   // r.blocked, r.risk ("Basso", "Medio", "Alto"), r.residual_count, r.findings
//
// Nothing fails and nothing is kept between checks; the lines above are the
// only ones written. The cost is one sidecar run (two when the text has
// words in capitals), bounded by its time-out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/records/command_records.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/leak_scanner/leak_scanner.hpp"
#include "zandrelo/ner/provider.hpp"

namespace zandrelo::app {

// "Basso" for 0, "Medio" for 1, "Alto" for 2 (and above).
[[nodiscard]] std::string_view severity_label(std::uint8_t severity);

// One ScanFinding per LeakFinding, in order: the kind as category, the
// severity as its label.
[[nodiscard]] std::vector<records::ScanFinding> leak_findings_for_result(std::span<const leak_scanner::LeakFinding> findings);

// The check with the provider that build_ner_provider gives for `app`.
[[nodiscard]] records::ScanResult final_leak_check(const AppHandle& app, std::string_view protected_text,
                                          const StorageState& storage);

// The check with a provider already built (tests give one with a short
// time-out).
[[nodiscard]] records::ScanResult final_leak_check(const ner::NerProviderSetup& ner, std::string_view protected_text,
                                          const StorageState& storage);

}  // namespace zandrelo::app
