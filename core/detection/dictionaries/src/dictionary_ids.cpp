// The id-list operations: one pass over the ids, a linear search in the
// other list (a handful of dictionaries), exact bytes.
#include <algorithm>
#include <utility>

#include "zandrelo/dictionaries/loaded.hpp"

namespace zandrelo::dictionaries {

namespace {

// Works for a list of std::string or std::string_view alike; each lookup is a linear scan
// comparing exact bytes.
template <class Known>
bool contains(std::span<const Known> known, std::string_view id) {
  return std::find(known.begin(), known.end(), id) != known.end();
}

}  // namespace

// The views point into each dictionary's info.id, so they are valid only while those elements stay
// alive and unmoved.
std::vector<std::string_view> ids_of(std::span<const LoadedDictionary> dictionaries) {
  std::vector<std::string_view> ids;
  ids.reserve(dictionaries.size());
  for (const LoadedDictionary& d : dictionaries) ids.emplace_back(d.info.id);
  return ids;
}

// Keeps the requested order, and an id given twice appears twice.
std::vector<std::string> present_dictionary_ids(std::span<const std::string> ids,
                                                std::span<const std::string_view> known) {
  std::vector<std::string> out;
  for (const std::string& id : ids)
    if (contains(known, id)) out.push_back(id);
  return out;
}

// Removes in place every requested id that names no loaded dictionary, keeping the rest in their
// order.
void filter_known_dictionary_ids(std::vector<std::string>& requested, std::span<const LoadedDictionary> dictionaries) {
  std::erase_if(requested, [&](const std::string& id) {
    return std::none_of(dictionaries.begin(), dictionaries.end(),
                        [&](const LoadedDictionary& d) { return d.info.id == id; });
  });
}

// Together with present_dictionary_ids this places every id in exactly one list: ids {"a","b","a"}
// with known {"a"} give present {"a","a"} and missing {"b"}.
std::vector<std::string> missing_dictionary_ids(std::span<const std::string> ids,
                                                std::span<const std::string_view> known) {
  std::vector<std::string> out;
  for (const std::string& id : ids)
    if (!contains(known, id)) out.push_back(id);
  return out;
}

}  // namespace zandrelo::dictionaries
