// zandrelo/vocabulary/suggestions.hpp — terms to offer for the vocabulary.
//
// A word is a maximal run of letters, numbers (Alphabetic, Nd/Nl/No), the
// apostrophe U+0027 and the hyphen-minus; everything else separates words,
// the typographic apostrophe U+2019 included. A word is a candidate when it
// starts with an Uppercase character, has at least three characters and is
// not a stop word. Candidates separated only by U+0020 blanks (one or more)
// form a run; a tab, a line break, a no-break space or punctuation ends it.
// Every phrase of one to four consecutive words of a run is counted under
// its normal form (normalize_term), unless that form has two characters or
// fewer or is contained in the normal form of a termine or alias of any
// entry, enabled or not. The result: the counted phrases as they first
// appeared, most frequent first, ties by text (bytewise), at most `max`.
//
//   collect_term_suggestions({}, "Mario Rossi, Mario Rossi e la Ditta Alfa", 10)
//   // {"Mario",2} {"Mario Rossi",2} {"Rossi",2} {"Alfa",1} {"Ditta",1} {"Ditta Alfa",1}
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "zandrelo/records/vocabulary.hpp"

namespace zandrelo::vocabulary {

// Words never suggested, compared whole with a word's normal form after its
// trailing full stops are removed ("Spett." gives spett).
inline constexpr std::array<std::string_view, 98> SUGGESTION_STOP_WORDS = {
    "il",     "lo",      "la",     "i",      "gli",     "le",     "un",     "uno",    "una",    "del",
    "dello",  "della",   "dei",    "degli",  "delle",   "al",     "allo",   "alla",   "ai",     "agli",
    "alle",   "dal",     "dalla",  "nel",    "nella",   "sul",    "sulla",  "di",     "a",      "da",
    "in",     "con",     "su",     "per",    "tra",     "fra",    "e",      "o",      "ma",     "se",
    "che",    "chi",     "cui",    "non",    "ne",      "ha",     "hanno",  "avere",  "essere", "sono",
    "era",    "erano",   "sara",   "questo", "questa",  "questi", "queste", "quello", "quella", "come",
    "anche",  "piu",     "meno",   "molto",  "tutto",   "tutti",  "ogni",   "presso", "oggetto", "spett",
    "egregio", "gentile", "signor", "signora", "dott",  "avv",    "the",    "an",     "of",     "to",
    "on",     "for",     "with",   "and",    "or",      "but",    "is",     "are",    "was",    "were",
    "this",   "that",    "these",  "those",  "from",    "by",     "as",     "at",
};

// The word starts with an Uppercase character, has at least three Unicode
// scalar values, and is not a stop word.
[[nodiscard]] bool is_suggestion_candidate(std::string_view word);

// The suggestions for `text` given all of the vocabulary's entries; at most
// `max` (0 gives none).
[[nodiscard]] std::vector<records::TermSuggestion> collect_term_suggestions(
    std::span<const records::VoceVocabolario> entries, std::string_view text, std::uint64_t max);

}  // namespace zandrelo::vocabulary
