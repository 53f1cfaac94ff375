// The merge: the widest protection stays, a checked identifier is never
// swallowed, and every other overlap keeps the earlier entity.
#include "zandrelo/pipeline/merge.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrelo::pipeline {
namespace {

using records::DetectedEntity;
using records::EntityCategory;

// By default a hit is Azienda and not validated, so is_checked_identifier is false and any
// strictly wider later hit can replace it.
DetectedEntity hit(std::string id, std::uint64_t start, std::uint64_t end,
                   EntityCategory category = EntityCategory::Azienda, bool validated = false) {
  DetectedEntity e;
  e.id = std::move(id);
  e.category = category;
  e.start = start;
  e.end = end;
  e.deterministically_validated = validated;
  return e;
}

// The ids come out in the merge's output order, which keeps the surviving entities in their input
// order.
std::vector<std::string> ids(std::vector<DetectedEntity> list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.id);
  return out;
}

// Every entity in first is inserted unconditionally. Each batch in later is merged in turn, and
// each of its hits must strictly hold everything it overlaps in order to enter.
struct MergeCase {
  std::string_view name;
  std::vector<DetectedEntity> first;
  std::vector<std::vector<DetectedEntity>> later;  // one batch per source
  std::vector<std::string> kept;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class Merge : public ::testing::TestWithParam<MergeCase> {};

// first is placed at the front because merge_in_priority_order treats only sources.front() as
// already kept.
TEST_P(Merge, KeepsWhatTheRuleSays) {
  const MergeCase& c = GetParam();
  std::vector<std::vector<DetectedEntity>> sources{c.first};
  sources.insert(sources.end(), c.later.begin(), c.later.end());
  EXPECT_EQ(ids(merge_in_priority_order(std::move(sources))), c.kept);
}

const auto kCf = EntityCategory::CodiceFiscale;
const auto kCap = EntityCategory::Cap;

// In "wider_replaces_several", v at 0..6 strictly holds a (0..2) and b (4..6), so both are erased.
// In "contains_one_crosses_another", v holds a but only crosses b (5..9), so all_of fails and v is
// dropped. In "hits_of_one_source_count_for_each_other", a enters an empty set, b crosses a and is
// dropped, and c (0..8) holds a and replaces it. "validated_cap_gives_way" holds because Cap is
// not among the checked categories even when validated.
const MergeCase kMerges[] = {
    {"apart", {hit("r", 0, 5)}, {{hit("v", 6, 9)}}, {"r", "v"}},
    {"touching_both_stay", {hit("r", 0, 5)}, {{hit("v", 5, 9), hit("w", 9, 12)}}, {"r", "v", "w"}},
    {"wider_replaces", {hit("r", 3, 8, kCap)}, {{hit("v", 0, 10)}}, {"v"}},
    {"wider_replaces_several", {hit("a", 0, 2, kCap), hit("b", 4, 6, kCap)}, {{hit("v", 0, 6)}}, {"v"}},
    {"same_span_stays", {hit("r", 0, 5)}, {{hit("v", 0, 5)}}, {"r"}},
    {"shorter_inside_dropped", {hit("r", 0, 10)}, {{hit("v", 2, 5)}}, {"r"}},
    {"partly_over_dropped", {hit("r", 0, 5)}, {{hit("v", 3, 9)}}, {"r"}},
    {"contains_one_crosses_another", {hit("a", 0, 2), hit("b", 5, 9)}, {{hit("v", 0, 6)}}, {"a", "b"}},
    {"checked_identifier_stays", {hit("cf", 8, 24, kCf, true)}, {{hit("v", 0, 24)}}, {"cf"}},
    {"unchecked_identifier_gives_way", {hit("cf", 8, 24, kCf, false)}, {{hit("v", 0, 24)}}, {"v"}},
    {"validated_cap_gives_way", {hit("cap", 5, 10, kCap, true)}, {{hit("v", 0, 12)}}, {"v"}},
    // The vocabulary's "Edilnord" must not cut the name found for
    // "Edilnord S.p.A." to one word.
    {"name_wider_than_a_vocabulary_term", {}, {{hit("voc", 0, 8)}, {hit("ner", 0, 15)}}, {"ner"}},
    {"name_inside_a_vocabulary_term", {}, {{hit("voc", 0, 15)}, {hit("ner", 0, 8)}}, {"voc"}},
    {"later_source_over_a_replacing_hit", {hit("r", 2, 4)}, {{hit("v", 0, 6)}, {hit("n", 0, 9)}}, {"n"}},
    {"hits_of_one_source_count_for_each_other", {}, {{hit("a", 0, 4), hit("b", 2, 6), hit("c", 0, 8)}}, {"c"}},
    {"group_order_kept", {hit("r", 20, 25)}, {{hit("v", 10, 12), hit("w", 0, 30)}, {hit("n", 40, 45)}}, {"w", "n"}},
    // An empty span overlaps only what strictly surrounds it.
    {"empty_inside_a_wider_hit", {}, {{hit("e", 5, 5)}, {hit("n", 0, 9)}}, {"n"}},
    {"empty_at_an_edge", {}, {{hit("e", 5, 5)}, {hit("n", 5, 9), hit("m", 0, 5)}}, {"e", "n", "m"}},
    {"empty_inside_a_kept_span", {hit("r", 0, 9)}, {{hit("e", 4, 4)}}, {"r"}},
};

INSTANTIATE_TEST_SUITE_P(All, Merge, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.name); });

// With no source, first is 0 and the span set is empty, so the merge returns nothing.
TEST(MergeKeeps, NoSourceAtAll) { EXPECT_TRUE(merge_in_priority_order({}).empty()); }

// The first source is empty, so nothing is kept up front. The vocabulary hit enters, then the name
// replaces it and is moved out with every field intact.
TEST(MergeKeeps, EveryFieldOfTheWinner) {
  DetectedEntity name = hit("ner_AZIENDA_0", 0, 15);
  name.original_value = "Edilnord S.p.A.";
  name.source = records::DetectionSource::GenericNer;
  EXPECT_EQ(merge_in_priority_order({{}, {hit("voc", 0, 8)}, {name}}), std::vector<DetectedEntity>{name});
}

}  // namespace
}  // namespace zandrelo::pipeline
