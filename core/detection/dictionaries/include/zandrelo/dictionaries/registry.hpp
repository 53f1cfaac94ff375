// zandrelo/dictionaries/registry.hpp — the dictionaries one detection run
// matches against.
//
// Invariants (kept by register_dictionary, the only way in):
//   1. no two entries have equal ids (exact bytes: "a" and "a " differ);
//   2. entries stand in ascending order of id, bytewise over the UTF-8 bytes,
//      a proper prefix first ("A" < "a" < "ab").
// A new registry is empty. The command layer makes one per detection run,
// copies the active loaded dictionaries into it (cheap: compiled programs
// are shared) and drops LoadedTwice.
//
//   DictionaryRegistry registry;
//   for (const auto& d : active) (void)register_dictionary(registry, d.compiled);
//   auto used = registry.ids();   // views into the registry, ascending
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/dictionaries/compiled.hpp"

namespace zandrelo::dictionaries {

class DictionaryRegistry {
 public:
  DictionaryRegistry() = default;

  // The ids in registry order, as views of the registry's own texts: the
  // list must not outlive the registry (nor a later registration).
  [[nodiscard]] std::vector<std::string_view> ids() const;
  [[nodiscard]] std::span<const CompiledDictionary> dictionaries() const { return entries_; }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  friend tl::expected<void, DictionaryError> register_dictionary(DictionaryRegistry&, CompiledDictionary);
  std::vector<CompiledDictionary> entries_;
};

// Adds `dictionary` in its place by id. LoadedTwice (carrying the new id)
// when an entry has the same id: the new dictionary is dropped and the one
// registered first stays, the registry unchanged.
[[nodiscard]] tl::expected<void, DictionaryError> register_dictionary(DictionaryRegistry& registry,
                                                                      CompiledDictionary dictionary);

}  // namespace zandrelo::dictionaries
