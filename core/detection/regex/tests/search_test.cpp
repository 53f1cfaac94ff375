// Searching: byte offsets through the text's characters, starts that see
// the text before them, the work bound, and sharing between threads.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning void.
// The streamed pattern names the one that failed to compile.
Pattern compiled(std::string_view pattern, const CompileOptions& options = {}) {
  auto p = Pattern::compile(pattern, options);
  EXPECT_TRUE(p.has_value()) << pattern;
  return *p;
}

// `start` is the byte offset the search begins at; `match` is nullopt when no match is expected.
struct FindCase {
  std::string_view name;
  std::string_view pattern;
  std::string_view haystack;
  std::size_t start;
  std::optional<Span> match;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindFrom : public testing::TestWithParam<FindCase> {};

// Runs each search twice, on the plain text and on a Haystack built from it, and requires both to
// agree. The outer result carries a search error, and the inner optional means match or no match.
TEST_P(FindFrom, SeesTheWholeText) {
  const FindCase& c = GetParam();
  const Pattern p = compiled(c.pattern);
  auto from_view = p.find(c.haystack, c.start);
  ASSERT_TRUE(from_view.has_value());
  EXPECT_EQ(*from_view, c.match);
  auto haystack = Haystack::from_utf8(c.haystack);
  ASSERT_TRUE(haystack.has_value());
  auto from_haystack = p.find(*haystack, c.start);
  ASSERT_TRUE(from_haystack.has_value());
  EXPECT_EQ(*from_haystack, c.match);
}

// Starts are byte offsets, and the search still sees the bytes before them. In "ab b" from 1, \b
// fails between "a" and "b", so the match is at 3. "^" does not match at a nonzero start. In "è"
// (two bytes), start 2 equals the length, so "$" yields the empty span {2,2}.
const FindCase kFindCases[] = {
    {"boundary_looks_before_start", R"(\bb)", "ab b", 1, Span{3, 4}},
    {"caret_is_the_text_start_only", R"(^b)", "ab", 1, std::nullopt},
    {"multiline_caret_after_newline", R"((?m)^b)", "a\nb", 2, Span{2, 3}},
    {"start_at_the_end", R"($)", "è", 2, Span{2, 2}},
    {"offsets_after_accents", "x", "èèx", 2, Span{4, 5}},
    {"match_before_start_is_skipped", "a", "aba", 1, Span{2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Find, FindFrom, testing::ValuesIn(kFindCases),
                         [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// The match that starts at a place: what `find` answers there when its
// match starts there, and none when `find` would go on to a later start.
struct MatchAtCase {
  std::string_view name;
  std::string_view pattern;
  std::string_view haystack;
  std::size_t start;
  std::optional<Span> match;
};

void PrintTo(const MatchAtCase& c, std::ostream* os) { *os << c.name; }

class MatchAt : public testing::TestWithParam<MatchAtCase> {};

// match_at tries only `start`. The check against find holds both ways: when find's match begins at
// `start` the two must be equal, and when find has no match or one that starts later, match_at
// must give nullopt.
TEST_P(MatchAt, TriesOnlyThatStart) {
  const MatchAtCase& c = GetParam();
  const Pattern p = compiled(c.pattern);
  auto haystack = Haystack::from_utf8(c.haystack);
  ASSERT_TRUE(haystack.has_value());
  auto at = p.match_at(*haystack, c.start);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, c.match);
  // The same as find, where find's answer starts at the place.
  auto found = p.find(*haystack, c.start);
  ASSERT_TRUE(found.has_value());
  if (*found && (*found)->start == c.start) {
    EXPECT_EQ(*at, *found);
  } else {
    EXPECT_EQ(*at, std::nullopt);
  }
}

// "a|ab" at 1 gives {1,2}, not {1,3}, because the first alternative that matches wins. At 1 in
// "a12 34" the byte before is the word character "a", so \b fails. In "è èx", "è" is bytes 3–4 and
// "x" is byte 5, so \w+ spans {3,6}.
const MatchAtCase kMatchAtCases[] = {
    {"match_at_the_place", R"(\d{3})", "ab123", 2, Span{2, 5}},
    {"later_match_is_not_taken", R"(\d{3})", "ab 123", 2, std::nullopt},
    {"leftmost_first_alternative", "a|ab", "xab", 1, Span{1, 2}},
    {"boundary_looks_before_the_place", R"(\b\d{2})", "a12 34", 1, std::nullopt},
    {"boundary_after_a_blank", R"(\b\d{2})", "a12 34", 4, Span{4, 6}},
    {"offsets_after_accents", R"(\w+)", "è èx", 3, Span{3, 6}},
    {"empty_match_at_the_end", "$", "è", 2, Span{2, 2}},
};

INSTANTIATE_TEST_SUITE_P(Search, MatchAt, testing::ValuesIn(kMatchAtCases),
                         [](const testing::TestParamInfo<MatchAtCase>& info) { return std::string(info.param.name); });

TEST(MatchAt, StartMustBeACharacterBoundaryWithinTheText) {
  const Pattern p = compiled("a");
  auto haystack = Haystack::from_utf8("èa");
  ASSERT_TRUE(haystack.has_value());
  // Byte 1 splits the two-byte "è". Byte 4 is past the three-byte text; byte 3, the end itself, is
  // accepted, as the empty-match case above shows.
  auto inside = p.match_at(*haystack, 1);
  ASSERT_FALSE(inside.has_value());
  EXPECT_EQ(inside.error(), SearchError::InvalidStart);
  auto past = p.match_at(*haystack, 4);
  ASSERT_FALSE(past.has_value());
  EXPECT_EQ(past.error(), SearchError::InvalidStart);
}

TEST(Find, StartMustBeACharacterBoundaryWithinTheText) {
  const Pattern p = compiled("a");
  auto inside = p.find("èa", 1);
  ASSERT_FALSE(inside.has_value());
  EXPECT_EQ(inside.error(), SearchError::InvalidStart);
  auto past = p.find("a", 2);
  ASSERT_FALSE(past.has_value());
  EXPECT_EQ(past.error(), SearchError::InvalidStart);
}

// "\xC3" starts a two-byte sequence that never ends. Each entry point rejects the whole text with
// InvalidUtf8 rather than matching the valid leading "a".
TEST(Find, TextThatIsNotUtf8IsRefused) {
  const Pattern p = compiled("a");
  const std::string bad = "a\xC3";
  auto all = p.find_all(bad);
  ASSERT_FALSE(all.has_value());
  EXPECT_EQ(all.error(), SearchError::InvalidUtf8);
  auto one = p.is_match(bad);
  ASSERT_FALSE(one.has_value());
  EXPECT_EQ(one.error(), SearchError::InvalidUtf8);
  auto haystack = Haystack::from_utf8(bad);
  ASSERT_FALSE(haystack.has_value());
  EXPECT_EQ(haystack.error(), SearchError::InvalidUtf8);
}

TEST(Find, IsMatch) {
  const Pattern p = compiled(R"(\d{5})");
  // is_match returns a result wrapping a bool, so it is compared with true and false. "00100" has
  // the five digits; "0010" has only four.
  EXPECT_EQ(p.is_match("cap 00100"), true);
  EXPECT_EQ(p.is_match("cap 0010"), false);
}

// Positions far from the start cross the haystack's offset checkpoints.
TEST(Find, ByteOffsetsInALongTextOfMixedWidths) {
  std::string text;
  std::vector<Span> want;
  for (int i = 0; i < 500; ++i) {
    // Characters cycle through widths of 2, 3 and 4 bytes. After each i divisible by 37 (14 times,
    // from 0 to 481), an "x" follows. Its span is recorded from the size before the append: for i
    // = 0 that is {2,3}.
    text += (i % 3 == 0) ? "è" : (i % 3 == 1) ? "€" : "\U0001F600";
    if (i % 37 == 0) {
      want.push_back({text.size(), text.size() + 1});
      text += "x";
    }
  }
  const Pattern p = compiled("x");
  auto found = p.find_all(text);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, want);
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack.has_value());
  for (const Span& s : want) {
    // Each find starts exactly at a recorded offset, so it must return that span, including
    // offsets deep into the text.
    auto one = p.find(*haystack, s.start);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, s);
  }
}

TEST(FindAll, EmptyMatchesStepOneCharacter) {
  const Pattern p = compiled("");
  auto found = p.find_all("è\U0001F600");
  ASSERT_TRUE(found.has_value());
  // The empty pattern matches at 0, after "è" (2) and after the four-byte emoji (6). It steps a
  // whole character each time and never lands at byte 1.
  EXPECT_EQ(*found, (std::vector<Span>{{0, 0}, {2, 2}, {6, 6}}));
}

TEST(FindAll, OneHaystackServesManyPatterns) {
  const std::string text = "Mario Rossi, CAP 00100, tel. 333 1234567";
  auto haystack = Haystack::from_utf8(text);
  ASSERT_TRUE(haystack.has_value());
  for (std::string_view pattern : {R"(\b\d{5}\b)", R"(\p{Lu}\w+)", R"(\d+)", "(?i)rossi|mario"}) {
    const Pattern p = compiled(pattern);
    // One Haystack is reused for every pattern. Its results, errors included, must equal those of
    // searching the plain text.
    EXPECT_EQ(p.find_all(*haystack), p.find_all(text)) << pattern;
  }
}

// The dialect promises linear time; PCRE2 backtracks. A catastrophic
// pattern must end in LimitReached, never in "no match". (The "b" at the
// end keeps PCRE2 from ruling the match out before it starts.)
TEST(WorkBound, CatastrophicPatternReportsTheLimit) {
  const Pattern p = compiled(R"((a*)*b)");
  const std::string run = std::string(5000, 'a') + "c b";
  // Both find_all and is_match must report LimitReached. A plain "no match" would hide the aborted
  // search.
  auto all = p.find_all(run);
  ASSERT_FALSE(all.has_value());
  EXPECT_EQ(all.error(), SearchError::LimitReached);
  auto one = p.is_match(run);
  ASSERT_FALSE(one.has_value());
  EXPECT_EQ(one.error(), SearchError::LimitReached);
}

TEST(WorkBound, MatchLimitIsAnOption) {
  CompileOptions tight;
  // With match_limit lowered to 50, this text exhausts the limit. Under default options the same
  // pattern finds the "c" at byte 201, after 200 a's and the "x".
  tight.match_limit = 50;
  const Pattern p = compiled(R"((?:a|b)*c)", tight);
  const std::string text = std::string(200, 'a') + "xc";
  auto found = p.find_all(text);
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error(), SearchError::LimitReached);
  EXPECT_EQ(compiled(R"((?:a|b)*c)").find_all(text), (std::vector<Span>{{201, 202}}));
}

