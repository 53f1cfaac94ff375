/*
 * Google Test checks for the UTF-8 helpers. A parameterised suite decodes the first character of
 * each row of a table and compares its code point, length and validity, covering every sequence
 * length, overlong forms, surrogates, values above U+10FFFF and truncations. Separate tests cover
 * lossy repair, the first invalid offset, encoding, boundary tests and rounding, backward
 * decoding, White_Space trimming and debug quoting.
 */
#include "zandrelo/utf8/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace utf8 = zandrelo::utf8;
using namespace std::string_view_literals;

namespace {

// One row of the decode table: name becomes the test name suffix, and length is the number of
// bytes decode reports, valid or not.
struct DecodeCase {
  std::string_view name;
  std::string_view bytes;
  char32_t code_point;
  std::size_t length;
  bool valid;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// Decodes only at offset 0, so bytes after the first character matter only where they complete or
// break it.
TEST_P(Decode, FirstCharacter) {
  const auto& c = GetParam();
  const auto d = utf8::decode(c.bytes, 0);
  EXPECT_EQ(d.code_point, c.code_point);
  EXPECT_EQ(d.length, c.length);
  EXPECT_EQ(d.valid, c.valid);
}

// Invalid rows expect the maximal well-formed prefix as length. overlong_e0 stops at 1 because E0
// needs A0..BF next, truncated_three stops at 2 before the A, and truncated_four_at_end stops at 3
// at the end of input. The nul row uses the sv literal so that the NUL and x both stay in the
// view.
const DecodeCase kDecodeCases[] = {
    {.name = "ascii", .bytes = "A", .code_point = 'A', .length = 1, .valid = true},
    {.name = "nul", .bytes = "\0x"sv, .code_point = 0, .length = 1, .valid = true},
    {.name = "two_bytes", .bytes = "\xC3\xA8", .code_point = 0xE8, .length = 2, .valid = true},
    {.name = "three_bytes", .bytes = "\xE2\x82\xAC", .code_point = 0x20AC, .length = 3, .valid = true},
    {.name = "four_bytes", .bytes = "\xF0\x9F\x98\x80", .code_point = 0x1F600, .length = 4, .valid = true},
    {.name = "max_scalar", .bytes = "\xF4\x8F\xBF\xBF", .code_point = 0x10FFFF, .length = 4, .valid = true},
    {.name = "lone_continuation", .bytes = "\x80", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "overlong_c0", .bytes = "\xC0\xAF", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "overlong_e0", .bytes = "\xE0\x80\xAF", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "surrogate", .bytes = "\xED\xA0\x80", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "above_max", .bytes = "\xF4\x90\x80\x80", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "f5_lead", .bytes = "\xF5\x80", .code_point = 0xFFFD, .length = 1, .valid = false},
    {.name = "truncated_three", .bytes = "\xE2\x82\x41", .code_point = 0xFFFD, .length = 2, .valid = false},
    {.name = "truncated_four_at_end", .bytes = "\xF0\x9F\x98", .code_point = 0xFFFD, .length = 3, .valid = false},
};

// Each instantiation is named by its row's name, so names must stay unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Utf8, Decode, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// FF and FE can start no sequence, so each is its own replacement. The truncated F0 9F 98 at the
// end is one subpart of three bytes and yields one replacement.
TEST(Utf8, LossyReplacesEachMaximalSubpart) {
  EXPECT_EQ(utf8::to_valid_lossy("\xE2\x82\x41"), "\xEF\xBF\xBD" "A");
  EXPECT_EQ(utf8::to_valid_lossy("\xFF\xFE"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(utf8::to_valid_lossy("a\xF0\x9F\x98"), "a\xEF\xBF\xBD");
  EXPECT_EQ(utf8::to_valid_lossy("caff\xC3\xA8"), "caff\xC3\xA8");
  // An encoded surrogate is three ill-formed subparts of one byte.
  EXPECT_EQ(utf8::to_valid_lossy("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The long ASCII string exercises the eight-byte loop and its byte-wise tail. In the third case
// two chunks are skipped and the lone C3 sits at 16. In the last, the two-byte fast path passes C3
// A8 and decode rejects the lone 80 at offset 2.
TEST(Utf8, FirstInvalidFindsTheOffsetPastAsciiRuns) {
  EXPECT_FALSE(utf8::first_invalid("plain ascii text that is longer than eight bytes"));
  EXPECT_FALSE(utf8::first_invalid(""));
  EXPECT_EQ(utf8::first_invalid("0123456789abcdef\xC3"), 16u);
  EXPECT_EQ(utf8::first_invalid("\xC3\xA8\x80"), 2u);
}

// 0xD800 is a surrogate and 0x110000 is above U+10FFFF, so each is written as EF BF BD.
TEST(Utf8, AppendEncodesAndReplacesNonScalars) {
  std::string out;
  utf8::append(out, 0x41);
  utf8::append(out, 0xE8);
  utf8::append(out, 0x20AC);
  utf8::append(out, 0x1F600);
  EXPECT_EQ(out, "A\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80");
  out.clear();
  utf8::append(out, 0xD800);
  utf8::append(out, 0x110000);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// s holds four bytes: a, C3, A8, z. Offset 2 is the continuation byte A8, offset 4 is the end and
// counts, and offset 5 is past the end and does not.
TEST(Utf8, Boundaries) {
  const std::string_view s = "a\xC3\xA8z";
  EXPECT_TRUE(utf8::is_boundary(s, 0));
  EXPECT_TRUE(utf8::is_boundary(s, 1));
  EXPECT_FALSE(utf8::is_boundary(s, 2));
  EXPECT_TRUE(utf8::is_boundary(s, 3));
  EXPECT_TRUE(utf8::is_boundary(s, 4));
  EXPECT_FALSE(utf8::is_boundary(s, 5));
}

// Byte offsets are a 0, è 1..2, the emoji 3..6 and z 7. At offset 2 the walk back stops at C3,
// whose character ends at 3, not 2. In x 80 the walk reaches x, which ends at 1, not 2.
TEST(Utf8, DecodeBeforeAndBoundaryRounding) {
  const std::string_view s = "a\xC3\xA8\xF0\x9F\x98\x80z";  // a è 😀 z
  EXPECT_EQ(utf8::decode_before(s, 3).code_point, 0xE8u);
  EXPECT_EQ(utf8::decode_before(s, 3).length, 2u);
  EXPECT_EQ(utf8::decode_before(s, 7).code_point, 0x1F600u);
  EXPECT_EQ(utf8::decode_before(s, 1).code_point, U'a');
  EXPECT_FALSE(utf8::decode_before(s, 2).valid);  // inside "è"
  EXPECT_EQ(utf8::decode_before(s, 0).length, 0u);
  EXPECT_FALSE(utf8::decode_before("x\x80", 2).valid);
  EXPECT_EQ(utf8::floor_boundary(s, 5), 3u);
  EXPECT_EQ(utf8::ceil_boundary(s, 5), 7u);
  EXPECT_EQ(utf8::floor_boundary(s, 3), 3u);
  EXPECT_EQ(utf8::ceil_boundary(s, 99), s.size());
}

// The last case holds A0 without its C2 lead. Alone it is a stray continuation byte, not a
// no-break space, so trim_end keeps it.
TEST(Utf8, TrimUsesUnicodeWhiteSpace) {
  EXPECT_EQ(utf8::trim("  testo\t\n"), "testo");
  EXPECT_EQ(utf8::trim("\xC2\xA0testo\xE3\x80\x80"), "testo");        // NBSP, ideographic space
  EXPECT_EQ(utf8::trim("\xC2\x85testo\xE2\x80\xA8"), "testo");        // NEL, line separator
  EXPECT_EQ(utf8::trim("\xE2\x80\x8Btesto"), "\xE2\x80\x8Btesto");    // ZWSP is not White_Space
  EXPECT_EQ(utf8::trim("\xE1\xA0\x8Etesto"), "\xE1\xA0\x8Etesto");    // nor U+180E
  EXPECT_EQ(utf8::trim(" a b "), "a b");
  EXPECT_EQ(utf8::trim(" \t "), "");
  EXPECT_EQ(utf8::trim_start("  x  "), "x  ");
  EXPECT_EQ(utf8::trim_end("  x  "), "  x");
  EXPECT_EQ(utf8::trim_end("x\xA0"), "x\xA0");  // an ill-formed tail stays
}

// Raw string literals hold the expected escapes without doubled backslashes. The NUL case needs an
// explicit length of 4, because a view built from a C string would stop at the NUL.
TEST(Utf8, DebugQuotedEscapesControlsOnly) {
  struct Case {
    std::string_view text;
    std::string_view quoted;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"Mario Rossi", R"("Mario Rossi")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string_view("\t\r\n\0", 4), R"("\t\r\n\0")"},
      {"\x01\x1F\x7F", R"("\u{1}\u{1f}\u{7f}")"},
      {"\xC2\x80\xC2\x9F", R"("\u{80}\u{9f}")"},    // C1 controls
      {"\xC2\xA0\xC3\xA8\xE2\x82\xAC", "\"\xC2\xA0\xC3\xA8\xE2\x82\xAC\""},  // no-break space, è, € as they are
  };
  // Streaming c.quoted into the assertion names the failing row, since every row runs under the
  // same test name.
  for (const Case& c : cases) EXPECT_EQ(utf8::debug_quoted(c.text), c.quoted) << c.quoted;
}

}  // namespace
