// Every compile error value from a pattern that provokes it, and every
// display text, byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {
namespace {

// One refusal: the pattern is compiled under `syntax`, must fail with `code`, and `offset` is the
// byte index into the pattern that the error reports. For example, "ab(cd" expects MissingParen at
// 2, the byte of the unclosed "(".
struct Case {
  std::string_view name;
  std::string pattern;
  Syntax syntax;
  Error code;
  std::size_t offset;
};

// gtest prints a failing parameter through this overload, found by argument-dependent lookup.
// Printing only the name keeps raw pattern bytes, such as the incomplete UTF-8 sequence in the
// first case, out of the output.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Refused : public testing::TestWithParam<Case> {};

TEST_P(Refused, WithThisErrorAtThisOffset) {
  const Case& c = GetParam();
  CompileOptions o;
  o.syntax = c.syntax;
  auto p = Pattern::compile(c.pattern, o);
  // The next lines read p.error(), which only has meaning after a failed compile, so the test
  // stops here if the pattern compiled.
  ASSERT_FALSE(p.has_value()) << "compiled";
  // On a wrong code, the streamed message shows which error was actually raised.
  EXPECT_EQ(p.error().code, c.code) << p.error().message();
  EXPECT_EQ(p.error().offset, c.offset);
}

// The pattern is `depth` opening parentheses around "a". For example, nested(2) is "((a))", and
// nested(251) puts its last "(" at byte 250, the offset its case expects.
std::string nested(int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); }

// Offsets point at the start of the offending construct, not where parsing gave up. "ab\xC3"
// reports 2, where the incomplete sequence begins, and "a\y" reports 1, the backslash. Only the
// last case uses PcreBytes, and it is the only one expecting Engine.
const Case kCases[] = {
    {"pattern_not_utf8", "ab\xC3", Syntax::Dialect, Error::PatternNotUtf8, 2},
    {"trailing_backslash", "ab\\", Syntax::Dialect, Error::TrailingBackslash, 2},
    {"unknown_letter_escape", R"(a\y)", Syntax::Dialect, Error::BadEscape, 1},
    {"unknown_word_boundary_name", R"(\b{middle})", Syntax::Dialect, Error::BadEscape, 0},
    {"hex_beyond_unicode", R"(\x{110000})", Syntax::Dialect, Error::BadHexEscape, 0},
    {"hex_surrogate", R"(x\x{D800})", Syntax::Dialect, Error::BadHexEscape, 1},
    {"hex_too_short", R"(\U0041)", Syntax::Dialect, Error::BadHexEscape, 0},
    {"class_never_closed", "a[bc", Syntax::Dialect, Error::MissingBracket, 1},
    {"empty_brackets_are_unclosed", "[]", Syntax::Dialect, Error::MissingBracket, 0},
    {"range_backwards", "[z-a]", Syntax::Dialect, Error::BadClassRange, 1},
    {"range_end_is_a_class", R"([\d-z])", Syntax::Dialect, Error::BadClassRange, 1},
    {"assertion_in_class", R"([\b])", Syntax::Dialect, Error::BadClassEscape, 1},
    {"unknown_property", R"(\p{InGreek})", Syntax::Dialect, Error::UnknownProperty, 0},
    {"contributory_property", R"(\p{Other_Alphabetic})", Syntax::Dialect, Error::UnknownProperty, 0},
    {"group_never_closed", "ab(cd", Syntax::Dialect, Error::MissingParen, 2},
    {"close_without_open", "a)", Syntax::Dialect, Error::UnexpectedParen, 1},
    {"nothing_to_repeat", "*a", Syntax::Dialect, Error::RepeatArgument, 0},
    {"lone_brace", "{", Syntax::Dialect, Error::RepeatArgument, 0},
    {"repeat_a_flag_group", "(?i)*", Syntax::Dialect, Error::RepeatArgument, 4},
    {"count_without_minimum", "a{,3}", Syntax::Dialect, Error::BadRepeat, 1},
    {"count_min_above_max", "a{3,2}", Syntax::Dialect, Error::BadRepeat, 1},
    {"count_above_u32", "a{4294967296}", Syntax::Dialect, Error::BadRepeat, 1},
    {"count_above_65535", "a{65536}", Syntax::Dialect, Error::RepeatTooLarge, 1},
    {"unknown_flag", "(?z)a", Syntax::Dialect, Error::BadFlag, 2},
    {"flag_twice", "(?i-i)a", Syntax::Dialect, Error::BadFlag, 4},
    {"dangling_negation", "(?-)a", Syntax::Dialect, Error::BadFlag, 0},
    {"empty_flags", "(?)a", Syntax::Dialect, Error::BadFlag, 0},
    {"name_starts_with_digit", "(?P<1>a)", Syntax::Dialect, Error::BadGroupName, 4},
    {"name_repeated", "(?P<n>a)(?P<n>b)", Syntax::Dialect, Error::BadGroupName, 12},
    {"look_ahead", "a(?=b)", Syntax::Dialect, Error::Unsupported, 1},
    {"look_behind", "(?<!a)b", Syntax::Dialect, Error::Unsupported, 0},
    {"back_reference", R"((a)\1)", Syntax::Dialect, Error::Unsupported, 3},
    {"atomic_group", "(?>a)", Syntax::Dialect, Error::Unsupported, 0},
    {"octal", R"(\141)", Syntax::Dialect, Error::Unsupported, 0},
    {"quoting", R"(\Qa.b\E)", Syntax::Dialect, Error::Unsupported, 0},
    {"recursion", "(?1)", Syntax::Dialect, Error::Unsupported, 0},
    {"ascii_dot", "(?-u:.)", Syntax::Dialect, Error::AsciiOnly, 5},
    {"ascii_high_byte", R"((?-u:\xFF))", Syntax::Dialect, Error::AsciiOnly, 5},
    {"ascii_negated_class", "(?-u:[^a])", Syntax::Dialect, Error::AsciiOnly, 5},
    {"ascii_property", R"((?-u)\pL)", Syntax::Dialect, Error::AsciiOnly, 5},
    {"nested_too_deep", nested(251), Syntax::Dialect, Error::NestTooDeep, 250},
    {"program_too_large", "a{65535}{65535}", Syntax::Dialect, Error::TooLarge, 0},
    {"byte_mode_syntax", "a[", Syntax::PcreBytes, Error::Engine, 2},
};

