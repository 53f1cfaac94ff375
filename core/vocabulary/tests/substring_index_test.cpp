// The substring index against the plain search it replaces.
#include "substring_index.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zandrelo::vocabulary {
namespace {

// Reference search: true when any single text contains part. Each text is searched alone, so a
// part spanning the end of one text and the start of the next is not found.
bool plain(const std::vector<std::string>& texts, const std::string& part) {
  for (const auto& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// One named query: the texts added, the part searched and whether it should be found.
struct Case {
  const char* name;
  std::vector<std::string> texts;
  std::string part;
  bool contained;
};

// A fresh index for each case. The name goes into the failure message because these rows are not
// parameterised tests.
TEST(SubstringIndex, NamedCases) {
  const Case cases[] = {
      {"whole_text", {"mario rossi"}, "mario rossi", true},
      {"inner_part", {"mario rossi"}, "o ro", true},
      {"not_across_two_texts", {"mario", "rossi"}, "mariorossi", false},
      {"end_of_one_start_of_next", {"abc", "def"}, "cd", false},
      {"second_text", {"abc", "def"}, "ef", true},
      {"shared_prefix", {"rossi", "rossini"}, "ssin", true},
      {"longer_than_all", {"ab"}, "abc", false},
      {"empty_vocabulary", {}, "abc", false},
      {"multibyte", {"citt\xC3\xA0 di roma"}, "\xC3\xA0 di", true},
  };
  for (const Case& c : cases) {
    SubstringIndex index;
    for (const auto& t : c.texts) index.add(t);
    EXPECT_EQ(index.contains(c.part), c.contained) << c.name;
  }
}

// Small alphabets make the automaton split and clone states often.
TEST(SubstringIndex, AgreesWithThePlainSearch) {
  // A fixed seed makes every run draw the same texts and queries, so a failing round can be
  // reproduced.
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    // Each round has 1 to 6 texts of 0 to 11 letters drawn from a, b and c, so empty texts can
    // occur.
    std::vector<std::string> texts(1 + random() % 6);
    for (auto& t : texts) {
      t.resize(random() % 12);
      for (auto& c : t) c = static_cast<char>('a' + random() % 3);
    }
    SubstringIndex index;
    for (const auto& t : texts) index.add(t);
    for (int q = 0; q < 40; ++q) {
      // Queries are never empty: 1 to 6 letters from the same three.
      std::string part(1 + random() % 6, 'a');
      for (auto& c : part) c = static_cast<char>('a' + random() % 3);
      // ASSERT stops at the first disagreement, and the message carries the round and the query
      // needed to find it again.
      ASSERT_EQ(index.contains(part), plain(texts, part)) << "round " << round << " part " << part;
    }
  }
}

}  // namespace
}  // namespace zandrelo::vocabulary
