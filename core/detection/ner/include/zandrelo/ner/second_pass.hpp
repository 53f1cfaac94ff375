// zandrelo/ner/second_pass.hpp — names written in capitals.
//
// Recognisers lean on capitalisation, so "MARIO ROSSI" is easily missed.
// The detection therefore asks the sidecar twice when the text has a word
// of two or more letters all in capitals: once on the text, once on a copy
// where each such word is title-cased. The copy keeps every word's byte
// length, so the second answer's offsets are offsets into the text too.
//
// Words: runs of Alphabetic characters, U+0027 and U+2019; anything else
// (digits, blanks, hyphens, other punctuation) ends a word. A word of at
// least two letters (the apostrophes are not letters), all of them
// Uppercase, becomes its first character unchanged followed by the full
// root-locale lower-case mapping of the rest, unless that changes its byte
// length, when it stays as it is:
//   MARIO ROSSI  -> Mario Rossi     L'AQUILA -> L'aquila   'NDRINA -> 'ndrina
//   IBM3         -> Ibm3            PdF, A   -> unchanged  KİLO    -> unchanged
//
//   auto copy = title_case_upper_words("VIA ROMA 3");   // "Via Roma 3"
//   auto none = title_case_upper_words("Via Roma 3");   // nothing
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/ner/error.hpp"
#include "zandrelo/ner/provider.hpp"
#include "zandrelo/records/entity.hpp"

namespace zandrelo::ner {

// The title-cased copy, or nothing when no word was converted. Bytes that
// are not UTF-8 are copied unchanged and end a word.
[[nodiscard]] std::optional<std::string> title_case_upper_words(std::string_view text);

// Merges the second call's hits into the first list:
//   - a hit with start > end, an offset beyond `text` or inside one of its
//     characters is skipped;
//   - a hit overlapping an entry at least as long as itself (first-pass or
//     already merged) is discarded: on equal lengths the earlier entry wins;
//   - otherwise the shorter overlapping entries are removed and the hit is
//     appended with id "ner_maiuscolo_<n>" (n its position in `second`,
//     skipped hits counted) and `text`'s own bytes as its original_value.
// Spans that only touch do not overlap. The result is not sorted.
// The overlapping entries are found through an index by start and by end,
// not by scanning the list for each hit: O((n + m) log(n + m)) for n
// first-pass entries and m hits, however the first-pass hits overlap.
[[nodiscard]] std::vector<records::DetectedEntity> merge_second_pass(std::vector<records::DetectedEntity> first,
                                                                     const std::vector<records::DetectedEntity>& second,
                                                                     std::string_view text);

// The detection of a SidecarNerProvider: run_ner_sidecar on the text, then,
// when title_case_upper_words gives a copy, on the copy, and the merge. A
// failure of either call is the result; no partial list is returned.
[[nodiscard]] tl::expected<std::vector<records::DetectedEntity>, NerError> ner_detect(
    const SidecarNerProvider& provider, std::string_view text);

}  // namespace zandrelo::ner
