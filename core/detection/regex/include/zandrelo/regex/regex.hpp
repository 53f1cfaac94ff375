// zandrelo/regex/regex.hpp — the one regular-expression engine of Zandrelo.
//
// The deterministic rules, the sector dictionaries, placeholder restore and
// the leak scanner search text through this layer only. Patterns are written
// in the dictionary dialect: the syntax and meaning of the Rust `regex` crate
// (leftmost-first matching, Unicode-aware classes), as dictionary authors
// know it. The layer parses the dialect itself, refuses what the dialect
// refuses, and hands PCRE2 an equivalent PCRE2 pattern. Offsets are UTF-8
// byte offsets; spans are half-open.
//
//   auto cap = regex::Pattern::compile(R"(\b\d{5}\b)");
//   if (!cap) return cap.error().message();     // e.g. "gruppo non chiuso (byte 3)"
//   auto found = cap->find_all("00100 Roma, 20121 Milano");
//   if (!found) return message(found.error());  // e.g. the work bound was hit
//   for (regex::Span s : *found) use(s.start, s.end);  // {0,5} {12,17}
//
// ## The dialect
//
// Accepted:
//   - literals; `\` before any ASCII character that is neither a letter nor a
//     digit nor `<` `>` is that character (`\.`, `\/`, `\ `); `\t` `\n` `\r`
//     `\f` `\a`, and `\v`, which is U+000B only;
//   - `\x41` (2 digits), `\u00E8` (4), `\U0001F600` (8) and `\x{...}`,
//     `\u{...}`, `\U{...}` with any number of digits naming a scalar value;
//   - `.`, any character but `\n` (and, with R, but `\r`);
//   - classes `[a-z]`, `[^...]`, nested `[a[bc]]`, intersection `&&`,
//     difference `--`, symmetric difference `~~` (all of equal precedence,
//     left to right, binding looser than juxtaposition); a `]` or `-` first
//     is literal; `[[:alpha:]]` and kin are ASCII; `[[:foo:]]` is an ordinary
//     nested class;
//   - `\d` (every Unicode decimal digit, not "²"), `\s` (Unicode
//     White_Space), `\w` (Alphabetic, marks, Nd, Pc, Join_Control: "é", the
//     combining accent, "‿" and the joiners, not "²") and `\D` `\S` `\W`;
//   - `\pL`, `\p{Greek}`, `\p{sc=Grek}`, `\p{scx:Arab}`, `\p{gc=Nd}`,
//     `\p{Alphabetic}`, `\p{age=6.1}`, `\P{...}`, `\p{sc!=Greek}` (which is
//     `\P{sc=Greek}`); names match
//     loosely (`\p{Gr_ee-k}`, `\p{IsGreek}`); `\p{Sc}` is Currency_Symbol and
//     `\p{LC}` Cased_Letter; an empty class (`[a&&b]`, `\P{Any}`) never matches;
//   - `^` `$` at the ends of the text (with m, also after/before each `\n`;
//     `(?m)^` matches after a final `\n`; `$` never matches before a final
//     `\n` without m), `\A` `\z`;
//   - `\b` `\B` by the word characters of `\w`; `\b{start}` `\<`,
//     `\b{end}` `\>`, `\b{start-half}`, `\b{end-half}`;
//   - `*` `+` `?` `{n}` `{n,}` `{n,m}`, each lazy with a trailing `?`;
//     `a++`, `a*+`, `a{1,3}+` are repetitions of repetitions (not possessive);
//     blanks inside braces are allowed (`a{ 2 }`);
//   - `|` (the leftmost branch is preferred); groups `(...)`, `(?:...)`,
//     `(?P<name>...)`, `(?<name>...)` (names: a letter or `_`, then letters,
//     digits, `_` `.` `[` `]`), matched without captures;
//   - flags `(?imsRUux)`, `(?i-s)`, `(?i:...)`: i case-insensitive by simple
//     case folding ("k", "K" and the Kelvin sign; "ß" and "ẞ", never "ss"),
//     which also folds classes (`(?i)\p{Lu}` matches "a"); m multi-line;
//     s dot matches `\n`; R makes `\r`, `\n` and `\r\n` end lines (for `^`
//     `$` under m, and for the dot); U swaps
//     greedy and lazy; u off makes `\d \s \w \b` and folding ASCII; x ignores
//     Unicode White_Space and `#` comments, inside classes too.
// Refused (the pattern does not compile): look-ahead and look-behind,
// back-references, atomic groups, octal and `\0`, recursion, conditionals,
// `\Q..\E`, `\K`, `\R`, `\X`, `\h`, `\e`, `\Z`, `\G`, `\g`, `\k`, `\N`, `\o`,
// `\c`, `(*VERB)`, `(?#...)`, `(?|...)`; a lone `{`; `{,n}`; with u off,
// anything non-ASCII or able to match a non-ASCII byte (`(?-u:.)`,
// `(?-u:\W)`, `(?-u:\xFF)`, `(?-u)è`, `(?-u)\pL`); non-ASCII group names;
// a pattern nested deeper than `nest_limit`; a program above `size_limit`;
// a repetition count above 65535 (PCRE2's own bound).
//
// Find-all follows the dialect: leftmost-first matches that do not overlap,
// left to right; after an empty match the next search starts one character
// later, and an empty match that ends where the previous match ended is not
// reported (`a*` on "baaa" gives [0,0] [1,4]).
//
// ## Deviations, stated
//
// - Work is bounded, not linear: see "Work bound".
// - The size limit is our own measure: the bytes of the PCRE2 program with
//   every counted repetition counted as that many copies. It refuses what is
//   truly huge (`a{65535}{65535}`), but its boundary is not the Rust crate's:
//   `\w{90}` compiles here, since `\w` is one Unicode property test.
// - Unicode data: a class of up to 128 ranges is written out, from ICU's
//   tables (Unicode 15.0), so PCRE2 can skip to where a match may start; a
//   larger one (`\w`, `\pL`) is left to PCRE2 10.42's property tables
//   (Unicode 14.0, as the reference engine) when PCRE2 spells it alike, and
//   written out from ICU otherwise (set operations, case-folded classes,
//   Age, the break properties, Bidi_Mirrored, Script_Extensions of Common
//   and Inherited). So characters new in Unicode 15 belong to some classes
//   and not yet to others. The contributory Other_* properties are not
//   offered.
// - In a repetition of something that prefers the empty match (`(|a)*`),
//   the result is that of `(x+)?`, as in later versions of the Rust crate.
// - Where the Rust crate's version 1.7.1 contradicts the dialect as
//   described, the description wins: `(a|ab)(c|bcd)` on "abcd" matches
//   [0,4], as a backtracking engine of the Perl family does, and `!=` in
//   `\p{...}` negates. Later-version behaviour is followed for the
//   word-start and word-end boundaries, the R flag, `(?<name>...)`, empty
//   classes, `\p{Sc}` and `\p{LC}`, and escaped punctuation.
// - Counts above 65535 are refused (PCRE2's bound); the crate accepts
//   larger ones as long as its program fits its size limit.
// - Groups capture nothing: only whole-match spans are reported.
//
// ## Work bound
//
// The dialect promises search time linear in the text; a backtracking
// engine cannot keep that promise for every pattern: `(a*)*b` on a run of
// "a", or `\b[\w\s]+ s\.r\.l\.` on rows without punctuation, where every
// start position runs to the end of the text and back. So every whole
// search (one find_all, find or is_match, all its start positions and
// stretches together) has a budget of steps: `work_floor`, plus
// `work_per_byte` for each byte searched (from `start` to the end, for
// find). The program counts them itself, at the places where PCRE2 may come
// back to try another way: after every repetition that can end in more than
// one place (in byte mode, before every item). Each count is one step, plus
// the characters the attempt moved over since its previous count, so a long
// scan costs its length. What runs between two counts is bounded by the
// pattern's fixed text. Nothing is timed: one pattern and one text give
// the same count, and the same answer, on every machine. A search that
// spends its budget fails with `SearchError::LimitReached`, as it does when
// it meets one of PCRE2's bounds of each start position (match, depth and
// heap limits, and a 64 MiB JIT stack per thread): the answer is unknown,
// never "no match". `Work` reports the count.
//
// The figure: 100 steps per byte, and 1,000,000 for every search. On 10 MB
// of Italian prose, tables, CSV rows, digit runs and capitals
// (tests/work_bound_test.cpp), the rules', the leak scanner's and the
// restore's patterns count at most 5 steps per byte, dictionary-like
// patterns mostly under 35, and the heaviest of them, a window of up to 60
// characters before a company's sigla, 79 on a table of numbers. At 2 to
// 5 ns a step, a search that spends the budget of 10 MB ends within about
// 5 seconds; `\b[\w\s]+ s\.r\.l\.` on 256 KiB of rows, which took 37
// seconds, ends after the 27 million steps of its budget.
//
// ## Byte mode
//
// `Syntax::PcreBytes` compiles plain PCRE2 syntax, written by our own code
// (the leak scanner), without the dialect parser: no UTF, no Unicode
// properties, so the Kelvin sign never folds to "k" and `\w` is ASCII; `$`
// matches only at the very end (before a final newline only under m). It
// searches bytes: any text is accepted, offsets are bytes, and after an empty
// match find-all moves on one byte. The dialect's find-all rule and the work
// bound hold as above.
//
// ## Prefiltering
//
// A multi-pattern scanner (vectorscan) can say in one pass over a text where
// the matches of many patterns may end. `prefilter_form` writes a dialect
// pattern in the scanner's syntax, loosened so that it matches at least
// wherever the pattern does: the anchors are dropped, a word boundary is
// kept only where the scanner's ASCII one is looser than ours, large
// classes take every non-ASCII character, and a pattern too large to
// be worth the scanner's compiling is cut to how its matches begin (its cue
// words, say), a form of bounded length. With that length the caller turns
// each place the scanner reports into a range of possible starts, and
// `find_all_starting_in` searches only there: the same spans as
// `find_all`, since every position it skips is one where no match starts.
// The search sees the whole text (a boundary still looks at the character
// before the range), and its work is counted against the budget of a
// search of the whole text; the attempts it makes are attempts `find_all`
// makes too, each of the same cost, so where `find_all` keeps within its
// budget this search does as well, and where `find_all` runs out this one
// may still finish, with the spans an unbounded `find_all` would give.
//
// ## Threads
//
// A `Pattern` is compiled once and never changes; copies share the compiled
// program, so copying is cheap and never compiles again. Any number of
// threads may search one pattern (or its copies) at once: each search takes
// its own match data, and each thread its own JIT stack. Likewise any number
// of threads may search one `Haystack` (or its copies) at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::regex {

