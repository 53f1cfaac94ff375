// zandrelo/dictionaries/loaded.hpp — the dictionaries start-up accepted, and
// the small operations on dictionary lists and id lists that start-up and the
// commands share.
//
// Every id comparison is whole-text and bytewise: case, accents and blanks
// count. None of these operations fails: unknown ids are dropped or
// reported, never refused. Each is one pass over `ids` with a linear search
// in the other list (the lists are a handful of dictionaries long).
//
//   sort_dictionaries(loaded);                                 // by name, stable
//   auto active = present_dictionary_ids(preferences.dizionari_attivi, ids_of(loaded));
//   auto shown = dictionary_summaries(loaded, active);         // `enabled` from active
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/records/command_records.hpp"

namespace zandrelo::dictionaries {

struct LoadedDictionary {
  // id, name, version, language from `compiled`; description from the
  // package content; pattern_count the compiled patterns; `enabled` always
  // false here (dictionary_summaries works it out afresh).
  records::DictionaryInfo info;
  CompiledDictionary compiled;
};

// The summary start-up stores for a compiled dictionary.
[[nodiscard]] records::DictionaryInfo dictionary_info(const CompiledDictionary& compiled, std::string description);

// Stable sort by `info.name`, bytewise ascending, a prefix first: equal names
// keep their loading order.
void sort_dictionaries(std::vector<LoadedDictionary>& dictionaries);

// The `info.id` of each, in list order (views into the list).
[[nodiscard]] std::vector<std::string_view> ids_of(std::span<const LoadedDictionary> dictionaries);

// The elements of `ids`, in order and with repeats, equal to some known id.
[[nodiscard]] std::vector<std::string> present_dictionary_ids(std::span<const std::string> ids,
                                                              std::span<const std::string_view> known);

// Removes from `requested`, in place, every id that is no loaded
// dictionary's `info.id`; order and repeats stay.
void filter_known_dictionary_ids(std::vector<std::string>& requested, std::span<const LoadedDictionary> dictionaries);

// The elements of `ids`, in order and with repeats, equal to no known id
// (the active ids a scan did not match with: `dizionari_mancanti`).
[[nodiscard]] std::vector<std::string> missing_dictionary_ids(std::span<const std::string> ids,
                                                              std::span<const std::string_view> known);

// One summary per dictionary, in list order: a copy of `info` with
// `enabled` whether its id is among `active_ids`.
[[nodiscard]] std::vector<records::DictionaryInfo> dictionary_summaries(std::span<const LoadedDictionary> dictionaries,
                                                                        std::span<const std::string> active_ids);

}  // namespace zandrelo::dictionaries
