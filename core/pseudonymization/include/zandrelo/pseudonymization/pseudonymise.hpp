// zandrelo/pseudonymization/pseudonymise.hpp — numbered placeholders and the
// mapping that undoes them.
//
// `pseudonymise_text` replaces every entity it is given by a placeholder
// "[" label "_" n "]" and records, for each replacement, the entity's
// `original_value` under that placeholder. Entities are visited from the end
// of the text and skipped by the rule of entity_replacement.hpp (outside the
// working text, start > end, or cutting a UTF-8 character); a skipped
// entity takes no number and adds no mapping entry.
//
// Numbering:
//   - one counter per label, not per category, created empty for every call:
//     a `Nome` and a `Cognome` become [PERSONA_1] and [PERSONA_2];
//   - numbers count from the end of the text: of the entities sharing a
//     label, the one nearest the end gets 1; of two with the same end, the
//     one earlier in the input is replaced first and takes the lower number;
//   - equal values are not merged: every replacement has its own
//     placeholder, and no two mapping entries share one.
// The mapping lists the entries in replacement order, so its first entry is
// the replacement nearest the end of the text.
//
//   // "Mario Rossi scrive a Roma. Firmato: Mario Rossi", with NomeCompleto
//   // 0..11, Citta 21..25 and NomeCompleto 36..47:
//   auto r = pseudonymise_text(text, entities);
//   r.protected_text;   // "[PERSONA_2] scrive a [CITTA_1]. Firmato: [PERSONA_1]"
//   r.mapping;          // [PERSONA_1] Mario Rossi, [CITTA_1] Roma, [PERSONA_2] Mario Rossi
//
// Only start, end, category and original_value are read; the review status
// is not: the caller chooses which entities go. The text between start and
// end is never compared with original_value. Nothing fails; nothing is kept
// between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/mapping.hpp"

namespace zandrelo::pseudonymization {

// Label text -> the last number given under it.
using PlaceholderCounters = std::map<std::string, std::uint64_t, std::less<>>;

// Increases the counter of the category's label (created at 0) and gives
// "[" label "_" counter "]": the first placeholder of a label is number 1.
[[nodiscard]] std::string next_placeholder(PlaceholderCounters& counters, records::EntityCategory category);

struct PseudonymisedText {
  std::string protected_text;
  records::EntityMapping mapping;  // one entry per replacement, in replacement order

  bool operator==(const PseudonymisedText&) const = default;
};

[[nodiscard]] PseudonymisedText pseudonymise_text(std::string_view text,
                                                  std::span<const records::DetectedEntity> entities);

}  // namespace zandrelo::pseudonymization