// The lambda makes each case's `name` its test name, so names must stay unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Errors, Refused, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Compiles with default options. `fragment` holds the pattern text of the rejected construct: the
// look-ahead opener that begins at byte 2.
TEST(CompileErrorFragment, NamesTheOffendingPart) {
  auto p = Pattern::compile("ab(?=cd)");
  ASSERT_FALSE(p.has_value());
  EXPECT_EQ(p.error().fragment, "(?=");
}

// Pairs an error value with its exact display text.
struct Text {
  Error code;
  std::string_view text;
};

TEST(CompileErrorMessage, EveryKindHasItsText) {
  const Text kTexts[] = {
      {Error::PatternNotUtf8, "il pattern non è UTF-8 valido"},
      {Error::TrailingBackslash, "barra rovesciata alla fine del pattern"},
      {Error::BadEscape, "sequenza di escape non riconosciuta"},
      {Error::BadHexEscape, "escape esadecimale non valido"},
      {Error::MissingBracket, "classe di caratteri non chiusa"},
      {Error::BadClassRange, "intervallo non valido nella classe di caratteri"},
      {Error::BadClassEscape, "asserzione non ammessa in una classe di caratteri"},
      {Error::UnknownProperty, "proprietà Unicode sconosciuta"},
      {Error::MissingParen, "gruppo non chiuso"},
      {Error::UnexpectedParen, "parentesi chiusa senza gruppo aperto"},
      {Error::RepeatArgument, "ripetizione senza nulla da ripetere"},
      {Error::BadRepeat, "ripetizione non valida"},
      {Error::RepeatTooLarge, "numero di ripetizioni oltre 65535"},
      {Error::BadFlag, "flag non valido"},
      {Error::BadGroupName, "nome di gruppo non valido o ripetuto"},
      {Error::Unsupported,
       "costrutto non supportato (look-around, riferimento all'indietro, gruppo atomico, ottale o sintassi solo PCRE)"},
      {Error::AsciiOnly, "con il flag u disattivato sono ammessi solo caratteri ASCII"},
      {Error::NestTooDeep, "annidamento oltre il limite"},
      {Error::TooLarge, "programma compilato oltre il limite di dimensione"},
      {Error::Engine, "pattern rifiutato dal motore PCRE2"},
  };
  // EXPECT rather than ASSERT inside the loop, so every mismatched text is reported in one run,
  // not just the first.
  for (const Text& t : kTexts) EXPECT_EQ(message(t.code), t.text);
}

TEST(CompileErrorMessage, AddsTheByteOffset) {
  // Built directly with code, offset and fragment, and the last member left empty. message()
  // appends " (byte N)" to the code's text, so MissingParen at 4 becomes "gruppo non chiuso (byte
  // 4)".
  const CompileError e{Error::MissingParen, 4, "(", {}};
  EXPECT_EQ(e.message(), "gruppo non chiuso (byte 4)");
}

// Search errors have their own message overload, separate from compile errors.
TEST(SearchErrorMessage, EveryValueHasItsText) {
  EXPECT_EQ(message(SearchError::InvalidUtf8), "il testo non è UTF-8 valido");
  EXPECT_EQ(message(SearchError::InvalidStart), "posizione di partenza non valida");
  EXPECT_EQ(message(SearchError::LimitReached), "ricerca interrotta: limite di lavoro raggiunto");
  EXPECT_EQ(message(SearchError::Engine), "errore del motore di ricerca");
}

}  // namespace
}  // namespace zandrelo::regex
