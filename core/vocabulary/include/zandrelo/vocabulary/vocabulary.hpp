// zandrelo/vocabulary/vocabulary.hpp — the personal vocabulary: the user's
// own terms that detection must find in every text.
//
// What it does
//   * entries.hpp: add, update, delete and switch entries of a loaded list,
//     keeping it free of duplicate terms (VocabularyError says why not).
//   * normalization.hpp: the one normal form of a vocabulary text (lower
//     case, Italian accents folded, typographic dashes and apostrophes
//     unified, White_Space runs collapsed), with an offset back into the
//     source for every output byte. It keys duplicates, `Normalizzata`
//     matching and suggestions alike.
//   * matching.hpp: the enabled entries' hits in a text, as DetectedEntity
//     records of source PersonalVocabulary, non-overlapping, by start.
//   * suggestions.hpp: capitalised words and short phrases of a text that
//     the vocabulary does not know yet, most frequent first.
//   * vocabulary_file.hpp: `vocabolario.enc`, loaded afresh by every command
//     and saved whole after every edit.
//
// What it never does
//   * Keep the vocabulary in memory between commands, or take a lock:
//     commands run one at a time and each owns the list it loaded.
//   * Depend on the locale: case mapping is the root Unicode mapping, so a
//     Turkish or any other LANG gives the same normal forms.
//   * Change an entry while matching (`rilevamenti` included), or overwrite
//     a vocabulary file it could not read.
//
// Example (namespace vocabulary = zandrelo::vocabulary)
//   auto v = vocabulary::load_personal_vocabulary(state.key, state.vocabulary_path);
//   if (!v) return v.error().message();                         // Italian text
//   auto hits = vocabulary::find_vocabulary_matches(v->voci, text);
//   auto tips = vocabulary::collect_term_suggestions(v->voci, text, 20);
//   if (auto e = vocabulary::set_vocabulary_entry_enabled(v->voci, id, false); !e)
//     return e.error().message();                               // "voce con id '...' non trovata"
//   if (auto s = vocabulary::save_personal_vocabulary(state.key, state.vocabulary_path, *v); !s)
//     return s.error().message();
#pragma once

#include "zandrelo/vocabulary/entries.hpp"
#include "zandrelo/vocabulary/matching.hpp"
#include "zandrelo/vocabulary/normalization.hpp"
#include "zandrelo/vocabulary/suggestions.hpp"
#include "zandrelo/vocabulary/vocabulary_file.hpp"
