// gazetteer_lists.hpp — the word lists of data/, compiled into the program.
//
// The definitions are generated at build time from the committed .txt
// files (embed_lists.cmake): one entry per line, "#" lines are comments.
// Embedding them keeps the sidecar a single file that needs nothing beside it.
#pragma once

#include <span>
#include <string_view>

namespace zandrelo::ner_sidecar::lists {

extern const std::span<const std::string_view> first_names;           // faker, it
extern const std::span<const std::string_view> first_names_extra;     // ours
extern const std::span<const std::string_view> surnames;              // faker, it
extern const std::span<const std::string_view> municipalities;        // ISTAT
extern const std::span<const std::string_view> major_municipalities;  // ISTAT, >= 50,000 inhabitants
extern const std::span<const std::string_view> regions_provinces;     // ISTAT
extern const std::span<const std::string_view> places_extra;          // ours: usual short forms
extern const std::span<const std::string_view> function_words;        // ours
extern const std::span<const std::string_view> common_words;          // ours
extern const std::span<const std::string_view> never_words;           // ours
extern const std::span<const std::string_view> role_words;            // ours
extern const std::span<const std::string_view> countries;             // iso-codes, Italian names
extern const std::span<const std::string_view> places_abroad;         // ours: cities abroad, areas
extern const std::span<const std::string_view> nicknames;             // ours: short forms of first names
extern const std::span<const std::string_view> organisations;         // ours: well-known organisations
extern const std::span<const std::string_view> italian_words;         // ours: the common-word lexicon
extern const std::span<const std::string_view> surnames_extra;        // ours: surnames of communities from abroad
extern const std::span<const std::string_view> surnames_first;        // ours: surnames written first (Hu Wei)
extern const std::span<const std::string_view> name_words;            // ours: first names that are words in lower case
extern const std::span<const std::string_view> first_names_abroad;    // faker, locales of communities from abroad
extern const std::span<const std::string_view> cities_abroad;         // GeoNames: cities abroad of 100,000 to a million
extern const std::span<const std::string_view> major_cities_abroad;   // GeoNames: cities abroad of a million or more
extern const std::span<const std::string_view> countries_english;     // iso-codes, English names
extern const std::span<const std::string_view> city_quarters;         // ours: quarters and hamlets of the larger towns
extern const std::span<const std::string_view> first_names_in_use;    // gender-detection-from-name: first names in use in Italy
extern const std::span<const std::string_view> broad_words;           // an-array-of-italian-words: ordinary words, the weakest evidence

}  // namespace zandrelo::ner_sidecar::lists
