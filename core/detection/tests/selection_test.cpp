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

DetectedEntity span(std::uint64_t start, std::uint64_t end, std::string id = "") {
  DetectedEntity e;
  e.id = std::move(id);
  e.start = start;
  e.end = end;
  return e;
}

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
    {"first_always_kept", {span(3, 9, "a")}, {"a"}},
    {"touching_spans_both_kept", {span(0, 16, "cf"), span(16, 27, "pi")}, {"cf", "pi"}},
    {"touching_on_the_left_both_kept", {span(16, 27, "pi"), span(0, 16, "cf")}, {"cf", "pi"}},
    {"partial_overlap_dropped_whole", {span(0, 16, "card"), span(15, 20, "tail")}, {"card"}},
    {"inside_dropped", {span(0, 27, "iban"), span(5, 16, "pi"), span(16, 27, "pi2")}, {"iban"}},
    {"covering_later_candidate_dropped", {span(5, 10, "a"), span(0, 20, "b")}, {"a"}},
    {"between_two_kept", {span(0, 5, "a"), span(10, 15, "b"), span(5, 10, "c"), span(4, 11, "d")},
     {"a", "c", "b"}},
    {"result_ascending_by_start", {span(20, 25, "late"), span(0, 5, "early"), span(10, 15, "middle")},
     {"early", "middle", "late"}},
    {"same_start_second_dropped", {span(4, 9, "a"), span(4, 6, "b")}, {"a"}},
    // Empty spans never come from the rules; the definition still decides.
    {"empty_span_inside_dropped", {span(0, 10, "a"), span(5, 5, "e")}, {"a"}},
    {"empty_span_at_an_edge_kept", {span(0, 10, "a"), span(10, 10, "e"), span(0, 0, "f")}, {"a", "f", "e"}},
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
      ordered.push_back(span(start, start + length, std::to_string(i)));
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
      candidates.push_back(span(start, start + 1 + random() % 10, std::to_string(i)));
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
  DetectedEntity e = span(2, 5, "pi_1");
  e.category = records::EntityCategory::PartitaIva;
  e.original_value = "123";
  e.placeholder = "[PARTITA_IVA_2]";
  e.deterministically_validated = true;
  const auto kept = detection::keep_non_overlapping({e});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], e);
}

}  // namespace