// ---------------------------------------------------------------------------
// Options. The defaults are the dictionary settings.

enum class Syntax : std::uint8_t {
  Dialect,    // the dictionary dialect, over UTF-8 text
  PcreBytes,  // plain PCRE2 syntax over bytes (see "Byte mode")
};

// The work bound's figures (see "Work bound").
inline constexpr std::uint64_t kWorkPerByte = 100;
inline constexpr std::uint64_t kWorkFloor = 1'000'000;

struct CompileOptions {
  Syntax syntax = Syntax::Dialect;

  // Flags in force before the pattern's own `(?...)`, like a leading
  // `(?i)` and so on. In byte mode i, m, s, U and x map to the PCRE2 options
  // of the same meaning, R to any of `\r`, `\n`, `\r\n` ending a line, and
  // `unicode` is ignored (always off).
  bool case_insensitive = false;      // i
  bool multi_line = false;            // m
  bool dot_matches_new_line = false;  // s
  bool crlf = false;                  // R
  bool swap_greed = false;            // U
  bool ignore_whitespace = false;     // x
  bool unicode = true;                // u

  // Deepest nesting accepted, counted as the dialect counts it (each group,
  // class, class union or operator, repetition, alternation and
  // concatenation of two or more items is one level). Values above 1000 are
  // taken as 1000. In byte mode: PCRE2's parenthesis nesting.
  std::uint32_t nest_limit = 250;
  // Largest compiled program accepted, in bytes (see "Deviations"). A
  // dialect pattern text longer than size_limit / 8 bytes is refused before
  // it is parsed: its literals alone would not fit.
  std::size_t size_limit = 10 * 1024 * 1024;

