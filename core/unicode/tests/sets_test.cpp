// Whole sets by property, checked on known answers of Unicode 15.0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "zandrelo/unicode/sets.hpp"

namespace zandrelo::unicode {
namespace {

// A linear search; both ends of each range are inclusive.
bool contains(const CodePointRanges& ranges, char32_t c) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const CodePointRange& r) { return r.first <= c && c <= r.last; });
}

// Adds last - first + 1 per range because the ends are inclusive, so a range from U+000D to U+000D
// counts 1.
std::size_t count(const CodePointRanges& ranges) {
  std::size_t n = 0;
  for (const CodePointRange& r : ranges) n += r.last - r.first + 1;
  return n;
}

// Each range needs first <= last and must start after the previous one ends; ranges that merely
// touch (last + 1 == first) still pass, overlapping ones fail.
bool ascending_and_disjoint(const CodePointRanges& ranges) {
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].first > ranges[i].last) return false;
    if (i > 0 && ranges[i - 1].last >= ranges[i].first) return false;
  }
  return true;
}

// ICU ignores case, spaces, hyphens and underscores and accepts short aliases. bc is known to ICU
// but is none of the handled kinds, so it is Unsupported; an empty or unknown name is Unknown.
TEST(Sets, PropertyNamesAreMatchedLooselyAndSorted) {
  struct Case {
    std::string_view name;
    PropertyKind kind;
  };
  const Case cases[] = {
      {"White_Space", PropertyKind::Binary},      {"wspace", PropertyKind::Binary},
      {"alpha", PropertyKind::Binary},            {"gc", PropertyKind::GeneralCategory},
      {"generalcategory", PropertyKind::GeneralCategory}, {"sc", PropertyKind::Script},
      {"scx", PropertyKind::ScriptExtensions},    {"age", PropertyKind::Age},
      {"gcb", PropertyKind::GraphemeClusterBreak}, {"wb", PropertyKind::WordBreak},
      {"sb", PropertyKind::SentenceBreak},        {"bc", PropertyKind::Unsupported},
      {"otheralphabetic", PropertyKind::Unknown},  // contributory: not in ICU
      {"nessuna", PropertyKind::Unknown},
      {"", PropertyKind::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(property_kind(c.name), c.kind) << c.name;
}

TEST(Sets, ABinaryPropertyHasItsCodePointsAndLongName) {
  const auto space = binary_property_set("wspace");
  ASSERT_TRUE(space);
  EXPECT_EQ(space->name, "White_Space");
  // Unicode 15.0 has 25 White_Space code points; U+3000 is one of them, U+200B is not.
  EXPECT_EQ(count(space->ranges), 25u);
  EXPECT_TRUE(contains(space->ranges, U' '));
  EXPECT_TRUE(contains(space->ranges, U'\u3000'));
  EXPECT_FALSE(contains(space->ranges, U'\u200B')) << "zero width space is no White_Space";
  EXPECT_TRUE(ascending_and_disjoint(space->ranges));

  EXPECT_FALSE(binary_property_set("gc")) << "not binary";
  EXPECT_FALSE(binary_property_set("otheralphabetic")) << "contributory";
}

// Lu is named through its single mask bit, while LC and P are named from the group table; Unicode
// 15.0 has 680 Nd code points.
TEST(Sets, AGeneralCategoryOrGroupHasItsShortName) {
  const auto upper = general_category_set("uppercaseletter");
  ASSERT_TRUE(upper);
  EXPECT_EQ(upper->name, "Lu");
  EXPECT_TRUE(contains(upper->ranges, U'A'));
  EXPECT_FALSE(contains(upper->ranges, U'a'));

  const auto cased = general_category_set("lc");
  ASSERT_TRUE(cased);
  EXPECT_EQ(cased->name, "LC");
  EXPECT_TRUE(contains(cased->ranges, U'a') && contains(cased->ranges, U'\u01C5'));
  EXPECT_FALSE(contains(cased->ranges, U'\u02B0')) << "a modifier letter (Lm) is not cased";

  const auto digits = general_category_set("Nd");
  ASSERT_TRUE(digits);
  EXPECT_EQ(count(digits->ranges), 680u);
  EXPECT_EQ(general_category_set("p")->name, "P");
  EXPECT_FALSE(general_category_set("nessuna"));
}

// A script resolves by short code or long name, and the long name comes back. U+0342 has script
// Inherited, so only the Script_Extensions set places it under Greek.
TEST(Sets, AScriptByEitherName) {
  const auto greek = script_set("grek", false);
  ASSERT_TRUE(greek);
  EXPECT_EQ(greek->name, "Greek");
  EXPECT_FALSE(greek->common_or_inherited);
  EXPECT_TRUE(contains(greek->ranges, U'α'));
  EXPECT_FALSE(contains(greek->ranges, U'\u0342')) << "a combining mark of script Inherited";
  EXPECT_TRUE(contains(script_set("greek", true)->ranges, U'\u0342')) << "its extensions list Greek";

  EXPECT_TRUE(script_set("zyyy", false)->common_or_inherited);
  EXPECT_TRUE(script_set("inherited", true)->common_or_inherited);
  // Hans is a code ICU knows but no character carries, so it is refused; Katakana_Or_Hiragana is
  // accepted with empty ranges.
  EXPECT_FALSE(script_set("hans", false)) << "an ISO 15924 code no character has";
  const auto kana = script_set("katakanaorhiragana", false);
  ASSERT_TRUE(kana);
  EXPECT_TRUE(kana->ranges.empty());
}

// Each age set holds everything assigned up to that version; a version between releases gives the
// set of the last release before it.
TEST(Sets, AgeIsCumulative) {
  const auto first = age_set("1.1");
  const auto euro = age_set("2.1");  // U+20AC came with Unicode 2.1
  ASSERT_TRUE(first && euro);
  EXPECT_TRUE(contains(*first, U'A'));
  EXPECT_FALSE(contains(*first, U'€'));
  EXPECT_TRUE(contains(*euro, U'€'));
  EXPECT_TRUE(contains(*euro, U'A'));
  EXPECT_EQ(age_set("1.7"), first) << "no Unicode 1.7: what 1.1 assigned";
}

TEST(Sets, BreakPropertyValues) {
  const auto letters = break_property_set(PropertyKind::WordBreak, "aletter");
  ASSERT_TRUE(letters);
  EXPECT_TRUE(contains(*letters, U'a'));
  EXPECT_FALSE(contains(*letters, U'1'));
  // Grapheme_Cluster_Break=CR holds exactly one code point, as one range.
  EXPECT_EQ(*break_property_set(PropertyKind::GraphemeClusterBreak, "cr"), (CodePointRanges{{U'\r', U'\r'}}));
  EXPECT_TRUE(break_property_set(PropertyKind::SentenceBreak, "sp"));
  EXPECT_FALSE(break_property_set(PropertyKind::WordBreak, "nessuno"));
  // A kind other than the three break properties yields nothing even for a valid value name.
  EXPECT_FALSE(break_property_set(PropertyKind::Script, "latn")) << "no break property";
}

// Simple folding always gives one code point; both ς and Σ fold to σ, and code points with no
// folding come back unchanged.
TEST(Sets, SimpleCaseFoldingMapsOneToOne) {
  struct Case {
    char32_t from, to;
  };
  const Case cases[] = {
      {U'A', U'a'},           {U'a', U'a'},           {U'ẞ', U'ß'}, {U'ß', U'ß'},  // full folding would give "ss"
      {U'Σ', U'σ'},           {U'ς', U'σ'},           {U'K', U'k'},  // Kelvin sign
      {U'İ', U'İ'},  // only full (or Turkic) folding changes it
      {U'1', U'1'},           {0x10400, 0x10428},
  };
  for (const Case& c : cases) EXPECT_EQ(simple_case_fold(c.from), c.to) << static_cast<unsigned>(c.from);
}

}  // namespace
}  // namespace zandrelo::unicode
