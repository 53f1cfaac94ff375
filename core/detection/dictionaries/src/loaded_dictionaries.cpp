// What start-up stores of each accepted dictionary, its order, and the
// summaries the dictionary list shows.
#include <algorithm>
#include <utility>

#include "zandrelo/dictionaries/loaded.hpp"

namespace zandrelo::dictionaries {

records::DictionaryInfo dictionary_info(const CompiledDictionary& compiled, std::string description) {
  return records::DictionaryInfo{compiled.id,       compiled.name,           compiled.version, std::move(description),
                                 compiled.language, compiled.patterns.size(), false};
}

void sort_dictionaries(std::vector<LoadedDictionary>& dictionaries) {
  // std::string orders bytes as unsigned char, a proper prefix first.
  std::stable_sort(dictionaries.begin(), dictionaries.end(),
                   [](const LoadedDictionary& a, const LoadedDictionary& b) { return a.info.name < b.info.name; });
}

std::vector<records::DictionaryInfo> dictionary_summaries(std::span<const LoadedDictionary> dictionaries,
                                                          std::span<const std::string> active_ids) {
  std::vector<records::DictionaryInfo> out;
  out.reserve(dictionaries.size());
  for (const LoadedDictionary& d : dictionaries) {
    records::DictionaryInfo info = d.info;
    info.enabled = std::find(active_ids.begin(), active_ids.end(), info.id) != active_ids.end();
    out.push_back(std::move(info));
  }
  return out;
}

}  // namespace zandrelo::dictionaries
