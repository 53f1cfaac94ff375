#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary_fixtures.hpp"
#include "zandrelo/dictionaries/matching.hpp"
#include "zandrelo/dictionaries/value_part.hpp"

namespace {

using namespace zandrelo;
using dictionaries::cue_before_value;

struct CueCase {
  std::string_view name;
  std::string_view regex;
  std::optional<std::string> cue;
};

TEST(CueBeforeValue, IsThePatternBeforeAClosingTopLevelGroup) {
  const CueCase cases[] = {
      {"named_p", R"((?i:affetto\s{1,3}da)\s{1,3}(?P<valore>asma))", R"((?i:affetto\s{1,3}da)\s{1,3})"},
      {"named_plain", R"(dott\.\s{1,3}(?<valore>[A-Z][a-z]{1,20}))", R"(dott\.\s{1,3})"},
      {"no_group", R"(affetto da asma)", std::nullopt},
      {"other_name", R"(affetto da (?P<nome>asma))", std::nullopt},
      {"not_last", R"(affetto da (?P<valore>asma)\b)", std::nullopt},
      {"repeated", R"(affetto da (?P<valore>asma){1,2})", std::nullopt},
      {"nested", R"((?:affetto da (?P<valore>asma)))", std::nullopt},
      {"top_alternation", R"(asma|affetto da (?P<valore>asma))", std::nullopt},
      {"nothing_before", R"((?P<valore>asma))", std::nullopt},
      {"escaped_paren", R"(\(nota\) (?P<valore>asma))", R"(\(nota\) )"},
      {"paren_in_class", R"([(|] (?P<valore>asma))", R"([(|] )"},
      {"bracket_first_in_class", R"([]|(] (?P<valore>asma))", R"([]|(] )"},
      {"alternation_inside_group", R"((?:a|b) (?P<valore>c|d))", R"((?:a|b) )"},
      {"unbalanced", R"(a) (?P<valore>b))", std::nullopt},
  };
  for (const CueCase& c : cases) EXPECT_EQ(cue_before_value(c.regex), c.cue) << c.name;
}

std::vector<std::string> values(std::string_view regex, std::string_view text) {
  dictionaries::DictionaryRegistry registry;
  EXPECT_TRUE(register_dictionary(registry, dictionaries::testing::compiled("d", {{"p", "Diagnosi", std::string(regex), "High"}})));
  std::vector<std::string> out;
  for (const auto& e : match_dictionary_patterns(registry, text).entities) {
    EXPECT_EQ(text.substr(e.start, e.end - e.start), e.original_value);
    out.push_back(e.original_value);
  }
  return out;
}

TEST(ValueGroup, LeavesTheCueOutOfTheEntity) {
  constexpr std::string_view kAffetto = R"(\b(?i:(?:è\s{1,3})?affett[oa]\s{1,3}da)\s{1,3}(?P<valore>(?:asma|diabete(?:\s{1,3}mellito)?)\b))";
  EXPECT_EQ(values(kAffetto, "Il paziente è affetto da diabete mellito, e la madre affetta da asma."),
            (std::vector<std::string>{"diabete mellito", "asma"}));
  // Offsets are bytes: the cue's "è" is two.
  EXPECT_EQ(values(kAffetto, "è affetto da asma"), (std::vector<std::string>{"asma"}));
  // Without the cue there is no match at all.
  EXPECT_EQ(values(kAffetto, "asma e diabete"), (std::vector<std::string>{}));
}

TEST(ValueGroup, NeverGivesLessThanTheValue) {
  // The cue alone takes its first branch, shorter than the one the whole pattern needed: the entity
  // starts early, taking in a piece of the cue, rather than late.
  EXPECT_EQ(values(R"((?:a|ab)(?P<valore>c))", "abc"), (std::vector<std::string>{"bc"}));
  // A cue that takes the whole match leaves nothing behind: the whole match stays.
  EXPECT_EQ(values(R"(a{1,3}(?P<valore>a{0,2}))", "aaa"), (std::vector<std::string>{"aaa"}));
  // A pattern without the group is unchanged.
  EXPECT_EQ(values(R"(affetto da asma)", "affetto da asma"), (std::vector<std::string>{"affetto da asma"}));
}

}  // namespace