TEST(Sharing, CopiesShareTheCompiledProgram) {
  const Pattern a = compiled(R"(\w+)");
  const Pattern b = a;  // NOLINT(performance-unnecessary-copy-initialization)
  // source() returns a reference. Equal addresses show both Patterns read the same stored source,
  // not separate copies.
  EXPECT_EQ(&a.source(), &b.source());
  Pattern moved = std::move(b);  // a move is a copy: nothing is left empty
  EXPECT_EQ(&moved.source(), &a.source());
}

TEST(Sharing, ThreadsSearchOnePatternAtOnce) {
  const Pattern p = compiled(R"(\b\p{Lu}\w*\b)");
  std::string text;
  for (int i = 0; i < 200; ++i) text += "Roma è la città di Nicolò, ";
  auto expected = p.find_all(text);
  ASSERT_TRUE(expected.has_value());
  std::vector<std::thread> threads;
  // Each thread increments only its own slot, so the threads share no counter. The slots are read
  // only after every join.
  std::vector<int> agree(8, 0);
  for (int t = 0; t < 8; ++t) {
    // `t` is captured by value because the loop changes it. The text, pattern and expected result
    // are captured by reference and only read.
    threads.emplace_back([&, t] {
      const Pattern copy = p;
      for (int i = 0; i < 50; ++i) agree[t] += copy.find_all(text) == expected ? 1 : 0;
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(agree[t], 50) << "thread " << t;
}

}  // namespace
}  // namespace zandrelo::regex
