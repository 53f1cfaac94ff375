// zandrelo/leak_scanner/altered_placeholders.hpp — brackets that are not
// placeholders.
//
// `find_altered_placeholders` walks the text for "[" and reports every
// bracket fragment that does not have the placeholder form:
//   - "[" ... "]" with no "[" between: the inner text must be one or more
//     of A-Z and "_", optionally followed by "_" and digits
//     (^[A-Z_]+(?:_[0-9]+)?$, "$" at the very end only: "[PERSONA\n]" is not
//     a placeholder). [PERSONA_1], [PERSONA] and [__1] pass; [persona_1],
//     [PERSONA 1], [_1] and [] are reported whole.
//   - "[" with another "[" or the end of the text before any "]": reported
//     as "[" and the run of A-Z, 0-9 and "_" right after it ("[PERSONA_1"
//     at the end of a text; "[" alone before a blank or a second "[", so
//     "[[EMAIL_2]]" gives one "[").
// A "]" with no "[" is ignored. Each fragment text is reported once, in the
// order of first occurrence.
//
//   find_altered_placeholders("[PERSONA_1] [persona_1] [ x [persona_1]");
//   // {"[persona_1]", "["}
//
// Never fails. Should the form check ever be unable to decide (the
// regular-expression layer's work limit), the fragment is reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::leak_scanner {

[[nodiscard]] std::vector<std::string> find_altered_placeholders(std::string_view text);

}  // namespace zandrelo::leak_scanner
