// The span set answers what the pairwise test answers, over random spans
// (empty ones, spans over one another, start above end) held, dropped and
// asked in random order.
#include "zandrelo/spans/span_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace zandrelo::spans {
namespace {

// What comparing the query with every held span gives, in the set's order.
std::vector<std::size_t> pairwise(const std::vector<Span>& universe, const std::vector<bool>& held, Span query) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < universe.size(); ++i) {
    if (held[i] && overlap(universe[i], query)) out.push_back(i);
  }
  std::stable_sort(out.begin(), out.end(),
                   [&](std::size_t a, std::size_t b) { return universe[a].start < universe[b].start; });
  return out;
}

Span random_span(std::mt19937_64& random, std::uint64_t room, std::uint64_t longest) {
  const std::uint64_t start = random() % room;
  switch (random() % 8) {
    case 0: return {start, start};                      // empty
    case 1: return {start, start - random() % (start + 1)};  // start above end
    default: return {start, start + 1 + random() % longest};
  }
}

TEST(SpanSet, AnswersAsThePairwiseTest) {
  std::mt19937_64 random(20241217);
  for (int round = 0; round < 300; ++round) {
    const std::uint64_t room = 1 + random() % 60;
    const std::uint64_t longest = 1 + random() % 20;
    std::vector<Span> universe(random() % 40);
    for (auto& s : universe) s = random_span(random, room, longest);
    SpanSet set(universe);
    std::vector<bool> held(universe.size(), false);
    for (int step = 0; step < 200; ++step) {
      if (!universe.empty() && random() % 2) {
        const std::size_t slot = random() % universe.size();
        if (random() % 3) {
          set.insert(slot);
          held[slot] = true;
        } else {
          set.erase(slot);
          held[slot] = false;
        }
      }
      const Span query = random_span(random, room + 2, longest + 2);
      const auto expected = pairwise(universe, held, query);
      std::vector<std::size_t> found;
      set.overlapping(query, found);
      ASSERT_EQ(found, expected) << "round " << round << " step " << step << " query " << query.start << ".."
                                 << query.end;
      ASSERT_EQ(set.overlaps_any(query), !expected.empty());
      if (!universe.empty()) {
        // A slot's own span, asked by its slot.
        const std::size_t slot = random() % universe.size();
        const auto expected_at = pairwise(universe, held, universe[slot]);
        std::vector<std::size_t> found_at;
        set.overlapping_at(slot, found_at);
        ASSERT_EQ(found_at, expected_at) << "round " << round << " step " << step << " slot " << slot;
        ASSERT_EQ(set.overlaps_any_at(slot), !expected_at.empty());
      }
      for (std::size_t i = 0; i < universe.size(); ++i) ASSERT_EQ(set.contains(i), held[i]);
    }
  }
}

TEST(SpanSet, TouchingEmptyAndEdgeCases) {
  const std::vector<Span> universe = {{0, 5}, {5, 9}, {7, 7}, {0, 0}, {12, 20}};
  SpanSet set(universe);
  for (std::size_t i = 0; i < universe.size(); ++i) set.insert(i);
  std::vector<std::size_t> found;
  set.overlapping({5, 5}, found);  // touching both neighbours, inside none
  EXPECT_TRUE(found.empty());
  set.overlapping({6, 8}, found);  // the empty span inside counts
  EXPECT_EQ(found, (std::vector<std::size_t>{1, 2}));
  EXPECT_FALSE(set.overlaps_any({9, 12}));
  EXPECT_TRUE(set.overlaps_any({4, 4}));
  EXPECT_FALSE(set.overlaps_any({0, 0}));
  set.erase(0);
  set.erase(0);  // twice: nothing more
  EXPECT_FALSE(set.overlaps_any({4, 4}));
  EXPECT_FALSE(SpanSet({}).overlaps_any({0, 100}));
}

}  // namespace
}  // namespace zandrelo::spans
