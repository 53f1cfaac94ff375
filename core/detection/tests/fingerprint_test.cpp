#include <gtest/gtest.h>

#include <string>

#include "zandrelo/detection/fingerprint.hpp"
#include "zandrelo/detection/siphash.hpp"

namespace {

using namespace zandrelo;
using detection::text_fingerprint;

struct Case {
  std::string_view name;
  std::string_view text;
  std::uint64_t fingerprint;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Fingerprint : public ::testing::TestWithParam<Case> {};

TEST_P(Fingerprint, IsTheFixedValue) { EXPECT_EQ(text_fingerprint(GetParam().text), GetParam().fingerprint); }

const Case kValues[] = {
    {"empty", "", 3476900567878811119ULL},
    {"abc", "abc", 17224545590736200989ULL},
};

INSTANTIATE_TEST_SUITE_P(TextFingerprint, Fingerprint, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFingerprint, IsSipHash13OfTheTextAndFF) {
  // Lengths around the 8-byte word, so the final byte lands in every lane.
  std::string text;
  for (int n = 0; n < 20; ++n, text.push_back(static_cast<char>('a' + n))) {
    EXPECT_EQ(text_fingerprint(text), detection::siphash(text + "\xFF", detection::SipKey{}, detection::kSipHash13))
        << n;
  }
}

TEST(TextFingerprint, EveryByteCounts) {
  const std::string base = "Il signor Rossi abita in via Roma";
  EXPECT_NE(text_fingerprint(base), text_fingerprint(base + " "));
  EXPECT_NE(text_fingerprint(base), text_fingerprint("X" + base));
  // Composed "è" against "e" and a combining grave accent.
  EXPECT_NE(text_fingerprint("caff\xC3\xA8"), text_fingerprint("caffe\xCC\x80"));
  // A NUL byte does not end the text.
  EXPECT_NE(text_fingerprint(std::string_view("a\0b", 3)), text_fingerprint("a"));
}

}  // namespace
