/*
 * Tests replace_entities_from_end in two ways. A table of cases checks the output text and the
 * order in which the replacement callback was called. A randomized run compares it with
 * edit_in_place, a reference that sorts the same way and then edits one std::string directly. Both
 * paths record entity ids in call order. The callback runs only for entities that are not skipped,
 * so the recorded ids also show which entities were skipped.
 */
#include "zandrelo/replacement/entity_replacement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "zandrelo/utf8/utf8.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;

// Each entity becomes "<" id ">"; the ids seen, in call order.
struct Replaced {
  std::string text;
  std::vector<std::string> calls;
};

// Each entity becomes "<" + id + ">". The callback appends to out.calls while the function under
// test is still running, so the order of calls is the order of replacements.
Replaced replace_with_ids(std::string_view text, const std::vector<DetectedEntity>& entities) {
  Replaced out;
  out.text = replacement::replace_entities_from_end(text, entities, [&](const DetectedEntity& e) {
    out.calls.push_back(e.id);
    return "<" + e.id + ">";
  });
  return out;
}

// The order and skip rule written out: one string edited in place.
Replaced edit_in_place(std::string_view text, const std::vector<DetectedEntity>& entities,
                       const replacement::ReplacementFor& replacement, std::vector<std::string>& calls) {
  // Same order as the code under test: the largest end comes first. stable_sort keeps input order
  // among equal ends, which the equal_ends_keep_input_order case relies on.
  std::vector<std::size_t> order(entities.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entities[a].end > entities[b].end; });
  std::string working(text);
  for (std::size_t i : order) {
    const DetectedEntity& e = entities[i];
    // Checked against the current working size, not the original text. An empty span at the very
    // end is skipped because start == size. An entity is also skipped if an earlier replacement
    // left the text too short for its end, as "01<a>" does for b in
    // overlap_skipped_when_the_text_became_shorter.
    if (e.start >= working.size() || e.end > working.size() || e.start > e.end) continue;
    // Boundaries are checked on the text as already edited, so an end that lands inside a
    // multi-byte replacement is skipped.
    if (!utf8::is_boundary(working, e.start) || !utf8::is_boundary(working, e.end)) continue;
    calls.push_back(e.id);
    // std::string::replace takes a position and a count, so the span start..end gives count end -
    // start.
    working.replace(e.start, e.end - e.start, replacement(e));
  }
  return {working, calls};
}

// One table row: text, entities, the expected result, and the ids expected from the callback in
// order. `name` also names the test instance.
struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<DetectedEntity> entities;
  std::string_view expected;
  std::vector<std::string> calls;
};

// Makes gtest print a failing parameter by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplaceFromEnd : public ::testing::TestWithParam<Case> {};

TEST_P(ReplaceFromEnd, GivesTheTextAndCallsInOrder) {
  const Case& c = GetParam();
  const Replaced r = replace_with_ids(c.text, c.entities);
  EXPECT_EQ(r.text, c.expected);
  EXPECT_EQ(r.calls, c.calls);
}

