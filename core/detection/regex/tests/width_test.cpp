// Which PCRE2 library serves a dialect pattern, and that the choice never
// shows: the 8-bit library over the text's bytes (with the start filter),
// the 32-bit one over UTF-32 for programs too large for the 8-bit one.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pattern_access.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

Pattern compiled(std::string_view pattern, WidthChoice width = WidthChoice::Narrowest,
                 const CompileOptions& options = {}) {
  auto p = PatternAccess::compile(pattern, options, width);
  EXPECT_TRUE(p.has_value()) << pattern;
  return *p;
}

// Ten thousand distinct words of six to nine letters: a dictionary whose
// program is far above the 8-bit library's 64K code units.
std::string large_dictionary() {
  std::string pattern;
  std::uint32_t state = 12345;
  for (int w = 0; w < 10000; ++w) {
    if (w > 0) pattern += '|';
    state = state * 1103515245u + 12345u;
    const int length = 6 + static_cast<int>((state >> 16) % 4);
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      pattern += static_cast<char>('a' + (state >> 16) % 26);
    }
  }
  return pattern + "|caffè|perché";
}

TEST(Width, SmallPatternsSearchTheBytes) {
  EXPECT_EQ(PatternAccess::width(compiled(R"(\b\d{5}\b)")), engine::Width::Utf8);
  EXPECT_EQ(PatternAccess::width(compiled("(?i)caffè|perché")), engine::Width::Utf8);
}

TEST(Width, LargeDictionarySearchesUtf32) {
  const Pattern p = compiled(large_dictionary());
  EXPECT_EQ(PatternAccess::width(p), engine::Width::Utf32);
  const std::string text = "Un caffè \U0001F600 perché no";
  const std::vector<Span> want = {{3, 9}, {15, 22}};
  EXPECT_EQ(p.find_all(text), want);
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack.has_value());
  EXPECT_EQ(p.find_all(*haystack), want);
  const auto from_ten = p.find(*haystack, 10);
  ASSERT_TRUE(from_ten.has_value());
  EXPECT_EQ(*from_ten, std::optional<Span>(Span{15, 22}));
  // The same Haystack serves an 8-bit pattern before and after.
  EXPECT_EQ(compiled("no").find_all(*haystack), (std::vector<Span>{{23, 25}}));
}

// The size limit is decided on the 32-bit program, whichever library
// searches: a limit between the two programs' sizes refuses the pattern.
TEST(Width, SizeLimitIsTheThirtyTwoBitPrograms) {
  const std::string_view pattern = "caffè|perché|città|più|già";
  const std::size_t wide_size = PatternAccess::program_size(compiled(pattern, WidthChoice::Utf32));
  const std::size_t narrow_size = PatternAccess::program_size(compiled(pattern));
  ASSERT_LT(narrow_size, wide_size);
  ASSERT_LT(wide_size, 4 * narrow_size) << "a limit between them must not be decided on the 8-bit program alone";
  CompileOptions tight;
  tight.size_limit = wide_size - 1;
  auto refused = PatternAccess::compile(pattern, tight, WidthChoice::Narrowest);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, Error::TooLarge);
  tight.size_limit = wide_size;
  auto accepted = PatternAccess::compile(pattern, tight, WidthChoice::Narrowest);
  ASSERT_TRUE(accepted.has_value());
  EXPECT_EQ(PatternAccess::width(*accepted), engine::Width::Utf8);
}

// Searches that the start filter splits into stretches of 32 bytes and
// more: the matches are the 32-bit library's, which searches unsplit.
struct StretchCase {
  std::string_view name;
  std::string_view pattern;
  std::string text;
  std::vector<Span> matches;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

std::string letters(std::size_t n) { return std::string(n, 'x'); }

class FilteredSearch : public testing::TestWithParam<StretchCase> {};

TEST_P(FilteredSearch, SameAsTheUnsplitSearch) {
  const StretchCase& c = GetParam();
  const Pattern narrow = compiled(c.pattern);
  const Pattern wide = compiled(c.pattern, WidthChoice::Utf32);
  EXPECT_EQ(narrow.find_all(c.text), c.matches);
  EXPECT_EQ(wide.find_all(c.text), c.matches);
  auto haystack = Haystack::from_utf8(c.text);
  ASSERT_TRUE(haystack.has_value());
  for (std::size_t start = 0; start <= c.text.size(); start += 7) {
    if (start < c.text.size() && (static_cast<unsigned char>(c.text[start]) & 0xC0) == 0x80) continue;
    EXPECT_EQ(narrow.find(*haystack, start), wide.find(*haystack, start)) << "from byte " << start;
  }
}

const StretchCase kStretches[] = {
    // A possible start at 0; the match starts at 32, the stretch's last start.
    {"match_at_the_stretchs_last_start", R"(\d{5})", "1" + letters(31) + "12345", {{32, 37}}},
    // No start in 0..32 works; the next stretch begins at 33.
    {"match_just_after_the_stretch", R"(\d{5})", "1" + letters(32) + "12345", {{33, 38}}},
    {"match_far_after_a_failed_start", R"(\b\d{5}\b)", "1234" + letters(500) + " 00100 ", {{505, 510}}},
    // Possible starts one after another: the stretch grows, nothing is missed.
    {"long_run_without_a_match", R"(\b\d{5}\b)", std::string(9000, '7') + " 00100", {{9001, 9006}}},
    {"long_run_then_a_match_inside", R"(\d{5}x)", std::string(9000, '7') + "x", {{8995, 9001}}},
    {"digits_of_other_scripts", R"(\d{3})", letters(40) + "\u0663\u0664\u0665" + letters(40) + "\U00011F50" "12",
     {{40, 46}, {86, 92}}},
    // The letters before "12" were skipped, yet make it no word start.
    {"look_behind_sees_past_the_skipped_bytes", R"(\b\d{2})", letters(40) + "12 x34 56", {{47, 49}}},
    {"accents_and_quotes_between", R"([\d²]+)", "città l\u2019altra più ² e 42 \u20AC", {{22, 24}, {27, 29}}},
};

INSTANTIATE_TEST_SUITE_P(Width, FilteredSearch, testing::ValuesIn(kStretches),
                         [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

// The UTF-32 form is made on first use: threads that all need it at once
// share one.
TEST(Width, ThreadsShareTheUtf32FormOfOneHaystack) {
  const Pattern wide = compiled(R"(\b\p{Lu}\w*\b)", WidthChoice::Utf32);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "Roma è la città di Nicolò, ";
  const auto expected = wide.find_all(text);
  ASSERT_TRUE(expected.has_value());
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack.has_value());
  const Haystack shared = *haystack;
  std::vector<std::thread> threads;
  std::vector<int> agree(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const Haystack copy = shared;  // copies share the form too
      for (int i = 0; i < 20; ++i) agree[t] += wide.find_all(i % 2 == 0 ? shared : copy) == expected ? 1 : 0;
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(agree[t], 20) << "thread " << t;
}

}  // namespace
}  // namespace zandrelo::regex
