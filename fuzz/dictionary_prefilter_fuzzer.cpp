// Dictionary matching with the one scanner pass against every pattern over
// the whole text: the input's first line is a pattern (or several, split
// at tabs), the rest the text. Any difference in entities, order, match
// numbers or unapplied patterns aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "zandrelo/dictionaries/dictionaries.hpp"
#include "zandrelo/dictionaries/source.hpp"

namespace {

using namespace zandrelo;

// Two results agree only if their unapplied lists are equal and their entities match pairwise, in
// the same order, on id, span, value, category and confidence, so a mere reordering counts as a
// difference.
bool same(const dictionaries::DictionaryMatches& a, const dictionaries::DictionaryMatches& b) {
  if (a.unapplied != b.unapplied || a.entities.size() != b.entities.size()) return false;
  for (std::size_t i = 0; i < a.entities.size(); ++i) {
    const auto& x = a.entities[i];
    const auto& y = b.entities[i];
    if (x.id != y.id || x.start != y.start || x.end != y.end || x.original_value != y.original_value ||
        x.category != y.category || x.confidence != y.confidence)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line = input.find('\n');
  // Input without a newline has no text part and is skipped.
  if (line == std::string_view::npos) return 0;
  const std::string_view patterns = input.substr(0, line);
  const std::string_view text = input.substr(line + 1);

  dictionaries::DictionarySource source{"f", "F", "1", "it", "", {}, {}};
  std::size_t from = 0;
  // The first line is split at tabs into at most eight patterns. Because `from <= size` holds
  // after a final tab, an empty trailing piece also becomes a pattern. For example, "a\tb" gives
  // "a" and "b", then from is 4, past size 3.
  for (int n = 0; from <= patterns.size() && n < 8; ++n) {
    std::size_t tab = patterns.find('\t', from);
    if (tab == std::string_view::npos) tab = patterns.size();
    source.patterns.push_back(dictionaries::PatternSource{"p" + std::to_string(n), "", "Diagnosi",
                                                          std::string(patterns.substr(from, tab - from)),
                                                          n % 2 ? "High" : "Low", {}});
    from = tab + 1;
  }
  auto compiled = dictionaries::compile_dictionary(std::move(source));
  // A source that fails to compile or register ends the input unchecked.
  if (!compiled) return 0;
  dictionaries::DictionaryRegistry registry;
  if (!dictionaries::register_dictionary(registry, std::move(*compiled))) return 0;
  const auto whole = dictionaries::match_dictionary_patterns(registry, text, dictionaries::DictionaryScan::WholeText);
  // The default scan of the same registry must equal the whole-text scan exactly.
  const auto prefiltered = dictionaries::match_dictionary_patterns(registry, text);
  if (!same(whole, prefiltered)) std::abort();
  return 0;
}
