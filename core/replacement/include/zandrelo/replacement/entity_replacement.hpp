// zandrelo/replacement/entity_replacement.hpp — cutting entities out of a
// text from its end towards its start.
//
// Both protection modes replace entities the same way; only the replacement
// text differs (a numbered placeholder, or the bare label). This is that one
// way:
//
//   1. The entities are put in order of `end`, largest first, by a stable
//      sort of references: entities with equal ends keep their input order.
//   2. Each is visited in that order against the working text as the
//      replacements before it left it, of length L. It is skipped, with no
//      other effect, when
//        - start >= L, or end > L (outside the working text), or
//        - start > end, or
//        - start or end falls inside a UTF-8 character of the working text.
//      Otherwise `replacement(entity)` is called, and bytes start..end of the
//      working text become the text it returns.
//
// Going from the end means an entity lying wholly before those already
// replaced finds its own bytes at its own offsets. Entities are not checked
// against each other: one that overlaps a replacement made before it cuts
// into that replacement, or is skipped when the text has become shorter
// than its end. The bytes between start and end are never compared with
// `original_value`.
//
//   std::string out = replace_entities_from_end(text, entities,
//       [](const records::DetectedEntity& e) { return std::string("[X]"); });
//
// `replacement` is called exactly once per replaced entity, in visiting
// order, and never for a skipped one: pseudonymisation numbers its
// placeholders inside it. Nothing fails; the entities are never copied.
//
// Cost: replacements that lie before everything already replaced (the
// usual case: entities that do not overlap) are collected as pieces and the
// result is joined once, so n entities over a text of t bytes cost
// O(n log n + t), not O(n t) as shifting one string per replacement would.
// The result is byte for byte the one of editing one string in place, in
// this order.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::replacement {

// The text that takes the place of one entity.
using ReplacementFor = std::function<std::string(const records::DetectedEntity&)>;

[[nodiscard]] std::string replace_entities_from_end(std::string_view text,
                                                    std::span<const records::DetectedEntity> entities,
                                                    const ReplacementFor& replacement);

}  // namespace zandrelo::replacement
