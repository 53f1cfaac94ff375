/*
 * Pins how parse_app_version turns text into a major, minor and patch triple through a table of
 * named cases, and checks that triples order by major, then minor, then patch.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "zandrelo/dictionaries/package.hpp"

namespace {

using zandrelo::dictionaries::parse_app_version;
using zandrelo::dictionaries::VersionTriple;

struct Case {
  std::string_view name;
  std::string_view text;
  VersionTriple version;
};

// Lets gtest print a case by its name; the instantiation names each generated test the same way.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ParseAppVersion : public ::testing::TestWithParam<Case> {};

TEST_P(ParseAppVersion, GivesTheTriple) {
  const VersionTriple v = parse_app_version(GetParam().text);
  EXPECT_EQ(v.major, GetParam().version.major);
  EXPECT_EQ(v.minor, GetParam().version.minor);
  EXPECT_EQ(v.patch, GetParam().version.patch);
}

// Each piece is read on its own: blanks around it, Unicode ones too, are trimmed; a piece that is
// not plain ASCII digits with at most one leading plus, or exceeds 32 bits, becomes zero; pieces
// after the third are ignored. E.g. "1.2.3-beta" gives 1.2.0 because "3-beta" is junk.
const Case kCases[] = {
    {"three_pieces", "0.1.0", {0, 1, 0}},
    {"one_piece", "2", {2, 0, 0}},
    {"two_pieces", "0.1", {0, 1, 0}},
    {"letters_count_as_zero", "1.x.5", {1, 0, 5}},
    {"fourth_piece_ignored", "1.2.3.4", {1, 2, 3}},
    {"fourth_piece_junk_ignored", "1.2.3.x", {1, 2, 3}},
    {"empty", "", {0, 0, 0}},
    {"only_dots", "..", {0, 0, 0}},
    {"blanks_trimmed", " 1 .\t2\n. 3", {1, 2, 3}},
    {"unicode_blank_trimmed", "\xC2\xA0" "4.5", {4, 5, 0}},
    {"blank_inside_is_junk", "1 0.2", {0, 2, 0}},
    {"plus_allowed_once", "+1.++2.+", {1, 0, 0}},
    {"minus_is_junk", "-1.2", {0, 2, 0}},
    {"largest_u32", "4294967295.0.1", {4294967295u, 0, 1}},
    {"above_u32_is_zero", "4294967296.7", {0, 7, 0}},
    {"long_leading_zeros", "0000000000000000000001.2", {1, 2, 0}},
    {"arabic_indic_digit_is_junk", "\xD9\xA1.2", {0, 2, 0}},
    {"suffix_is_junk", "1.2.3-beta", {1, 2, 0}},
};

INSTANTIATE_TEST_SUITE_P(ParseAppVersion, ParseAppVersion, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionTriple, ComparesMajorThenMinorThenPatch) {
  EXPECT_LT((VersionTriple{0, 9, 9}), (VersionTriple{1, 0, 0}));
  EXPECT_LT((VersionTriple{1, 1, 9}), (VersionTriple{1, 2, 0}));
  EXPECT_LT((VersionTriple{1, 2, 3}), (VersionTriple{1, 2, 4}));
  EXPECT_EQ((VersionTriple{1, 2, 3}), (VersionTriple{1, 2, 3}));
}

}  // namespace
