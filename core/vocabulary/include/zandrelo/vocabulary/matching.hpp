// zandrelo/vocabulary/matching.hpp — the vocabulary's terms found in a text.
//
// Each enabled entry is searched by its termine and then by each alias, all
// trimmed of White_Space (a form of blanks only is skipped):
//   * `Esatta`: byte for byte, case-sensitively.
//   * `Normalizzata`: the normal form of the form (normalize_term) in the
//     normal form of the text, the hit mapped back through the offsets: it
//     runs from the source character that gave the first matched byte to the
//     one that gave the first byte after the match (or the end of the text),
//     so "Mario   Rossi" is found whole by "mario rossi".
// Every occurrence counts, overlapping ones too (the next search starts one
// character after the last hit's start). With `parola_intera` only hits that
// are whole words of the input text are kept.
//
// Of overlapping hits the longer wins, then the higher `priorita`, then the
// smaller entry id (bytewise); hits that only touch are both kept. Each kept
// hit becomes a DetectedEntity with id "voc_<entry id>_<n>", n counting the
// kept hits in that order (the longest gets 0 wherever it stands), the
// entry's category, the text's own bytes as original_value, source
// PersonalVocabulary, confidence High, review Pending, not validated, no
// placeholder. The result is sorted by start. Nothing here fails, and the
// vocabulary (`rilevamenti` included) is never changed.
//
//   auto hits = find_vocabulary_matches(vocabulary.voci, "Il sig. ROSSI ha scritto");
//   // one hit: start 8, end 13, "ROSSI", for a Normalizzata term "Rossi"
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/vocabulary.hpp"

namespace zandrelo::vocabulary {

// True when the span [start, end) of `text` has no letter or number
// (Alphabetic, or category Nd/Nl/No) just before or just after it; the ends
// of the text count as boundaries. Apostrophes, hyphens, the low line and
// punctuation are not letters: "l'Rossi" and "Rossi-Bianchi" hold Rossi as a
// word, "Rossini" and "Rossi2" do not. Offsets are expected on character
// boundaries with start <= end; a span reaching past the text is not a word.
[[nodiscard]] bool is_whole_word(std::string_view text, std::size_t start, std::size_t end);

// The hits of the enabled entries of `entries` in `text`, sorted by start.
[[nodiscard]] std::vector<records::DetectedEntity> find_vocabulary_matches(
    std::span<const records::VoceVocabolario> entries, std::string_view text);

}  // namespace zandrelo::vocabulary
