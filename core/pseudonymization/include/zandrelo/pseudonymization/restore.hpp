// zandrelo/pseudonymization/restore.hpp — putting original values back into
// an AI answer.
//
// `restore_placeholders` takes an answer written about a pseudonymised text
// and the mapping of that protection, and puts each entry's original value
// back in place of its placeholder. The entries are handled one after
// another, in mapping order, each on the text as the entries before it left
// it (so a later entry may replace text inside an earlier entry's value):
//
//   1. Exact: when the working text contains the placeholder (bytes,
//      case-sensitive), every non-overlapping occurrence, left to right, is
//      replaced by the value; the values inserted are not searched again
//      for this entry. One entry restored, however many occurrences.
//   2. Otherwise tolerant: the inner text (the placeholder without its
//      leading "[" and trailing "]") is escaped and searched with
//        \*{0,2}[\[<]\s*INNER\s*[\]>]\*{0,2}|\bINNER\b
//      in the regular-expression dialect (Unicode \s and \b, leftmost-first):
//      brackets or angle brackets in any pairing, blanks inside, bold
//      asterisks around, or the bare word. The first match only is replaced
//      by the value, and the matched text goes to `altered`.
//   3. Otherwise the placeholder, as written in the mapping, goes to
//      `missing`.
// Values are inserted literally: "$1" or a backslash in a value is copied
// as it is.
//
//   // mapping [PERSONA_1] -> Mario Rossi, [EMAIL_1] -> m@example.it
//   auto r = restore_placeholders("Caro < PERSONA_1 >, ...", mapping);
//   r.restored_text;   // "Caro Mario Rossi, ..."
//   r.altered;         // {"< PERSONA_1 >"}
//   r.missing;         // {"[EMAIL_1]"}
//   r.total, r.restored;   // 2, 1
//
// Invariants of the outcome: restored + missing.size() == total, and
// altered.size() <= restored; both lists keep mapping order.
//
// Entries that cannot be looked for. A placeholder that is empty, or made
// only of "[" and "]", never comes from pseudonymisation: it goes to
// `missing` without touching the text (an empty placeholder would be found
// "everywhere", and its tolerant pattern would match nothing but brackets).
// When the tolerant search cannot be made at all (the answer is not UTF-8,
// the pattern is refused by the engine's size limit, or the search hits the
// engine's work limit), the entry is likewise reported missing rather than
// restored somewhere arbitrary.
//
// Cost. When every placeholder has the form "[" X "]" (X non-empty, without
// brackets), no value holds a bracket and the answer's own stray brackets
// cannot join text around a value into a new placeholder, the exact steps
// are found in one scan of the answer and applied in one pass: O(answer +
// mapping), not O(answer x mapping). A tolerant step costs one pass over
// the text; its match joins the one pass when it lies in untouched answer
// text and the condition still holds after it. Whenever that cannot be
// shown, the remaining entries are handled literally one by one. Both ways
// give the same outcome byte for byte. While the text is unchanged,
// tolerant searches reuse one conversion of it.
//
// Nothing fails and nothing is kept between calls; any thread may call it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/records/mapping.hpp"

namespace zandrelo::pseudonymization {

struct RestoreOutcome {
  std::string restored_text;
  std::vector<std::string> missing;  // placeholders as in the mapping
  std::vector<std::string> altered;  // the answer's text that the tolerant pattern matched
  std::uint64_t total = 0;           // entries in the mapping
  std::uint64_t restored = 0;        // entries restored, exactly or tolerantly

  bool operator==(const RestoreOutcome&) const = default;
};

[[nodiscard]] RestoreOutcome restore_placeholders(std::string_view answer, const records::EntityMapping& mapping);

}  // namespace zandrelo::pseudonymization