  // The work bound of every whole search (see "Work bound"): this many
  // steps per byte searched, and work_floor more.
  std::uint64_t work_per_byte = kWorkPerByte;
  std::uint64_t work_floor = kWorkFloor;

  // PCRE2's own bounds of each start position: match, depth and heap limits.
  std::uint32_t match_limit = 10'000'000;
  std::uint32_t depth_limit = 10'000'000;
  std::uint32_t heap_limit_kib = 128 * 1024;
};

// ---------------------------------------------------------------------------
// Compile errors. Each value names the kind of fault; `CompileError` adds
// where it is.

enum class Error : std::uint8_t {
  PatternNotUtf8,     // the pattern text itself is not UTF-8
  TrailingBackslash,  // the pattern ends in a lone `\`
  BadEscape,          // `\` before a letter or digit with no meaning (`\y`), `\p` at the end, a bad `\b{...}`
  BadHexEscape,       // `\x4`, `\x{}`, `\x{ 41 }`, `\U0041`, `\x{D800}`, `\x{110000}`
  MissingBracket,     // a `[` never closed (`[]` too: its `]` is a literal)
  BadClassRange,      // `[z-a]`, or a class as a range end (`[\d-z]`)
  BadClassEscape,     // an assertion such as `\b` or `\A` inside a class
  UnknownProperty,    // `\p{...}` names no class of the dialect (`\pX`, `\p{InGreek}`)
  MissingParen,       // a `(` never closed
  UnexpectedParen,    // a `)` with no open group
  RepeatArgument,     // `*`, `+`, `?` or `{n}` with nothing to repeat (`*a`, `a|*`, `(?i)*`, a lone `{`)
  BadRepeat,          // a malformed count (`a{,3}`, `a{x}`, `a{2`), min above max, a count above 2^32-1
  RepeatTooLarge,     // a count above 65535
  BadFlag,            // an unknown, repeated or dangling flag (`(?z)`, `(?i-i)`, `(?-)`, `(?)`)
  BadGroupName,       // an empty, malformed or repeated group name (`(?P<1>a)`, `(?P<>a)`)
  Unsupported,        // look-around, back-reference, atomic group, octal, recursion, conditional, PCRE-only syntax
  AsciiOnly,          // with u off: a non-ASCII literal, `\p`, `.`, or a class with non-ASCII members
  NestTooDeep,        // nested deeper than `nest_limit`
  TooLarge,           // the program would exceed `size_limit` (or the text exceeds size_limit / 8)
  Engine,             // PCRE2 refused the pattern: byte-mode syntax errors (see `engine_message`);
                      // for a dialect pattern it would be a fault of this layer
};

