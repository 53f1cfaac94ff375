// zandrelo/dictionaries/value_part.hpp — the cue a pattern keeps outside
// its entity.
//
// The dialect has no look-behind and reports whole matches only, so a
// pattern that needs a cue word to fire ("affetto da", "Diagnosi:",
// "dott.") would put the cue into the entity: "[DIAGNOSI_1]" where
// "è affetto da [DIAGNOSI_1]" reads as the document did. A pattern that
// ends in a group named `valore`, at its top level, marks that part as the
// entity:
//
//   (?i:affett[oa]\s{1,3}da)\s{1,3}(?P<valore>diabete|asma)
//
// Everything before the group is the cue. Matching finds the whole match as
// before, then runs the cue alone at its start, inside the match: where the
// cue ends, the entity begins. A cue is thus best written so that its own
// first way of matching is the one the whole pattern takes (greedy blanks at
// its end, longer alternatives first). Elsewhere a group named `valore`
// means nothing, and a pattern without it keeps its whole match.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::dictionaries {

// The text of the pattern before its closing `valore` group, when the
// pattern ends in one at its top level with no alternation beside it;
// nothing otherwise (and for an empty cue).
[[nodiscard]] std::optional<std::string> cue_before_value(std::string_view regex);

}  // namespace zandrelo::dictionaries
