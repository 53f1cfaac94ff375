/*
 * Pins text_fingerprint to fixed 64-bit values, so any change to the hash fails here. It also
 * checks that single bytes change the result: a trailing or leading character, a composed accent
 * against a decomposed one, and a NUL inside the text. Each Case pairs an input with its expected
 * value, and the name field is what gtest reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/detection/fingerprint.hpp"

namespace {

using namespace zandrelo;
using detection::text_fingerprint;

struct Case {
  std::string_view name;
  std::string_view text;
  std::uint64_t fingerprint;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// messages, not the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Fingerprint : public ::testing::TestWithParam<Case> {};

// Fixed expected values keep fingerprints stored by earlier runs comparable with new ones, so a
// change to the algorithm shows up here first.
TEST_P(Fingerprint, IsTheFixedValue) { EXPECT_EQ(text_fingerprint(GetParam().text), GetParam().fingerprint); }

// SipHash-1-3 under the zero key of the text and a final 0xFF; the lengths
// around the 8-byte word put that byte in every lane.
const Case kValues[] = {
    {"empty", "", 3476900567878811119ULL},
    {"abc", "abc", 17224545590736200989ULL},
    {"length_1", "b", 16993177596579750922ULL},
    {"length_2", "bc", 7980434465121895592ULL},
    {"length_3", "bcd", 18269188247496697181ULL},
    {"length_4", "bcde", 9995396917504523916ULL},
    {"length_5", "bcdef", 677666829221921073ULL},
    {"length_6", "bcdefg", 16729551827724793532ULL},
    {"length_7", "bcdefgh", 12613022738293325534ULL},
    {"length_8", "bcdefghi", 7313865713332962013ULL},
    {"length_9", "bcdefghij", 18430832144400466230ULL},
    {"length_10", "bcdefghijk", 14238416837488183239ULL},
    {"length_11", "bcdefghijkl", 4531464930983883807ULL},
    {"length_12", "bcdefghijklm", 16755640474137748015ULL},
    {"length_13", "bcdefghijklmn", 9498947017340932097ULL},
    {"length_14", "bcdefghijklmno", 17601357871819288577ULL},
    {"length_15", "bcdefghijklmnop", 964134688057589089ULL},
    {"length_16", "bcdefghijklmnopq", 7400798115973090358ULL},
    {"length_17", "bcdefghijklmnopqr", 15784709745020918769ULL},
    {"length_18", "bcdefghijklmnopqrs", 8033674536145594069ULL},
    {"length_19", "bcdefghijklmnopqrst", 7144871419346932792ULL},
};

// The name field becomes the test name suffix, so every name must be a valid identifier and unique
// within the table.
INSTANTIATE_TEST_SUITE_P(TextFingerprint, Fingerprint, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFingerprint, EveryByteCounts) {
  const std::string base = "Il signor Rossi abita in via Roma";
  // Appending a single blank must change the value.
  EXPECT_NE(text_fingerprint(base), text_fingerprint(base + " "));
  // Prepending a single character must change the value as well.
  EXPECT_NE(text_fingerprint(base), text_fingerprint("X" + base));
  // Composed "è" against "e" and a combining grave accent.
  EXPECT_NE(text_fingerprint("caff\xC3\xA8"), text_fingerprint("caffe\xCC\x80"));
  // A NUL byte does not end the text.
  EXPECT_NE(text_fingerprint(std::string_view("a\0b", 3)), text_fingerprint("a"));
}

}  // namespace
