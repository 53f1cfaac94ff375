// Entities that fit the text they will be cut out of, and the ways one
// stops fitting once the text changed under it.
#include "zandrelo/replacement/entity_fit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zandrelo;
using records::DetectedEntity;

DetectedEntity at(std::string value, std::uint64_t start, std::uint64_t end) {
  DetectedEntity e;
  e.original_value = std::move(value);
  e.start = start;
  e.end = end;
  return e;
}

// "à" and "è" are two bytes each: "Città" is 0..6, "Roma" 10..14.
const std::string kText = "Città è Roma";

struct Case {
  std::string_view name;
  DetectedEntity entity;
  bool fits;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EntityFit : public ::testing::TestWithParam<Case> {};

TEST_P(EntityFit, ComparesOffsetsAndBytes) {
  EXPECT_EQ(replacement::entity_fits(kText, GetParam().entity), GetParam().fits);
}

const Case kCases[] = {
    {"word_at_its_place", at("Roma", 10, 14), true},
    {"accented_word", at("Città", 0, 6), true},
    {"empty_span_with_empty_value", at("", 6, 6), true},
    {"whole_text", at(kText, 0, kText.size()), true},
    // The text moved by one byte after the scan.
    {"shifted_by_one", at("Roma", 9, 13), false},
    {"other_bytes_same_length", at("Mila", 10, 14), false},
    {"value_longer_than_span", at("Roma.", 10, 14), false},
    {"value_shorter_than_span", at("Rom", 10, 14), false},
    {"case_differs", at("roma", 10, 14), false},
    {"empty_span_with_a_value", at("Roma", 10, 10), false},
    {"end_past_the_text", at("Roma", 10, 15), false},
    {"start_past_the_text", at("", 20, 20), false},
    {"start_after_end", at("", 14, 10), false},
    {"start_inside_a_character", at("\xA0 è", 5, 10), false},
    {"end_inside_a_character", at("Citt\xC3", 0, 5), false},
    {"offsets_near_the_top_of_the_range", at("", UINT64_MAX - 1, UINT64_MAX), false},
};

INSTANTIATE_TEST_SUITE_P(All, EntityFit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntitiesFit, CountsEveryMisfit) {
  EXPECT_TRUE(replacement::check_entities_fit(kText, {}));
  const std::vector<DetectedEntity> fitting{at("Città", 0, 6), at("Roma", 10, 14), at("Roma", 10, 14)};
  EXPECT_TRUE(replacement::check_entities_fit(kText, fitting));

  const std::vector<DetectedEntity> mixed{at("Città", 0, 6), at("Roma", 9, 13), at("Roma", 10, 14),
                                          at("x", 30, 31)};
  const auto fit = replacement::check_entities_fit(kText, mixed);
  ASSERT_FALSE(fit);
  EXPECT_EQ(fit.error(), replacement::EntitiesDoNotFit{2});
}

TEST(EntitiesFit, ATextNotValidUtf8IsComparedByItsBytes) {
  const std::string text = "ab\xFF" "cd";
  EXPECT_TRUE(replacement::entity_fits(text, at("cd", 3, 5)));
  EXPECT_TRUE(replacement::entity_fits(text, at("\xFF", 2, 3)));
}

}  // namespace
