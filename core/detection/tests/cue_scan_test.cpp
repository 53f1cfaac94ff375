// The vector scans against plain byte loops, on texts that put word starts
// and digit runs at every place of a 16-byte block and across blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cue_scan.hpp"

namespace {

using namespace zandrelo::detection;

// A fixed mix of letters, digits, blanks, punctuation and accented letters.
std::string mixed_text(std::size_t size, std::uint32_t seed) {
  static const char* const kPieces[] = {"B", "S", "I", "i", "w", "W", "b", "s", " ", "0", "12", "345", ".", ",",
                                        "\xC3\xA8", "\n", "a", "Z", "x", "7"};
  std::string out;
  std::uint32_t state = seed;
  while (out.size() < size) {
    state = state * 1664525u + 1013904223u;
    out += kPieces[(state >> 16) % (sizeof kPieces / sizeof kPieces[0])];
  }
  return out;
}

bool continues_word(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80;
}

TEST(CueScan, WordStartsAreThoseOfAByteLoop) {
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    const std::string text = mixed_text(17 + seed * 7, seed);
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool first = c == 'B' || c == 'S';
      const bool second = i + 1 < text.size() && std::string_view("IiWw").find(text[i + 1]) != std::string_view::npos;
      if (first && second && (i == 0 || !continues_word(static_cast<unsigned char>(text[i - 1])))) {
        expected.push_back(i);
      }
    }
    std::vector<std::size_t> got;
    for_each_word_start(text, "BS", "IiWw", LetterCase::Exact, [&](std::size_t at) {
      got.push_back(at);
      return at + 1;
    });
    EXPECT_EQ(got, expected) << "seed " << seed;
  }
}

TEST(CueScan, AnyLetterCaseFoldsOnlyLetters) {
  // "@" and "[" become "`" and "{" when 0x20 is set: never a letter.
  const std::string text = "@ [ Bi bI bi xbi 1bi";
  std::vector<std::size_t> got;
  for_each_word_start(text, "b", "i", LetterCase::Any, [&](std::size_t at) {
    got.push_back(at);
    return at + 1;
  });
  EXPECT_EQ(got, (std::vector<std::size_t>{4, 7, 10}));
}

TEST(CueScan, DigitRunsAreThoseOfAByteLoop) {
  for (std::uint32_t seed = 1; seed < 60; ++seed) {
    const std::string text = mixed_text(seed * 11, seed) + (seed % 2 == 0 ? "123" : "");
    std::vector<std::pair<std::size_t, std::size_t>> expected;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] < '0' || text[i] > '9') {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      expected.emplace_back(i, end);
      i = end;
    }
    std::vector<std::pair<std::size_t, std::size_t>> got;
    for (const DigitRun& r : find_digit_runs(text)) got.emplace_back(r.start, r.end);
    EXPECT_EQ(got, expected) << "seed " << seed;
  }
}

TEST(CueScan, ADigitRunLongerThanABlock) {
  const std::string text = "a" + std::string(40, '9') + "b";
  const auto runs = find_digit_runs(text);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].start, 1u);
  EXPECT_EQ(runs[0].end, 41u);
}

}  // namespace
