// Finding placeholders in an answer in the forms assistants write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zandrelo::pseudonymization {

// "[" label "_" n "]" split into its parts, or nothing for any other text.
struct PlaceholderParts {
  std::string_view label;
  std::uint64_t number = 0;
};
[[nodiscard]] bool split_placeholder(std::string_view placeholder, PlaceholderParts& parts);

// The placeholder's own form: "[" label "_" n "]".
[[nodiscard]] std::string canonical_placeholder(std::string_view label, std::uint64_t number);

// One placeholder-shaped text of an answer.
struct PlaceholderForm {
  std::size_t start = 0;  // the bytes the value takes the place of
  std::size_t end = 0;
  std::size_t shown_start = 0;  // the text as the assistant wrote it: the
  std::size_t shown_end = 0;    // same, or wider when words were put inside
  std::string canonical;        // "[" LABEL "_" n "]"
};

// Every placeholder-shaped text of `text` whose label is in `labels`, left to
// right, none overlapping. Forms, for a label PERSONA and number 2:
//   - in brackets [ ] < > ( ) { } « » ［ ］ (any opener with any closer, each
//     maybe escaped by a backslash as markdown writes it), blanks and bold or
//     italic markers inside them allowed, the label in any letter case with
//     "_", "\_", a blank, a hyphen or nothing before the number:
//     "[PERSONA_2]", "[persona 2]", "\[PERSONA\_2\]", "«PERSONA_2»",
//     "[ **Persona-2** ]";
//   - bare, between word boundaries, with "_" or "\_" only: "Persona_2";
//     markers and brackets around a bare form stay in the text;
//   - with words put inside its brackets ("[PERSONA_2 Rossi]"): the value
//     takes the place of the label and number only, and the whole is shown.
// "PERSONA_1" never matches inside "PERSONA_12" or "PERSONA_1x". Linear in
// the text: each word start is looked at over a bounded window.
[[nodiscard]] std::vector<PlaceholderForm> find_placeholder_forms(std::string_view text,
                                                                  const std::unordered_set<std::string>& labels);

}  // namespace zandrelo::pseudonymization
