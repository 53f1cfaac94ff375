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

DetectedEntity span(std::uint64_t start, std::uint64_t end, std::string id) {
  DetectedEntity e;
  e.id = std::move(id);
  e.start = start;
  e.end = end;
  return e;
}

// Each entity becomes "<" id ">"; the ids seen, in call order.
struct Replaced {
  std::string text;
  std::vector<std::string> calls;
};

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
  std::vector<std::size_t> order(entities.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entities[a].end > entities[b].end; });
  std::string working(text);
  for (std::size_t i : order) {
    const DetectedEntity& e = entities[i];
    if (e.start >= working.size() || e.end > working.size() || e.start > e.end) continue;
    if (!utf8::is_boundary(working, e.start) || !utf8::is_boundary(working, e.end)) continue;
    calls.push_back(e.id);
    working.replace(e.start, e.end - e.start, replacement(e));
  }
  return {working, calls};
}

struct Case {
  std::string_view name;
  std::string_view text;
  std::vector<DetectedEntity> entities;
  std::string_view expected;
  std::vector<std::string> calls;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplaceFromEnd : public ::testing::TestWithParam<Case> {};

TEST_P(ReplaceFromEnd, GivesTheTextAndCallsInOrder) {
  const Case& c = GetParam();
  const Replaced r = replace_with_ids(c.text, c.entities);
  EXPECT_EQ(r.text, c.expected);
  EXPECT_EQ(r.calls, c.calls);
}

const Case kCases[] = {
    {.name = "no_entities", .text = "testo", .entities = {}, .expected = "testo", .calls = {}},
    {.name = "largest_end_first",
     .text = "aa bb cc",
     .entities = {span(0, 2, "x"), span(6, 8, "z"), span(3, 5, "y")},
     .expected = "<x> <y> <z>",
     .calls = {"z", "y", "x"}},
    {.name = "equal_ends_keep_input_order",
     .text = "abcdef",
     .entities = {span(4, 6, "first"), span(2, 6, "second")},
     // "second" cuts into "<first>": bytes 2..6 of "abcd<first>".
     .expected = "ab<second>irst>",
     .calls = {"first", "second"}},
    {.name = "empty_span_inserts",
     .text = "abc",
     .entities = {span(1, 1, "e")},
     .expected = "a<e>bc",
     .calls = {"e"}},
    {.name = "empty_span_at_the_end_skipped",
     .text = "abc",
     .entities = {span(3, 3, "e")},
     .expected = "abc",
     .calls = {}},
    {.name = "empty_text_empty_span_skipped", .text = "", .entities = {span(0, 0, "e")}, .expected = "", .calls = {}},
    {.name = "end_beyond_text_skipped_before_others_grow_it",
     .text = "ab",
     .entities = {span(0, 2, "grow"), span(1, 3, "late")},
     .expected = "<grow>",
     .calls = {"grow"}},
    {.name = "start_above_end_skipped",
     .text = "abcdef",
     .entities = {span(4, 2, "back"), span(0, 1, "ok")},
     .expected = "<ok>bcdef",
     .calls = {"ok"}},
    {.name = "start_inside_a_character_skipped",
     .text = "caffè!",
     .entities = {span(5, 7, "mid")},
     .expected = "caffè!",
     .calls = {}},
    {.name = "end_inside_a_character_skipped",
     .text = "caffè!",
     .entities = {span(0, 5, "mid")},
     .expected = "caffè!",
     .calls = {}},
    {.name = "whole_character_replaced",
     .text = "caffè!",
     .entities = {span(4, 6, "e")},
     .expected = "caff<e>!",
     .calls = {"e"}},
    {.name = "overlap_cuts_into_the_earlier_replacement",
     .text = "0123456789",
     .entities = {span(5, 10, "a"), span(3, 7, "b")},
     // "01234<a>" then bytes 3..7 ("34<a") go.
     .expected = "012<b>>",
     .calls = {"a", "b"}},
    {.name = "overlap_skipped_when_the_text_became_shorter",
     .text = "0123456789",
     .entities = {span(2, 10, "a"), span(1, 9, "b")},
     // "01<a>" is 5 bytes: end 9 lies beyond it.
     .expected = "01<a>",
     .calls = {"a"}},
    {.name = "overlap_inside_the_tail_keeps_what_lies_before",
     .text = "0123456789",
     .entities = {span(8, 10, "a"), span(4, 6, "b"), span(5, 9, "c")},
     // "01234567<a>", then c (end 9) takes "567<" ; then b takes "4<".
     .expected = "0123<b>c>a>",
     .calls = {"a", "c", "b"}},
    {.name = "span_reaching_across_several_replacements",
     .text = "aXbXcXd",
     .entities = {span(5, 6, "3"), span(3, 4, "2"), span(1, 2, "1"), span(0, 9, "all")},
     // After the three: "a<1>b<2>c<3>d" (13 bytes); "all" has the largest
     // end and goes first on the untouched text, where 9 is beyond it.
     .expected = "a<1>b<2>c<3>d",
     .calls = {"3", "2", "1"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceFromEnd, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pieces-and-frontier working text against one string edited in place,
// over texts with multi-byte characters and entities of every kind
// (overlapping, empty, backwards, outside, inside a character), with
// replacements empty, ASCII and multi-byte.
TEST(ReplaceFromEnd, SameAsEditingOneStringInPlace) {
  std::mt19937_64 random(61011);
  constexpr std::array<std::string_view, 6> kChars = {"a", "b", " ", "è", "€", "😀"};
  constexpr std::array<std::string_view, 5> kReplacements = {"", "[X]", "é", "[PERSONA_1]", "€€"};
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int chars = static_cast<int>(random() % 12);
    for (int i = 0; i < chars; ++i) text += kChars[random() % kChars.size()];
    std::vector<DetectedEntity> entities;
    const int n = static_cast<int>(random() % 7);
    for (int i = 0; i < n; ++i) {
      const std::uint64_t a = random() % (text.size() + 3);
      const std::uint64_t b = random() % 4 == 0 ? a : random() % (text.size() + 3);
      entities.push_back(span(a, b, std::to_string(i)));
    }
    const auto replacement = [&](const DetectedEntity& e) {
      return std::string(kReplacements[std::stoul(e.id) % kReplacements.size()]);
    };
    std::vector<std::string> calls;
    const auto got = replacement::replace_entities_from_end(text, entities, [&](const DetectedEntity& e) {
      calls.push_back(e.id);
      return replacement(e);
    });
    std::vector<std::string> expected_calls;
    const Replaced expected = edit_in_place(text, entities, replacement, expected_calls);
    ASSERT_EQ(got, expected.text) << "round " << round;
    ASSERT_EQ(calls, expected.calls) << "round " << round;
  }
}

}  // namespace
