// zandrelo/dictionaries/source.hpp — the dictionary source: the JSON text
// that a package carries in `contenuto`.
//
//   DictionarySource   id, name, version, language, description, patterns,
//                      context_cues (may be absent: no cues)
//   PatternSource      id, label, category, regex, confidence, examples (may
//                      be absent: no examples)
//   ContextCueSource   phrase, category, window (a count, 0 to 2^64-1)
//
// The reader holds values to their JSON types and nothing more: a category
// that names no entity category, a regex that does not compile and an odd
// confidence text all read fine and are judged by compilation
// (compiled.hpp). Empty texts, an empty pattern list and repeated ids are
// accepted.
//
// Both record forms read: an object by key (undeclared keys skipped with
// their value at every level, a key given twice is "duplicate field", the
// first missing required key in field order is named; `context_cues` and
// `examples` may be left out but not be null) or an array by position (the
// last field may be left off: 6 elements make a dictionary without cues, 5 a
// pattern without examples; fewer is "invalid length N, expected struct
// DictionarySource with 7 elements").
//
// The text is read exactly as the package holds it: its bytes are what was
// fingerprinted and signed, so nothing is normalised before reading.
//
//   auto src = DictionarySource::from_json_text(package.contenuto);
//   if (!src) report(src.error().text());   // "missing field `confidence` at line 3 column 80"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::dictionaries {

struct ContextCueSource {
  std::string phrase;
  std::string category;     // free text, never compared with the entity categories
  std::uint64_t window = 0;  // its unit is the dictionary author's; nothing reads it

  bool operator==(const ContextCueSource&) const = default;

  [[nodiscard]] static tl::expected<ContextCueSource, json::Error> read_json(json::TextReader& r);

  static constexpr records::FieldTable kFields{
      "struct ContextCueSource",
      records::field("phrase", &ContextCueSource::phrase),
      records::field("category", &ContextCueSource::category),
      records::count_field("window", &ContextCueSource::window)};
};

struct PatternSource {
  std::string id;          // enters entity ids and error texts
  std::string label;       // carried along, read by nothing
  std::string category;    // one of the 68 variant names, checked by compilation
  std::string regex;       // in the dialect of the regular-expression layer
  std::string confidence;  // "Low", "High"; any other text is medium
  std::vector<std::string> examples;  // for authors only; never tried

  bool operator==(const PatternSource&) const = default;

  [[nodiscard]] static tl::expected<PatternSource, json::Error> read_json(json::TextReader& r);

  static constexpr records::FieldTable kFields{
      "struct PatternSource",
      records::field("id", &PatternSource::id),
      records::field("label", &PatternSource::label),
      records::field("category", &PatternSource::category),
      records::field("regex", &PatternSource::regex),
      records::field("confidence", &PatternSource::confidence),
      records::field("examples", &PatternSource::examples, records::Presence::Defaulted)};
};

struct DictionarySource {
  std::string id;  // names the dictionary in active lists, coverage and entity ids
  std::string name;
  std::string version;
  std::string language;
  std::string description;  // dropped by compilation
  std::vector<PatternSource> patterns;  // matching runs them in this order
  std::vector<ContextCueSource> context_cues;

  bool operator==(const DictionarySource&) const = default;

  // One source at the start of `text` (white space before it skipped), then
  // only space, tab, line feed or carriage return ("trailing characters").
  [[nodiscard]] static tl::expected<DictionarySource, json::Error> from_json_text(std::string_view text);
  [[nodiscard]] static tl::expected<DictionarySource, json::Error> read_json(json::TextReader& r);

  static constexpr records::FieldTable kFields{
      "struct DictionarySource",
      records::field("id", &DictionarySource::id),
      records::field("name", &DictionarySource::name),
      records::field("version", &DictionarySource::version),
      records::field("language", &DictionarySource::language),
      records::field("description", &DictionarySource::description),
      records::field("patterns", &DictionarySource::patterns),
      records::field("context_cues", &DictionarySource::context_cues, records::Presence::Defaulted)};
};

}  // namespace zandrelo::dictionaries
