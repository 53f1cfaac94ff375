#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "zandrelo/detection/selection.hpp"

namespace {

using namespace zandrelo;
using records::DetectedEntity;

std::vector<std::string> ids(const std::vector<DetectedEntity>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.id);
  return out;
}

// The selection as written out: each candidate against every kept entity.
std::vector<DetectedEntity> keep_by_walking(const std::vector<DetectedEntity>& ordered) {
  std::vector<DetectedEntity> kept;
  for (const auto& c : ordered) {
    if (std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return detection::spans_overlap(k, c); }))
      kept.push_back(c);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  return kept;
}

struct Case {
  std::string_view name;
  std::vector<DetectedEntity> ordered;
  std::vector<std::string> kept;  // ids, ascending by start
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Selection : public ::testing::TestWithParam<Case> {};

TEST_P(Selection, KeepsTheExpectedIds) {
  EXPECT_EQ(ids(detection::keep_non_overlapping(GetParam().ordered)), GetParam().kept);
}

const Case kCases[] = {
    {"empty", {}, {}},
    {"first_always_kept", {DetectedEntity{.id = "a", .start = 3, .end = 9}}, {"a"}},
    {"touching_spans_both_kept",
     {DetectedEntity{.id = "cf", .start = 0, .end = 16}, DetectedEntity{.id = "pi", .start = 16, .end = 27}},
     {"cf", "pi"}},
    {"touching_on_the_left_both_kept",
     {DetectedEntity{.id = "pi", .start = 16, .end = 27}, DetectedEntity{.id = "cf", .start = 0, .end = 16}},
     {"cf", "pi"}},
    {"partial_overlap_dropped_whole",
     {DetectedEntity{.id = "card", .start = 0, .end = 16}, DetectedEntity{.id = "tail", .start = 15, .end = 20}},
     {"card"}},
    {"inside_dropped",
     {DetectedEntity{.id = "iban", .start = 0, .end = 27}, DetectedEntity{.id = "pi", .start = 5, .end = 16},
      DetectedEntity{.id = "pi2", .start = 16, .end = 27}},
     {"iban"}},
    {"covering_later_candidate_dropped",
     {DetectedEntity{.id = "a", .start = 5, .end = 10}, DetectedEntity{.id = "b", .start = 0, .end = 20}},
     {"a"}},
    {"between_two_kept",
     {DetectedEntity{.id = "a", .start = 0, .end = 5}, DetectedEntity{.id = "b", .start = 10, .end = 15},
      DetectedEntity{.id = "c", .start = 5, .end = 10}, DetectedEntity{.id = "d", .start = 4, .end = 11}},
     {"a", "c", "b"}},
    {"result_ascending_by_start",
     {DetectedEntity{.id = "late", .start = 20, .end = 25}, DetectedEntity{.id = "early", .start = 0, .end = 5},
      DetectedEntity{.id = "middle", .start = 10, .end = 15}},
     {"early", "middle", "late"}},
    {"same_start_second_dropped",
     {DetectedEntity{.id = "a", .start = 4, .end = 9}, DetectedEntity{.id = "b", .start = 4, .end = 6}},
     {"a"}},
    // Empty spans never come from the rules; the definition still decides.
    {"empty_span_inside_dropped",
     {DetectedEntity{.id = "a", .start = 0, .end = 10}, DetectedEntity{.id = "e", .start = 5, .end = 5}},
     {"a"}},
    {"empty_span_at_an_edge_kept",
     {DetectedEntity{.id = "a", .start = 0, .end = 10}, DetectedEntity{.id = "e", .start = 10, .end = 10},
      DetectedEntity{.id = "f", .start = 0, .end = 0}},
     {"a", "f", "e"}},
};

INSTANTIATE_TEST_SUITE_P(KeepNonOverlapping, Selection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepNonOverlapping, SameResultAsComparingWithEveryKeptEntity) {
  std::mt19937_64 random(20240611);
  for (int round = 0; round < 300; ++round) {
    std::vector<DetectedEntity> ordered;
    const int n = static_cast<int>(random() % 60);
    for (int i = 0; i < n; ++i) {
      const std::uint64_t start = random() % 100;
      const std::uint64_t length = random() % 12;  // empty spans included
      ordered.push_back(DetectedEntity{.id = std::to_string(i), .start = start, .end = start + length});
    }
    ASSERT_EQ(ids(detection::keep_non_overlapping(ordered)), ids(keep_by_walking(ordered))) << "round " << round;
  }
}

TEST(KeepNonOverlapping, WalksCandidatesInTheGivenOrder) {
  std::mt19937_64 random(7);
  for (int round = 0; round < 100; ++round) {
    std::vector<DetectedEntity> candidates;
    for (int i = 0; i < 40; ++i) {
      const std::uint64_t start = random() % 80;
      candidates.push_back(DetectedEntity{.id = std::to_string(i), .start = start, .end = start + 1 + random() % 10});
    }
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<DetectedEntity> ordered;
    for (std::size_t i : order) ordered.push_back(candidates[i]);
    ASSERT_EQ(ids(detection::keep_non_overlapping(candidates, order)), ids(keep_by_walking(ordered)))
        << "round " << round;
  }
}

TEST(KeepNonOverlapping, KeptEntitiesAreUnchanged) {
  DetectedEntity e = DetectedEntity{.id = "pi_1", .start = 2, .end = 5};
  e.category = records::EntityCategory::PartitaIva;
  e.original_value = "123";
  e.placeholder = "[PARTITA_IVA_2]";
  e.deterministically_validated = true;
  const auto kept = detection::keep_non_overlapping({e});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], e);
}

}  // namespace
