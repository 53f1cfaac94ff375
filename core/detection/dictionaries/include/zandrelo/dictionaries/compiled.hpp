// zandrelo/dictionaries/compiled.hpp — a dictionary source compiled for
// matching, and the error of the whole dictionary path.
//
// `parse_dictionary_source` reads a package's content text and compiles it;
// `compile_dictionary` does the second half on a source already read. Per
// pattern, in source order, compilation judges:
//   1. the category: exactly one of the 68 variant names, byte for byte (no
//      trimming, no case folding: "nome" is UnknownCategory);
//   2. the regex, in the dialect of the regular-expression layer with the
//      dictionary settings: every flag off but Unicode, nesting at most 250
//      levels, a compiled program of at most 10 MiB (the layer's measure),
//      searches bounded by the layer's match limit;
//   3. the confidence: "Low" and "High" exactly; every other text, "Medium",
//      "low" and "" included, is Medium.
// The first pattern that fails ends compilation with an error naming it; the
// category is judged first, so a pattern failing both is UnknownCategory.
// The description and the examples are dropped. Nothing else is enforced:
// an empty pattern list, repeated pattern ids and a regex that matches the
// empty text all compile.
//
// Copies of a CompiledDictionary share the compiled programs (the layer's
// Pattern is reference-counted and immutable; each search has scratch space
// of its own), so the command layer's copy per detection run never compiles
// again, and any number of threads may search one dictionary at once.
//
//   auto d = parse_dictionary_source(package.contenuto);
//   if (!d) std::cerr << "dizionario ignorato (" << path << "): " << d.error().message() << "\n";
//
// Nothing here prints; the caller decides (start-up skips the package and
// prints the text, the command layer drops LoadedTwice).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/dictionaries/source.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::dictionaries {

struct CompiledPattern {
  std::string id;
  std::string label;  // nothing reads it after compilation
  regex::Pattern regex;
  records::ConfidenceLevel confidence;
  records::EntityCategory category;
  // The cue kept outside the entity (see value_part.hpp), compiled with the
  // same settings; absent for a pattern whose whole match is the entity.
  std::optional<regex::Pattern> cue = std::nullopt;
};

struct CompiledDictionary {
  std::string id;
  std::string name;
  std::string version;
  std::string language;
  std::vector<CompiledPattern> patterns;  // in source order
  std::vector<ContextCueSource> context_cues;  // unchanged; nothing reads them
};

// The settings every dictionary pattern is compiled with (the layer's
// defaults, spelled out so a change there cannot loosen them silently).
[[nodiscard]] regex::CompileOptions dictionary_compile_options();

struct DictionaryError {
  enum class Kind : std::uint8_t {
    InvalidJson,      // the content is no dictionary source; `dictionary` is "(sconosciuto)"
    UnknownCategory,  // `pattern`'s category text names no entity category
    InvalidRegex,     // `pattern`'s regex does not compile
    LoadedTwice,      // a registry already holds a dictionary with this id
  };

  Kind kind = Kind::InvalidJson;
  std::string dictionary;  // the dictionary's id, or "(sconosciuto)"
  std::string pattern;     // UnknownCategory, InvalidRegex: the pattern's id
  std::string category;    // UnknownCategory: the category text as the source gave it
  std::string reason;      // InvalidJson: the reader's failure text; InvalidRegex: the layer's

  // "dizionario '{}': JSON non valido — {}" and the texts of the other kinds.
  [[nodiscard]] std::string message() const;

  bool operator==(const DictionaryError&) const = default;
};

// The dictionary text of InvalidJson: the id has not been read yet.
inline constexpr std::string_view kUnknownDictionary = "(sconosciuto)";

// Reads `content` with DictionarySource::from_json_text (InvalidJson on
// failure) and compiles what it read.
[[nodiscard]] tl::expected<CompiledDictionary, DictionaryError> parse_dictionary_source(std::string_view content);

// UnknownCategory or InvalidRegex for the first failing pattern; nothing of
// the source survives a failure.
[[nodiscard]] tl::expected<CompiledDictionary, DictionaryError> compile_dictionary(DictionarySource source);

}  // namespace zandrelo::dictionaries
