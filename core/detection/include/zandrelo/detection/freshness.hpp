// zandrelo/detection/freshness.hpp — does a scan still describe the text?
//
// `coverage_matches` answers the freshness question with the coverage that a
// detection run handed out and the current state. The scan is fresh when
//   1. the coverage's `impronta_testo` equals `fingerprint` (the current
//      text's `text_fingerprint`), and
//   2. its `voci_vocabolario` equals the number of enabled vocabulary
//      entries now, and
//   3. the set of ids in `dizionari_usati` and `dizionari_mancanti` together
//      equals the set of active dictionary ids now (active but not loaded
//      included): order, repeats and the split between the two lists do not
//      matter; ids are compared byte for byte, so letter case counts.
// Name recognition (`ner_attivo`, `ner_modello`) is never compared: a change
// there does not make a scan stale.
//
//   coverage_matches(coverage, text_fingerprint(text), active_ids, enabled_terms)
//
// Nothing is modified and no id is copied. It cannot fail: a coverage that
// does not read is refused by its reader before it gets here.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "zandrelo/records/coverage.hpp"

namespace zandrelo::detection {

[[nodiscard]] bool coverage_matches(const records::CoperturaScansione& coverage, std::uint64_t fingerprint,
                                    std::span<const std::string> active_ids, std::uint64_t enabled_vocabulary_count);

}  // namespace zandrelo::detection
