// zandrelo/json/reader.hpp — the streaming JSON text reader.
//
// One lexer serves every JSON text of the system: the record text readers
// (files, the decrypted mapping, dictionary sources) read records straight
// from it, and `parse_value` builds the generic value tree of command
// arguments with it. It is strict:
//   - white space is space, tab, line feed and carriage return only;
//   - strings must be UTF-8, with paired surrogate escapes only;
//   - numbers: integers that fit 64 bits stay integers (u64, or i64 when
//     negative); every other literal is a double, refused when it overflows
//     to infinity ("number out of range"), 0.0 when it underflows;
//   - arrays and objects nest at most 127 levels: the 128th level fails with
//     "recursion limit exceeded" (checked before the bracket is consumed, so
//     deep input never grows the stack);
//   - nothing but white space may follow the top value ("trailing characters").
//
// Positions: a failure found while consuming a character points at that
// character ("column" counts bytes from 1); one found while looking ahead
// points at the character looked at; at the end of the text the column is the
// number of bytes on the last line.
//
// The low-level calls below mirror the grammar; record readers use them
// through zandrelo/records/json_fields.hpp rather than directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"

namespace zandrelo::json {

// The syntax failures of the reader; `syntax_message` gives their texts.
enum class Syntax : std::uint8_t {
  EofWhileParsingList,
  EofWhileParsingObject,
  EofWhileParsingString,
  EofWhileParsingValue,
  ExpectedColon,
  ExpectedListCommaOrEnd,
  ExpectedObjectCommaOrEnd,
  ExpectedSomeIdent,
  ExpectedSomeValue,
  InvalidEscape,
  InvalidNumber,
  NumberOutOfRange,
  InvalidUnicodeCodePoint,
  ControlCharacterWhileParsingString,
  KeyMustBeAString,
  LoneLeadingSurrogateInHexEscape,
  TrailingComma,
  TrailingCharacters,
  UnexpectedEndOfHexEscape,
  RecursionLimitExceeded,
};
std::string_view syntax_message(Syntax s);

// A number literal as the reader classes it.
struct ParsedNumber {
  enum class Kind : std::uint8_t { U64, I64, F64 };
  Kind kind;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0.0;
};

// How a failure names a found number: "integer `5`", "floating point `1.5`".
std::string describe_number(const ParsedNumber& n);

inline constexpr int kMaxDepth = 127;

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  // Skips white space and looks at the next byte (nothing at the end).
  std::optional<unsigned char> parse_whitespace();
  std::optional<unsigned char> peek() const;
  void eat() { ++index_; }
  std::size_t index() const { return index_; }

  // A syntax failure at the last consumed byte / at the byte looked at.
  Error error(Syntax s) const;
  Error peek_error(Syntax s) const;
  // Gives a failure without a position the reader's current one.
  Error fix(Error e) const;

  // Nesting: `enter` before consuming "[" or "{", `leave` after the closing one.
  [[nodiscard]] tl::expected<void, Error> enter();
  void leave() { --depth_; }

  // The literal's rest after its first letter was consumed ("ull" for null).
  [[nodiscard]] tl::expected<void, Error> parse_ident(std::string_view rest);
  // A string's content; the opening quotation mark is already consumed.
  [[nodiscard]] tl::expected<std::string, Error> parse_string();
  // The same content without a copy where it has no escape: a view into the
  // text, else into `scratch`. Valid until the next call that uses `scratch`.
  [[nodiscard]] tl::expected<std::string_view, Error> parse_str(std::string& scratch);
  // A number; for a negative one the "-" is already consumed.
  [[nodiscard]] tl::expected<ParsedNumber, Error> parse_number(bool positive);

  // Element and member walking. `first` starts true for each container.
  // seq_next: true when an element follows (white space skipped), false at
  // "]" (not consumed). map_next_key: the decoded key, or nothing at "}"; the
  // key is valid until the next map_next_key.
  [[nodiscard]] tl::expected<bool, Error> seq_next(bool& first);
  [[nodiscard]] tl::expected<std::optional<std::string_view>, Error> map_next_key(bool& first);
  [[nodiscard]] tl::expected<void, Error> parse_object_colon();
  // Consume the closing bracket after the last element or member.
  [[nodiscard]] tl::expected<void, Error> end_seq();
  [[nodiscard]] tl::expected<void, Error> end_map();
  // After the top value: only white space may follow.
  [[nodiscard]] tl::expected<void, Error> end();

  // Reads and drops one well-formed value of any kind.
  [[nodiscard]] tl::expected<void, Error> skip_value();

  // The failure for a value of the wrong kind at this position: reads the
  // value far enough to name it ("invalid type: string \"x\", expected a
  // string"); a syntax failure met on the way wins.
  Error invalid_type_here(std::string_view expected);

 private:
  struct Position {
    std::size_t line;
    std::size_t column;
  };
  Position position_of(std::size_t i) const;
  [[nodiscard]] tl::expected<void, Error> parse_escape(std::string& out);
  [[nodiscard]] tl::expected<std::uint16_t, Error> decode_hex_escape();
  [[nodiscard]] tl::expected<double, Error> parse_float_tail(bool positive, std::size_t literal_start);

  std::string_view text_;
  std::string key_scratch_;
  std::size_t index_ = 0;
  int depth_ = 0;
};

// "invalid type: {found}, expected {expected}" and its siblings, without a position.
Error invalid_type(std::string_view found, std::string_view expected);
Error invalid_value(std::string_view found, std::string_view expected);
Error invalid_length(std::size_t length, std::string_view expected);
Error missing_field(std::string_view name);
Error duplicate_field(std::string_view name);
Error custom(std::string message);

// "string \"...\"": a found text named with quotation marks, backslashes and
// control characters escaped.
std::string describe_string(std::string_view s);

}  // namespace zandrelo::json
