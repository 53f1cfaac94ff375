// letter_case.hpp — which characters make words, and their simple case.
//
// The sidecar is a program of its own (any program speaking the protocol can
// replace it), so it carries this small table rather than the application's
// ICU wrapper. Names here are Latin-script; the table covers the Latin
// blocks (Basic, Latin-1, Extended-A, the Romanian and Vietnamese letters),
// Greek and Cyrillic with their case, and treats the letters of other
// scripts as caseless, so a word in them is kept whole but never looks
// capitalised.
#pragma once

namespace zandrelo::ner_sidecar {

// Letters and combining marks: the characters that continue a word.
bool is_word_character(char32_t c);

// An upper-case letter of the covered blocks.
bool is_upper(char32_t c);

// An upper-case or lower-case letter of the covered blocks (not caseless).
bool has_case(char32_t c);

// The simple lower-case mapping of the covered blocks; other characters
// map to themselves. Lookups compare words through this mapping.
char32_t to_lower(char32_t c);

}  // namespace zandrelo::ner_sidecar
