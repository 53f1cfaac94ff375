// zandrelo/pseudonymization/restore.hpp — putting original values back into
// an AI answer.
//
// `restore_placeholders` takes an answer written about a pseudonymised text
// and the mapping of that protection, and puts each entry's original value
// back in place of every placeholder of it the answer holds, in any form an
// assistant writes one, in one pass over the answer:
//
//   - the placeholder itself, "[PERSONA_2]";
//   - in other brackets or letter case, with blanks, a hyphen or nothing
//     before the number, markdown escapes or bold and italic markers inside
//     the brackets: "[persona 2]", "\[PERSONA\_2\]", "«PERSONA_2»",
//     "<PERSONA-2>", "[ **Persona_2** ]" (any opener with any closer of
//     [ ] < > ( ) { } « » ［ ］);
//   - bare, as a word of its own: "Persona_2" (markers around it stay:
//     "**PERSONA_2**" gives "**Mario Rossi**");
//   - with words put inside its brackets, "[PERSONA_2 Rossi]": the value
//     takes the place of the label and number, the words stay, and the whole
//     is reported, since the assistant guessed at the data.
// Every form other than the placeholder itself goes to `altered`, each
// distinct text once, in order of first appearance. "PERSONA_1" never
// matches inside "PERSONA_12". A placeholder-shaped text whose label is in
// the label table (or the mapping) but which no entry holds stays as it is
// and goes to `unknown`, as "[LABEL_n]", once. Values are inserted literally
// and never searched again.
//
//   // mapping [PERSONA_1] -> Mario Rossi, [EMAIL_1] -> m@example.it
//   auto r = restore_placeholders("Caro < persona_1 >, vedi [PERSONA_7]", mapping);
//   r.restored_text;   // "Caro Mario Rossi, vedi [PERSONA_7]"
//   r.altered;         // {"< persona_1 >"}
//   r.unknown;         // {"[PERSONA_7]"}
//   r.used;            // {"[PERSONA_1]"}
//   r.missing;         // {"[EMAIL_1]"}: not in the answer, which is no fault
//   r.total, r.restored;   // 2, 1
//
// Entries whose placeholder is not of the form "[" LABEL "_" n "]" never come
// from pseudonymisation; each is looked for as it is (one search of the
// answer each), and one made only of "[" and "]" is never looked for. Of
// two entries with the same placeholder the first is used. Both old mappings
// (one entry per occurrence) and new ones (one per value) restore alike.
//
// Invariants of the outcome: restored + missing.size() == total; `missing`
// keeps mapping order; `used` lists the entries' placeholders the answer
// held, in order of first appearance.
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
  std::vector<std::string> altered;  // the answer's own text of each form that is not the placeholder
  std::vector<std::string> unknown;  // placeholders no entry holds, "[LABEL_n]"
  std::vector<std::string> used;     // the entries' placeholders the answer held
  std::uint64_t total = 0;           // entries in the mapping
  std::uint64_t restored = 0;        // entries restored, in any form

  // Where each restored form stood in the answer (its bytes as the assistant
  // wrote them) and its entry: the caller may look at what was written
  // right after it.
  struct Placed {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t entry = 0;
    bool operator==(const Placed&) const = default;
  };
  std::vector<Placed> placed;

  bool operator==(const RestoreOutcome&) const = default;
};

[[nodiscard]] RestoreOutcome restore_placeholders(std::string_view answer, const records::EntityMapping& mapping);

}  // namespace zandrelo::pseudonymization