// The Italian text of a kind of compile error.
std::string_view message(Error code);

struct CompileError {
  Error code = Error::Engine;
  std::size_t offset = 0;       // byte offset in the pattern where the fault was found
  std::string fragment;         // the offending part of the pattern (at most 32 bytes)
  std::string engine_message;   // Error::Engine only: PCRE2's own (English) description

  // The display text: the kind's text and the offset, as in
  // "gruppo non chiuso (byte 4)". Patterns are not personal data, but the
  // text still names only the kind and the place.
  std::string message() const;
};

// ---------------------------------------------------------------------------
// Searching.

struct Span {
  std::size_t start = 0;  // byte offset, inclusive
  std::size_t end = 0;    // byte offset, exclusive
  bool operator==(const Span&) const = default;
};

enum class SearchError : std::uint8_t {
  InvalidUtf8,   // a dialect pattern was given text that is not UTF-8
  InvalidStart,  // `find`: the start offset is past the end or inside a character
  LimitReached,  // a work bound was hit: whether and where the pattern matches is unknown
  Engine,        // PCRE2 failed otherwise (out of memory)
};

// The Italian text of a search error.
std::string_view message(SearchError error);

// What a search counted against its work bound (see "Work bound").
struct Work {
  std::uint64_t steps = 0;   // counted, up to the step that went past the budget
  std::uint64_t budget = 0;  // steps allowed: work_floor + work_per_byte x bytes searched
};

// A text checked once, for searching it with many patterns. It refers to
// `text`, which must outlive it (as a std::string_view would). Copies are
// cheap and share what they hold.
class Haystack {
 public:
  // Fails with SearchError::InvalidUtf8.
  [[nodiscard]] static tl::expected<Haystack, SearchError> from_utf8(std::string_view text);

  // As with Pattern, a move is a copy: no Haystack is ever left empty.
  Haystack(const Haystack&) = default;
  Haystack& operator=(const Haystack&) = default;

  std::string_view text() const { return text_; }

