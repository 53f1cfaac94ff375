// zandrelo/detection/address_extension.hpp — a street found by name
// recognition grown into the whole address.
//
// Name recognition finds "Via Roma" as a place; the house number, CAP, town
// and province after it ("12, 20121 Milano (MI)") are left readable, or
// found apart as a CAP and a town. `extend_addresses` takes the merged
// entity list of a detection and:
//   - makes every place whose text begins with a street-type word ("via",
//     "viale", "P.zza", "località"...) a `Via`, and grows it over the tail of
//     the address after it: house number, interno, scala, piano, CAP, town,
//     province;
//   - makes a place right after a street-type word ("via [Roma] 12") a
//     `Via` from that word on, when a house number follows it;
//   - takes into the grown span the CAP, town, province and house-number
//     entities that lie wholly inside it (they are parts of the address),
//     and stops the growth before any other entity, so the list keeps no two
//     entities overlapping.
// The list keeps its order; grown entities keep their source, confidence
// and review status, take the text of their new span as `original_value`,
// and a place's id "ner_CITTA_k" becomes "ner_INDIRIZZO_k". Entities whose
// offsets do not fit the text are left as they are.
//
//   text: "abita in Via Roma 12, 20121 Milano"
//   in:  Cap 22..27 (rule), Citta "Via Roma" 9..17, Citta "Milano" 28..34
//   out: Via "Via Roma 12, 20121 Milano" 9..34
#pragma once

#include <string_view>
#include <vector>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

[[nodiscard]] std::vector<records::DetectedEntity> extend_addresses(std::vector<records::DetectedEntity> entities,
                                                                    std::string_view text);

}  // namespace zandrelo::detection
