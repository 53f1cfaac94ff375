/*
 * Checks that a DictionaryRegistry keeps its dictionaries in ascending byte order of id, refuses a
 * second dictionary under an id it already holds while leaving the first unchanged, and treats ids
 * that differ by a blank as different dictionaries.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary_fixtures.hpp"
#include "zandrelo/dictionaries/registry.hpp"

namespace {

using namespace zandrelo::dictionaries;
using zandrelo::dictionaries::testing::compiled;

// The ids in registry order, copied: the views die with the registry.
std::vector<std::string> registered(std::vector<std::string> ids) {
  DictionaryRegistry registry;
  // Every id must register, so callers pass distinct ids; a repeated id in the input would fail
  // this expectation.
  for (auto& id : ids) EXPECT_TRUE(register_dictionary(registry, compiled(id, {})));
  const auto views = registry.ids();
  return std::vector<std::string>(views.begin(), views.end());
}

TEST(DictionaryRegistry, NewRegistryIsEmpty) {
  const DictionaryRegistry registry;
  EXPECT_TRUE(registry.empty());
  EXPECT_TRUE(registry.ids().empty());
}

TEST(DictionaryRegistry, KeepsAscendingOrderOfId) {
  EXPECT_EQ(registered({"b", "a", "c"}), (std::vector<std::string>{"a", "b", "c"}));
}

// Bytes decide the order: "A" (0x41) comes before "a" (0x61), and "a " comes before "ab" because a
// blank (0x20) is below "b".
TEST(DictionaryRegistry, ComparesIdsAsBytes) {
  // "é" starts with 0xC3, above every ASCII byte; a proper prefix comes first.
  EXPECT_EQ(registered({"\xC3\xA9", "ab", "a ", "z", "a", "A"}),
            (std::vector<std::string>{"A", "a", "a ", "ab", "z", "\xC3\xA9"}));
}

TEST(DictionaryRegistry, SecondDictionaryWithAnIdIsRefusedAndTheFirstStays) {
  DictionaryRegistry registry;
  ASSERT_TRUE(register_dictionary(registry, compiled("a", {{"first", "Nome", "x", "High"}})));
  ASSERT_TRUE(register_dictionary(registry, compiled("b", {})));
  // The refused dictionary carries two patterns, so the single pattern checked below shows nothing
  // was merged into the kept one.
  const auto again = register_dictionary(registry, compiled("a", {{"second", "Nome", "y", "High"}, {"third", "Nome", "z", "Low"}}));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().kind, DictionaryError::Kind::LoadedTwice);
  EXPECT_EQ(again.error().message(), "il dizionario 'a' \xC3\xA8 stato caricato due volte");
  ASSERT_EQ(registry.size(), 2u);
  // Index 0 is "a" because of id order, not because it was inserted first.
  const CompiledDictionary& kept = registry.dictionaries()[0];
  EXPECT_EQ(kept.id, "a");
  ASSERT_EQ(kept.patterns.size(), 1u);
  EXPECT_EQ(kept.patterns[0].id, "first");
}

TEST(DictionaryRegistry, IdsThatDifferByABlankAreTwoDictionaries) {
  EXPECT_EQ(registered({"a ", "a"}), (std::vector<std::string>{"a", "a "}));
}

}  // namespace
