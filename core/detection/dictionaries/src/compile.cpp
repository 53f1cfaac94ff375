/*
 * Turns a dictionary source into its compiled form: each pattern's category name becomes an entity
 * category, its regex is compiled with one fixed option set, its confidence text becomes a level,
 * and the cue before a closing `valore` group, if any, is compiled on its own. compile_dictionary
 * stops at the first pattern whose category or regex fails and names that dictionary and pattern
 * in the error. parse_dictionary_source reads the JSON first. Patterns keep their source order,
 * which is the order matching runs them in.
 */
#include <utility>

#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/value_part.hpp"

namespace zandrelo::dictionaries {
namespace {

// Exact bytes only: "Medium", "low" and "" are all medium.
records::ConfidenceLevel confidence_of(std::string_view text) {
  if (text == "Low") return records::ConfidenceLevel::Low;
  if (text == "High") return records::ConfidenceLevel::High;
  return records::ConfidenceLevel::Medium;
}

}  // namespace

// Every pattern and its cue compile with these same options, so a cue run alone behaves as it did
// inside its pattern; matching is case-sensitive unless the expression itself says otherwise, as
// with (?i:...).
regex::CompileOptions dictionary_compile_options() {
  regex::CompileOptions options;
  options.syntax = regex::Syntax::Dialect;
  options.case_insensitive = false;
  options.multi_line = false;
  options.dot_matches_new_line = false;
  options.crlf = false;
  options.swap_greed = false;
  options.ignore_whitespace = false;
  options.unicode = true;
  options.nest_limit = 250;
  options.size_limit = 10 * 1024 * 1024;
  return options;
}

tl::expected<CompiledDictionary, DictionaryError> compile_dictionary(DictionarySource source) {
  const regex::CompileOptions options = dictionary_compile_options();
  std::vector<CompiledPattern> patterns;
  patterns.reserve(source.patterns.size());
  // The source is taken by value, so ids, labels and texts are moved out of it rather than copied.
  for (PatternSource& p : source.patterns) {
    // The category is judged before the expression.
    auto category = records::enum_from_name<records::EntityCategory>(p.category);
    // One unknown category refuses the whole dictionary, and that pattern's regex is never
    // compiled.
    if (!category) {
      return tl::unexpected(DictionaryError{DictionaryError::Kind::UnknownCategory, std::move(source.id),
                                            std::move(p.id), std::move(p.category), {}});
    }
    auto compiled = regex::Pattern::compile(p.regex, options);
    if (!compiled) {
      return tl::unexpected(DictionaryError{DictionaryError::Kind::InvalidRegex, std::move(source.id),
                                            std::move(p.id), {}, compiled.error().message()});
    }
    // A cue that does not compile alone (it cannot, when the scan misread
    // the pattern) leaves the whole match as the entity.
    std::optional<regex::Pattern> cue;
    if (auto text = cue_before_value(p.regex)) {
      if (auto c = regex::Pattern::compile(*text, options)) cue.emplace(std::move(*c));
    }
    // An empty cue leaves the whole match as the entity.
    patterns.push_back(CompiledPattern{std::move(p.id), std::move(p.label), std::move(*compiled),
                                       confidence_of(p.confidence), *category, std::move(cue)});
  }
  // Context cues pass through unchanged; the description is not carried.
  return CompiledDictionary{std::move(source.id),      std::move(source.name), std::move(source.version),
                            std::move(source.language), std::move(patterns),    std::move(source.context_cues)};
}

tl::expected<CompiledDictionary, DictionaryError> parse_dictionary_source(std::string_view content) {
  auto source = DictionarySource::from_json_text(content);
  if (!source) {
    return tl::unexpected(DictionaryError{DictionaryError::Kind::InvalidJson, std::string(kUnknownDictionary), {},
                                          {}, source.error().text()});
  }
  return compile_dictionary(std::move(*source));
}

}  // namespace zandrelo::dictionaries
