// The compiled-in tables hold exactly the lexicon that the word lists build:
// every key, node and edge, and nothing more.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "lexicon.hpp"
#include "lexicon_builder.hpp"

namespace ner = zandrelo::ner_sidecar;
namespace t = ner::lexicon_tables;

namespace {

// A function-local static, so the builder runs once on first use and every test compares the
// compiled-in tables against that one shared result.
const ner::LexiconBuilder& built() {
  static const ner::LexiconBuilder builder;
  return builder;
}

TEST(LexiconTables, EveryKeyHasItsIdAndBroadMark) {
  const ner::Lexicon& lexicon = ner::Lexicon::instance();
  // Each value is either kBroadOnly, for a key found only on the broad word list, or an index into
  // built().nodes().
  for (const auto& [key, value] : built().words()) {
    const auto found = lexicon.lookup(key);
    if (value == t::kBroadOnly) {
      EXPECT_EQ(found.id, ner::Lexicon::kNone) << key;
      EXPECT_TRUE(found.broad) << key;
    } else {
      const ner::LexiconNode& node = built().nodes()[value];
      EXPECT_EQ(found.id, value) << key;
      // The lookup reports a key as broad only when its node ends no name: a terminal node's broad
      // flag is never reported, whatever it holds.
      EXPECT_EQ(found.broad, !node.terminal && node.broad) << key;
    }
  }
}

TEST(LexiconTables, EveryNodeIsTheBuiltOne) {
  const auto& nodes = built().nodes();
  // Asserted before the loop, so a size mismatch stops the test before t::nodes[i] can be read
  // past its end.
  ASSERT_EQ(t::node_count, nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ner::LexiconNode& a = nodes[i];
    const ner::LexiconNode& b = t::nodes[i];
    EXPECT_EQ(a.entry.flags, b.entry.flags) << i;
    EXPECT_EQ(a.entry.place_case, b.entry.place_case) << i;
    EXPECT_EQ(a.entry.upper_case, b.entry.upper_case) << i;
    EXPECT_EQ(a.terminal, b.terminal) << i;
    EXPECT_EQ(a.continues, b.continues) << i;
    EXPECT_EQ(a.broad, b.broad) << i;
  }
}

TEST(LexiconTables, EveryEdgeLeadsToItsChild) {
  const ner::Lexicon& lexicon = ner::Lexicon::instance();
  for (const auto& [key, child] : built().edges()) {
    // An edge key packs the parent node in the high 32 bits, the word id in bits 1 to 31, and in
    // bit 0 the flag passed as next's third argument. For example (5 << 32) | (7 << 1) | 1 is node
    // 5, word 7, flag true.
    const auto node = static_cast<std::uint32_t>(key >> 32);
    const auto word = static_cast<std::uint32_t>((key >> 1) & 0x7FFFFFFFu);
    EXPECT_EQ(lexicon.next(node, word, (key & 1) != 0), child) << key;
  }
}

TEST(LexiconTables, HoldNothingElse) {
  std::size_t words = 0;
  // A word slot with length 0 is empty; there are word_mask + 1 slots. With the first test, equal
  // counts show that the tables hold no key the builder lacks.
  for (std::uint64_t i = 0; i <= t::word_mask; ++i) words += t::word_slots[i].length != 0;
  EXPECT_EQ(words, built().words().size());
  std::size_t edges = 0;
  // An edge slot is empty when its child is kNone.
  for (std::uint64_t i = 0; i <= t::edge_mask; ++i) edges += t::edge_slots[i].child != t::kNone;
  EXPECT_EQ(edges, built().edges().size());
}

TEST(LexiconTables, UnknownKeysAndStepsFindNothing) {
  const ner::Lexicon& lexicon = ner::Lexicon::instance();
  struct Case {
    const char* name;
    std::string key;
  };
  const Case cases[] = {
      {"not a word", "zzqxjw"},
      {"a key's prefix", "bologn"},
      {"longer than any key", std::string(300, 'a')},
      {"a capital (keys are lower case)", "Milano"},
      {"bytes that are no text", std::string("\xFF\xFE\x00x", 4)},
  };
  for (const Case& c : cases) {
    const auto found = lexicon.lookup(c.key);
    EXPECT_EQ(found.id, ner::Lexicon::kNone) << c.name;
    EXPECT_FALSE(found.broad) << c.name;
  }
  // "reggio" goes on into "reggio emilia", never into an unknown word.
  const std::uint32_t reggio = lexicon.word_id("reggio");
  ASSERT_NE(reggio, ner::Lexicon::kNone);
  EXPECT_TRUE(lexicon.continues(reggio));
  // kNone given as either the node or the word must lead nowhere, so an unknown word can never
  // continue a name.
  EXPECT_EQ(lexicon.next(reggio, ner::Lexicon::kNone, true), ner::Lexicon::kNone);
  EXPECT_EQ(lexicon.next(ner::Lexicon::kNone, reggio, true), ner::Lexicon::kNone);
  EXPECT_NE(lexicon.next(reggio, lexicon.word_id("emilia"), true), ner::Lexicon::kNone);
}

}  // namespace
