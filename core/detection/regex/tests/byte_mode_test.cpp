// Byte mode: plain PCRE2 syntax over bytes, ASCII meanings, for the leak
// scanner's own patterns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

CompileOptions bytes() {
  CompileOptions o;
  o.syntax = Syntax::PcreBytes;
  return o;
}

// A pointer to a bool member lets each case turn on exactly one option on top of byte syntax.
CompileOptions bytes_with(bool CompileOptions::*flag) {
  CompileOptions o = bytes();
  o.*flag = true;
  return o;
}

struct Case {
  std::string_view name;
  CompileOptions options;
  std::string_view pattern;
  std::string_view haystack;
  std::vector<Span> matches;
};

// Lets gtest print a case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ByteMode : public testing::TestWithParam<Case> {};

// Each case must compile, report byte syntax, and give exactly the listed spans.
TEST_P(ByteMode, FindsExactlyTheseMatches) {
  const Case& c = GetParam();
  auto pattern = Pattern::compile(c.pattern, c.options);
  ASSERT_TRUE(pattern.has_value()) << pattern.error().message() << " " << pattern.error().engine_message;
  EXPECT_EQ(pattern->syntax(), Syntax::PcreBytes);
  auto found = pattern->find_all(c.haystack);
  ASSERT_TRUE(found.has_value()) << message(found.error());
  EXPECT_EQ(*found, c.matches);
}

// Spans are byte offsets. U+212A takes three bytes, so "K" sits at 4 and "k" at 6. \w+ on "caffè"
// stops at 4 because the bytes of "è" are not ASCII word bytes. The empty pattern gives three
// empty matches over the two bytes of "è". "a*" on "baaa" gives (0,0) and then (1,4), with no
// empty match at 4.
const Case kCases[] = {
    {"kelvin_sign_never_folds", bytes(), "(?i)k", "\u212A K k", {{4, 5}, {6, 7}}},
    {"case_insensitive_option", bytes_with(&CompileOptions::case_insensitive), "k", "K\u212A", {{0, 1}}},
    {"word_is_ascii", bytes(), R"(\w+)", "caffè", {{0, 4}}},
    {"dollar_only_at_the_very_end", bytes(), "a$", "a\n", {}},
    {"dollar_at_the_end", bytes(), "a$", "xa", {{1, 2}}},
    {"multi_line_dollar_before_newline", bytes_with(&CompileOptions::multi_line), "a$", "a\n", {{0, 1}}},
    {"any_bytes_are_searched", bytes(), R"(\xFF)", "a\xFF", {{1, 2}}},
    {"empty_matches_step_one_byte", bytes(), "", "è", {{0, 0}, {1, 1}, {2, 2}}},
    {"dialect_find_all_rule", bytes(), "a*", "baaa", {{0, 0}, {1, 4}}},
    {"plain_pcre2_look_ahead", bytes(), "sk-(?=[A-Za-z0-9]{4})", "sk-abcd sk-ab", {{0, 3}}},
};

INSTANTIATE_TEST_SUITE_P(Bytes, ByteMode, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ByteModeErrors, SyntaxErrorCarriesThePcre2Text) {
  auto p = Pattern::compile("ab(", bytes());
  ASSERT_FALSE(p.has_value());
  EXPECT_EQ(p.error().code, Error::Engine);
  // The reported offset 3 is the end of the three-byte text, where the missing parenthesis is
  // detected.
  EXPECT_EQ(p.error().offset, 3u);
  EXPECT_EQ(p.error().engine_message, "missing closing parenthesis");
}

// At nest_limit 3, three nested groups compile and a fourth level is refused.
TEST(ByteModeErrors, NestLimitIsPcre2sParenthesisNesting) {
  CompileOptions o = bytes();
  o.nest_limit = 3;
  EXPECT_TRUE(Pattern::compile("(((a)))", o).has_value());
  auto deep = Pattern::compile("((((a))))", o);
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().code, Error::NestTooDeep);
}

// A nested quantifier over 5000 'a's with no 'b' after them must end with LimitReached rather than
// a result or a hang.
TEST(ByteModeSearch, WorkBoundHolds) {
  auto p = Pattern::compile("(a*)*b", bytes());
  ASSERT_TRUE(p.has_value());
  auto found = p->find_all(std::string(5000, 'a') + "c b");
  ASSERT_FALSE(found.has_value());
  EXPECT_EQ(found.error(), SearchError::LimitReached);
}

// Start 1 lies inside the two bytes of "è" and is accepted, finding the 'a' at byte 2. A start of
// 2 on the one-byte "a" is past its end and gives InvalidStart.
TEST(ByteModeSearch, StartIsAByteOffset) {
  auto p = Pattern::compile("a", bytes());
  ASSERT_TRUE(p.has_value());
  auto found = p->find("èa", 1);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, (Span{2, 3}));
  auto past = p->find("a", 2);
  ASSERT_FALSE(past.has_value());
  EXPECT_EQ(past.error(), SearchError::InvalidStart);
}

}  // namespace
}  // namespace zandrelo::regex
