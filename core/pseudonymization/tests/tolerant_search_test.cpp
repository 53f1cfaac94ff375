// The windowed tolerant search must give the whole-text search's answer.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "restore_steps.hpp"

namespace {

using namespace zandrelo;

TEST(TolerantSearch, WindowsGiveTheWholeTextMatch) {
  // A fixed seed makes every round repeat; the failure message shows the text and placeholder.
  std::mt19937_64 random(61023);
  constexpr std::array<std::string_view, 22> kPieces = {
      "A_1", "A", "_1", "1", " ", "\u00A0", "\t", "\u3000", "*", "**", "[", "]", "<", ">",
      "è",   "x", "[A_1]", "<A_1>", "A_10", "😀", "\u2028", "_"};
  // Inner parts hold blanks, bold, angle brackets, a non-ASCII letter and a placeholder with two
  // words, to test where windows must cut.
  constexpr std::array<std::string_view, 9> kPlaceholders = {"[A_1]", "[A]",  "[*A]", "[ A]", "[<A>]",
                                                             "[_1]",  "[è]", "[1]",  "[A_1 A]"};
  int matched = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string_view placeholder = kPlaceholders[random() % kPlaceholders.size()];
    // The placeholder without its first and last byte, such as "A_1" from "[A_1]"; it is added as
    // one piece in four so matches are frequent.
    const std::string_view inner = placeholder.substr(1, placeholder.size() - 2);
    std::string text;
    const int pieces = static_cast<int>(random() % 14);
    for (int i = 0; i < pieces; ++i) text += random() % 4 == 0 ? inner : kPieces[random() % kPieces.size()];
    // A new search each round, so no state kept from an earlier text can affect the answer.
    pseudonymization::TolerantSearch search;
    const auto windowed = search.first_match(text, placeholder);
    const auto whole = pseudonymization::tolerant_match_in_whole_text(text, placeholder);
    ASSERT_EQ(windowed.has_value(), whole.has_value()) << "\"" << text << "\" " << placeholder;
    if (whole) {
      ASSERT_EQ(*windowed, *whole) << "\"" << text << "\" " << placeholder;
      ++matched;
    }
  }
  // At least 300 of the 1500 rounds must find a match, or agreement would prove little.
  EXPECT_GT(matched, 300) << matched;  // not vacuous
}

TEST(TolerantSearch, TextNotUtf8IsNeverSearched) {
  pseudonymization::TolerantSearch search;
  // Any byte that is not UTF-8 prevents a match, even though "<A_1>" comes before it.
  EXPECT_FALSE(search.first_match("<A_1> \xFF", "[A_1]").has_value());
}

TEST(TolerantSearch, NewTextAfterTextChanged) {
  pseudonymization::TolerantSearch search;
  std::string text = "nulla";
  EXPECT_FALSE(search.first_match(text, "[A_1]").has_value());
  text = "<A_1>";
  // The test calls text_changed before searching the new text; then the whole five-byte "<A_1>" is
  // found at offset 0.
  search.text_changed();
  EXPECT_EQ(search.first_match(text, "[A_1]"), (regex::Span{0, 5}));
}

}  // namespace
