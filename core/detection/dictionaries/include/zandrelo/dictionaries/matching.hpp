// zandrelo/dictionaries/matching.hpp — the active dictionaries' entities in
// a text.
//
// `match_dictionary_patterns` searches the whole text with every pattern of
// every registered dictionary (registry order, then pattern order) and turns
// each match into a DetectedEntity:
//   id          "dict_<dictionary id>_<pattern id>_<pattern index>_<match number>"
//   category    the pattern's; confidence the pattern's; source Dictionary
//   original_value, start, end   the matched bytes and their offsets
//   deterministically_validated false; review_status Pending; no placeholder
// The pattern index counts from 0 in each dictionary, matched or not; the
// match number counts from 0 for each pattern in find-all order and is
// taken by every match found, so selection may leave gaps: nothing is
// renumbered.
//
// Candidates overlap freely; the kept ones are chosen greedily in the order
// of `dictionary_match_priority_less` (a stable sort):
//   1. higher confidence first (High, Medium, Low);
//   2. then the longer span (bytes);
//   3. then the smaller id, bytewise.
// A candidate overlapping one already kept is dropped (spans that only touch
// both stay); the kept ones come back ascending by start. O(n log n).
//
// A pattern that closes with a `valore` group gives the part after its cue
// (value_part.hpp): "è affetto da [DIAGNOSI_1]". The span so trimmed is the
// one ranked and kept.
//
// Two departures from the plain rule, both so that nothing passes for
// "searched" or "found" when it was not:
//   - An empty match (start = end) holds no data, and pseudonymising one
//     would write a placeholder into the text: it gives no entity. It still
//     takes its match number, so the ids of the others stay as above.
//   - A search that hits the regular-expression layer's work bound has an
//     unknown answer. Its pattern gives no entity and is listed in
//     `unapplied`; a line naming the dictionary and the pattern id (never
//     the text) goes to stderr. The dictionary's other patterns still count.
//     The detection command reports such a dictionary as not used (out of
//     `dizionari_usati`, into `dizionari_mancanti`). A text that is not UTF-8
//     cannot be searched at all: every pattern is listed.
//
// All the patterns of all the dictionaries are first run together, in one
// pass of a multi-pattern scanner (vectorscan) over the text, which marks
// where each pattern's matches may lie; each pattern then searches only
// there, under the same work budget, with the same matches, the same order
// and the same match numbers as a search of the whole text. A pattern the
// scanner does not take searches the whole text. The one difference is in
// the work: a pattern whose search of the whole text spends its budget
// (and is unapplied) may finish within it when it searches only where its
// matches may start; its matches are then those an unbounded search of the
// whole text would find. The converse cannot happen: the attempts made are
// a part of those the whole search makes, each of the same cost.
// `DictionaryScan::WholeText` searches every pattern over the whole text,
// as the tests do to compare the two.
//
//   auto found = match_dictionary_patterns(registry, text);
//   for (const auto& e : found.entities) ...                // ascending, none overlapping
//   for (std::string_view id : found.unapplied_dictionaries()) ...   // partly applied
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/dictionaries/registry.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::dictionaries {

// One pattern whose search could not be completed.
struct UnappliedPattern {
  std::string dictionary_id;
  std::string pattern_id;
  std::size_t pattern_index = 0;
  regex::SearchError reason = regex::SearchError::LimitReached;

  bool operator==(const UnappliedPattern&) const = default;
};

// The stderr line for one: "dizionario '<id>', pattern '<id>' (indice N) non
// applicato: <the layer's text for the reason>".
[[nodiscard]] std::string unapplied_line(const UnappliedPattern& pattern);

struct DictionaryMatches {
  std::vector<records::DetectedEntity> entities;  // ascending by start, none overlapping
  std::vector<UnappliedPattern> unapplied;        // in search order

  // The ids of the dictionaries with an unapplied pattern, each once, in
  // registry order.
  [[nodiscard]] std::vector<std::string> unapplied_dictionaries() const;
  [[nodiscard]] bool complete() const { return unapplied.empty(); }
};

enum class DictionaryScan : std::uint8_t {
  // Prefiltered once the scanner's database for these patterns is built or
  // the text is long enough to pay for building it (a second or more), the
  // whole text otherwise: a page of text never waits for the build.
  Auto,
  Prefiltered,  // one scanner pass, then each pattern where it may match
  WholeText,    // each pattern over the whole text
};

[[nodiscard]] DictionaryMatches match_dictionary_patterns(const DictionaryRegistry& registry, std::string_view text,
                                                          DictionaryScan scan = DictionaryScan::Auto);

// Builds the scanner's database for the registry's patterns now (it is
// otherwise built by the first match over them, and kept): for start-up or
// a change of the active dictionaries, so the first detection does not wait
// for it. Matching is the same either way.
void prepare_dictionary_matching(const DictionaryRegistry& registry);

// True when `a` is kept in preference to `b`. Reads confidence, start, end
// and id only.
[[nodiscard]] bool dictionary_match_priority_less(const records::DetectedEntity& a, const records::DetectedEntity& b);

}  // namespace zandrelo::dictionaries