 private:
  friend struct HaystackAccess;
  struct Wide;  // the UTF-32 form, made on first use by a pattern that needs it
  Haystack() = default;
  std::string_view text_;
  std::shared_ptr<Wide> wide_;
};

// Byte offsets where a match may start, `first` to `last` inclusive.
struct StartRange {
  std::size_t first = 0;
  std::size_t last = 0;
  bool operator==(const StartRange&) const = default;
};

// A dialect pattern as a multi-pattern scanner takes it (see "Prefiltering").
struct PrefilterForm {
  // PCRE-like syntax for a UTF-8 compile, ASCII only: every character
  // outside [0-9A-Za-z] is written \x{...}; groups are (?:...). Every match
  // of the pattern begins with a match of it: it is the pattern loosened,
  // or the loosened form of how the pattern's matches begin.
  std::string expression;
  // Its longest match in bytes, never unbounded: a match of the pattern
  // starts at most this far before an end the scanner reports.
  std::size_t reach = 0;
  // Its shortest match in bytes (at least 1): a match of the pattern starts
  // at least this far before such an end.
  std::size_t least = 1;
  // The pattern can match the empty text (a scanner reports nothing useful
  // for it, and every empty match counts in find-all).
  bool matches_empty = false;
};

class Pattern {
 public:
  // Compiles a pattern; see `Error` for every refusal.
  [[nodiscard]] static tl::expected<Pattern, CompileError> compile(std::string_view pattern,
                                                                   const CompileOptions& options = {});

  // Copies share the compiled program (declaring the copy operations also
  // makes a move a copy, so no Pattern is ever left empty).
  Pattern(const Pattern&) = default;
  Pattern& operator=(const Pattern&) = default;
  ~Pattern();

  const std::string& source() const;
  Syntax syntax() const;

  // Every match, left to right, by the find-all rule above. A dialect pattern
  // given a std::string_view checks the text first (and, for a pattern too
  // large for PCRE2's 8-bit library, converts it to UTF-32): to search one
  // text with many patterns, make a Haystack once.
  [[nodiscard]] tl::expected<std::vector<Span>, SearchError> find_all(std::string_view text, Work* work = nullptr) const;
  [[nodiscard]] tl::expected<std::vector<Span>, SearchError> find_all(const Haystack& text, Work* work = nullptr) const;

  // The leftmost match that starts at or after `start` (a character
  // boundary), seeing the whole text: `^`, `\b` and the like look before
  // `start`. Repeated calls on a std::string_view each check the text.
  [[nodiscard]] tl::expected<std::optional<Span>, SearchError> find(std::string_view text, std::size_t start = 0,
                                                                    Work* work = nullptr) const;
  [[nodiscard]] tl::expected<std::optional<Span>, SearchError> find(const Haystack& text, std::size_t start = 0,
                                                                    Work* work = nullptr) const;

  // The match that starts exactly at `start` (a character boundary), as the
  // leftmost-first rule takes it there, or none: what `find` gives when its
  // answer starts at `start`, without trying any later start.
  [[nodiscard]] tl::expected<std::optional<Span>, SearchError> match_at(const Haystack& text, std::size_t start,
                                                                        Work* work = nullptr) const;

  [[nodiscard]] tl::expected<bool, SearchError> is_match(std::string_view text) const;
  [[nodiscard]] tl::expected<bool, SearchError> is_match(const Haystack& text) const;

  // `find_all`, trying only the positions in `starts` (ascending, disjoint),
  // which must hold every position where a match can start; see
  // "Prefiltering".
  [[nodiscard]] tl::expected<std::vector<Span>, SearchError> find_all_starting_in(
      const Haystack& text, const std::vector<StartRange>& starts, Work* work = nullptr) const;

  // The scanner's form of a dialect pattern; nothing in byte mode, or when
  // the pattern holds a class that matches nothing.
  [[nodiscard]] std::optional<PrefilterForm> prefilter_form() const;

  // Whether the two share one compiled program (one is a copy of the other).
  [[nodiscard]] bool shares_program_with(const Pattern& other) const { return program_ == other.program_; }

 private:
  friend struct PatternAccess;
  struct Program;  // the compiled form, shared by copies
  explicit Pattern(std::shared_ptr<const Program> program) : program_(std::move(program)) {}
  std::shared_ptr<const Program> program_;
};

}  // namespace zandrelo::regex