// "caffè!" is 7 bytes, with "è" at 4..5 and "!" at 6. The span 5..7 starts inside "è" and the span
// 0..5 ends inside it, so both are skipped. The span 4..6 covers "è" whole and is replaced.
const Case kCases[] = {
    {.name = "no_entities", .text = "testo", .entities = {}, .expected = "testo", .calls = {}},
    {.name = "largest_end_first",
     .text = "aa bb cc",
     .entities = {DetectedEntity{.id = "x", .start = 0, .end = 2}, DetectedEntity{.id = "z", .start = 6, .end = 8},
                  DetectedEntity{.id = "y", .start = 3, .end = 5}},
     .expected = "<x> <y> <z>",
     .calls = {"z", "y", "x"}},
    {.name = "equal_ends_keep_input_order",
     .text = "abcdef",
     .entities = {DetectedEntity{.id = "first", .start = 4, .end = 6},
                  DetectedEntity{.id = "second", .start = 2, .end = 6}},
     // "second" cuts into "<first>": bytes 2..6 of "abcd<first>".
     .expected = "ab<second>irst>",
     .calls = {"first", "second"}},
    {.name = "empty_span_inserts",
     .text = "abc",
     .entities = {DetectedEntity{.id = "e", .start = 1, .end = 1}},
     .expected = "a<e>bc",
     .calls = {"e"}},
    {.name = "empty_span_at_the_end_skipped",
     .text = "abc",
     .entities = {DetectedEntity{.id = "e", .start = 3, .end = 3}},
     .expected = "abc",
     .calls = {}},
    {.name = "empty_text_empty_span_skipped",
     .text = "",
     .entities = {DetectedEntity{.id = "e", .start = 0, .end = 0}},
     .expected = "",
     .calls = {}},
    {.name = "end_beyond_text_skipped_before_others_grow_it",
     .text = "ab",
     .entities = {DetectedEntity{.id = "grow", .start = 0, .end = 2},
                  DetectedEntity{.id = "late", .start = 1, .end = 3}},
     .expected = "<grow>",
     .calls = {"grow"}},
    {.name = "start_above_end_skipped",
     .text = "abcdef",
     .entities = {DetectedEntity{.id = "back", .start = 4, .end = 2}, DetectedEntity{.id = "ok", .start = 0, .end = 1}},
     .expected = "<ok>bcdef",
     .calls = {"ok"}},
    {.name = "start_inside_a_character_skipped",
     .text = "caffè!",
     .entities = {DetectedEntity{.id = "mid", .start = 5, .end = 7}},
     .expected = "caffè!",
     .calls = {}},
    {.name = "end_inside_a_character_skipped",
     .text = "caffè!",
     .entities = {DetectedEntity{.id = "mid", .start = 0, .end = 5}},
     .expected = "caffè!",
     .calls = {}},
    {.name = "whole_character_replaced",
     .text = "caffè!",
     .entities = {DetectedEntity{.id = "e", .start = 4, .end = 6}},
     .expected = "caff<e>!",
     .calls = {"e"}},
    {.name = "overlap_cuts_into_the_earlier_replacement",
     .text = "0123456789",
     .entities = {DetectedEntity{.id = "a", .start = 5, .end = 10}, DetectedEntity{.id = "b", .start = 3, .end = 7}},
     // "01234<a>" then bytes 3..7 ("34<a") go.
     .expected = "012<b>>",
     .calls = {"a", "b"}},
    {.name = "overlap_skipped_when_the_text_became_shorter",
     .text = "0123456789",
     .entities = {DetectedEntity{.id = "a", .start = 2, .end = 10}, DetectedEntity{.id = "b", .start = 1, .end = 9}},
     // "01<a>" is 5 bytes: end 9 lies beyond it.
     .expected = "01<a>",
     .calls = {"a"}},
    {.name = "overlap_inside_the_tail_keeps_what_lies_before",
     .text = "0123456789",
     .entities = {DetectedEntity{.id = "a", .start = 8, .end = 10}, DetectedEntity{.id = "b", .start = 4, .end = 6},
                  DetectedEntity{.id = "c", .start = 5, .end = 9}},
     // "01234567<a>", then c (end 9) takes "567<" ; then b takes "4<".
     .expected = "0123<b>c>a>",
     .calls = {"a", "c", "b"}},
    {.name = "span_reaching_across_several_replacements",
     .text = "aXbXcXd",
     .entities = {DetectedEntity{.id = "3", .start = 5, .end = 6}, DetectedEntity{.id = "2", .start = 3, .end = 4},
                  DetectedEntity{.id = "1", .start = 1, .end = 2}, DetectedEntity{.id = "all", .start = 0, .end = 9}},
     // After the three: "a<1>b<2>c<3>d" (13 bytes); "all" has the largest
     // end and goes first on the untouched text, where 9 is beyond it.
     .expected = "a<1>b<2>c<3>d",
     .calls = {"3", "2", "1"}},
};

// Each instance is named after its case, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFromEnd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces-and-frontier working text against one string edited in place,
// over texts with multi-byte characters and entities of every kind
// (overlapping, empty, backwards, outside, inside a character), with
// replacements empty, ASCII and multi-byte.
TEST(ReplaceFromEnd, SameAsEditingOneStringInPlace) {
  // A fixed seed makes every round reproducible. A failure reports its round number.
  std::mt19937_64 random(61011);
  // These characters take 1, 2, 3 and 4 bytes, so random offsets often fall inside a character.
  constexpr std::array<std::string_view, 6> kChars = {"a", "b", " ", "è", "€", "😀"};
  // An empty replacement shortens the text. The longer ones grow it, so later entities can fall
  // outside the text or inside a replacement.
  constexpr std::array<std::string_view, 5> kReplacements = {"", "[X]", "é", "[PERSONA_1]", "€€"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int chars = static_cast<int>(random() % 12);
    for (int i = 0; i < chars; ++i) text += kChars[random() % kChars.size()];
    std::vector<DetectedEntity> entities;
    // Each round has 0 to 6 entities.
    const int n = static_cast<int>(random() % 7);
    for (int i = 0; i < n; ++i) {
      // Offsets range from 0 to size + 2, so some entities start or end past the text.
      const std::uint64_t a = random() % (text.size() + 3);
      // In one case out of four the span is empty. Otherwise the two offsets are drawn separately,
      // so start > end also occurs.
      const std::uint64_t b = random() % 4 == 0 ? a : random() % (text.size() + 3);
      entities.push_back(DetectedEntity{.id = std::to_string(i), .start = a, .end = b});
    }
    // The replacement depends only on the entity's id. Both paths therefore get the same text for
    // the same entity, whatever order they call in.
    const auto replacement = [&](const DetectedEntity& e) {
      return std::string(kReplacements[std::stoul(e.id) % kReplacements.size()]);
    };
    std::vector<std::string> calls;
    const auto got = replacement::replace_entities_from_end(text, entities, [&](const DetectedEntity& e) {
      calls.push_back(e.id);
      return replacement(e);
    });
    std::vector<std::string> expected_calls;
    // edit_in_place receives the plain replacement and records the ids itself, so the two call
    // lists are filled independently.
    const Replaced expected = edit_in_place(text, entities, replacement, expected_calls);
    // ASSERT stops at the first round that differs, leaving its round number as the last message.
    ASSERT_EQ(got, expected.text) << "round " << round;
    ASSERT_EQ(calls, expected.calls) << "round " << round;
  }
}

}  // namespace
