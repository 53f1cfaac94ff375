#include <algorithm>
#include <iterator>
#include <utility>

#include "zandrelo/dictionaries/registry.hpp"

namespace zandrelo::dictionaries {

std::vector<std::string_view> DictionaryRegistry::ids() const {
  std::vector<std::string_view> out;
  out.reserve(entries_.size());
  for (const CompiledDictionary& d : entries_) out.emplace_back(d.id);
  return out;
}

tl::expected<void, DictionaryError> register_dictionary(DictionaryRegistry& registry, CompiledDictionary dictionary) {
  auto& entries = registry.entries_;
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned char, a proper prefix first: the registry's order. With unique
  // ids, inserting at the upper bound is the append-then-stable-sort of the
  // registry's definition.
  const auto at = std::upper_bound(entries.begin(), entries.end(), dictionary.id,
                                   [](const std::string& id, const CompiledDictionary& d) { return id < d.id; });
  if (at != entries.begin() && std::prev(at)->id == dictionary.id) {
    return tl::unexpected(
        DictionaryError{DictionaryError::Kind::LoadedTwice, std::move(dictionary.id), {}, {}, {}});
  }
  entries.insert(at, std::move(dictionary));
  return {};
}

}  // namespace zandrelo::dictionaries
