// zandrelo/anonymization/anonymization.hpp — irreversible protection.
//
// `anonymise_text` replaces every entity it is given by its category's
// placeholder label in square brackets and remembers nothing: no counter,
// no mapping, so the original values cannot come back.
//
//   // "Mario Rossi scrive a Roma. Firmato: Mario Rossi", with NomeCompleto
//   // 0..11, Citta 21..25 and NomeCompleto 36..47:
//   anonymise_text(text, entities);
//   // "[PERSONA] scrive a [CITTA]. Firmato: [PERSONA]"
//
// Every entity given is replaced, whatever its review status: the caller
// chooses which go. Entities are visited from the end of the text and
// skipped when they fall outside the working text, run backwards
// (start > end) or cut a UTF-8 character (entity_replacement.hpp, which
// pseudonymisation shares). The label comes from `placeholder_label`, so
// categories that share a label look alike here ([PERSONA] for `Nome` and
// `Cognome`).
//
// Nothing fails and nothing is kept between calls; any thread may call it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "zandrelo/records/entity.hpp"
#include "zandrelo/replacement/entity_replacement.hpp"

namespace zandrelo::anonymization {

// "[" label "]": "[CODICE_FISCALE]".
[[nodiscard]] std::string bare_label(records::EntityCategory category);

// The protected text.
[[nodiscard]] std::string anonymise_text(std::string_view text, std::span<const records::DetectedEntity> entities);

}  // namespace zandrelo::anonymization
