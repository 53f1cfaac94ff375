/*
 * Tests the helpers that work over lists of LoadedDictionary. They build the summary info from a
 * compiled dictionary, sort by name, check requested ids against what is loaded, and work out the
 * enabled flag from the active ids. The loaded helper compiles every entry through the real
 * compiler with two patterns, so each summary reports a pattern count of 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary_fixtures.hpp"
#include "zandrelo/dictionaries/loaded.hpp"

namespace {

using namespace zandrelo;
using namespace zandrelo::dictionaries;
using zandrelo::dictionaries::testing::compiled;

// The name is overwritten after compiling so that sort tests can use names that differ from ids.
// The description is "desc " followed by the id.
LoadedDictionary loaded(std::string id, std::string name) {
  auto c = compiled(id, {{"p", "Nome", "x", "High"}, {"q", "Nome", "y", "Low"}});
  c.name = std::move(name);
  return LoadedDictionary{dictionary_info(c, "desc " + id), std::move(c)};
}

std::vector<std::string> names_of(const std::vector<LoadedDictionary>& list) {
  std::vector<std::string> out;
  for (const auto& d : list) out.push_back(d.info.name);
  return out;
}

using Ids = std::vector<std::string>;
using Views = std::vector<std::string_view>;

TEST(DictionaryInfo, StartUpSummaryOfACompiledDictionary) {
  const auto d = loaded("sanita", "Sanità");
  // The 2 is the pattern count. The final false is enabled, which dictionary_info leaves unset.
  EXPECT_EQ(d.info, (records::DictionaryInfo{"sanita", "Sanità", "1", "desc sanita", "it", 2, false}));
}

TEST(SortDictionaries, ByNameBytewiseStable) {
  std::vector<LoadedDictionary> list;
  list.push_back(loaded("1", "Beta"));
  list.push_back(loaded("2", "Alfa 2"));
  list.push_back(loaded("3", "Alfa"));
  list.push_back(loaded("4", "alfa"));
  list.push_back(loaded("5", "Alfa"));
  sort_dictionaries(list);
  // Bytewise order puts 'A' (0x41) before 'a' (0x61), so "alfa" comes after "Beta". "Alfa" sorts
  // before "Alfa 2" because it is a prefix of it.
  EXPECT_EQ(names_of(list), (Ids{"Alfa", "Alfa", "Alfa 2", "Beta", "alfa"}));
  EXPECT_EQ(list[0].info.id, "3");  // equal names keep their loading order
  EXPECT_EQ(list[1].info.id, "5");
}

TEST(PresentDictionaryIds, KeepsKnownInOrderWithRepeats) {
  // Matching is exact and case-sensitive: "x" and "A" are dropped, while both repeats of "b" stay
  // in their positions.
  EXPECT_EQ(present_dictionary_ids(Ids{"b", "x", "a", "b", "A"}, Views{"a", "b"}), (Ids{"b", "a", "b"}));
  EXPECT_TRUE(present_dictionary_ids(Ids{"a"}, Views{}).empty());
  EXPECT_TRUE(present_dictionary_ids(Ids{}, Views{"a"}).empty());
}

TEST(FilterKnownDictionaryIds, RemovesUnloadedInPlace) {
  std::vector<LoadedDictionary> list;
  list.push_back(loaded("a", "A"));
  list.push_back(loaded("b", "B"));
  // "a " with a trailing blank does not equal "a", so it is removed like "x".
  Ids requested{"b", "x", "a", "b", "a "};
  filter_known_dictionary_ids(requested, list);
  EXPECT_EQ(requested, (Ids{"b", "a", "b"}));

  Ids none{"a", "b"};
  filter_known_dictionary_ids(none, {});
  EXPECT_TRUE(none.empty());
}

TEST(MissingDictionaryIds, ActiveIdsNotMatched) {
  EXPECT_EQ(missing_dictionary_ids(Ids{"a", "x"}, Views{"a"}), (Ids{"x"}));
  EXPECT_EQ(missing_dictionary_ids(Ids{"a", "x", "a"}, Views{}), (Ids{"a", "x", "a"}));
  EXPECT_EQ(missing_dictionary_ids(Ids{"x", "y", "x"}, Views{"y"}), (Ids{"x", "x"}));
}

TEST(DictionarySummaries, EnabledWorkedOutFromActiveIds) {
  std::vector<LoadedDictionary> list;
  list.push_back(loaded("a", "Alfa"));
  list.push_back(loaded("b", "Beta"));
  list.push_back(loaded("a", "Alfa bis"));  // same id twice: both enabled
  // "a" names two loaded entries and both come out enabled. "z" matches nothing and adds no entry.
  const auto shown = dictionary_summaries(list, Ids{"a", "a", "z"});
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[0].enabled);
  EXPECT_FALSE(shown[1].enabled);
  EXPECT_TRUE(shown[2].enabled);
  EXPECT_EQ(shown[2].name, "Alfa bis");
  EXPECT_FALSE(list[0].info.enabled);  // the stored list is never changed
  EXPECT_TRUE(dictionary_summaries({}, Ids{"a"}).empty());
}

TEST(IdsOf, InListOrder) {
  std::vector<LoadedDictionary> list;
  list.push_back(loaded("b", "B"));
  list.push_back(loaded("a", "A"));
  EXPECT_EQ(ids_of(list), (Views{"b", "a"}));
}

}  // namespace
