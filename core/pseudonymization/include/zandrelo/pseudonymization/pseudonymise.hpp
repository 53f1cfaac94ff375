// zandrelo/pseudonymization/pseudonymise.hpp — numbered placeholders and the
// mapping that undoes them.
//
// `pseudonymise_text` replaces every entity it is given by a placeholder
// "[" label "_" n "]" and records, for each placeholder, the original value it
// stands for. Entities are cut from the end of the text by the rule of
// entity_replacement.hpp (outside the working text, start > end, or cutting a
// UTF-8 character: skipped).
//
// Numbering, so that an AI reading the text follows who is who:
//   - one value, one placeholder: entities whose label is the same and whose
//     `original_value` is the same once letter case is folded and runs of
//     white space are one blank share a placeholder; different values never
//     do;
//   - numbers follow reading order (by start, then input order): the first
//     value of a label in the text is 1;
//   - one counter per label, not per category, created empty for every call:
//     a `Nome` "Mario" and a `Cognome` "Rossi" are [PERSONA_1] and
//     [PERSONA_2];
//   - an entity that cannot be replaced in the untouched text takes no
//     number; one that overlaps another may be skipped at its turn and then
//     leaves its number unused.
// The mapping holds one entry per placeholder written, in number order of
// first appearance, with the value as it was first written.
//
//   // "Mario Rossi scrive a Roma. Firmato: MARIO ROSSI", with NomeCompleto
//   // 0..11, Citta 21..25 and NomeCompleto 36..47:
//   auto r = pseudonymise_text(text, entities);
//   r.protected_text;   // "[PERSONA_1] scrive a [CITTA_1]. Firmato: [PERSONA_1]"
//   r.mapping;          // [PERSONA_1] Mario Rossi, [CITTA_1] Roma
//
// Only start, end, category and original_value are read; the review status
// is not: the caller chooses which entities go (and checks that they fit the
// text). Nothing fails; nothing is kept between calls.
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
  records::EntityMapping mapping;  // one entry per placeholder, in order of first appearance

  bool operator==(const PseudonymisedText&) const = default;
};

[[nodiscard]] PseudonymisedText pseudonymise_text(std::string_view text,
                                                  std::span<const records::DetectedEntity> entities);

}  // namespace zandrelo::pseudonymization
