// The parse tree of a dialect pattern, before flags are applied.
//
// Its shape follows the dialect's own grammar, because the nesting limit is
// counted on it: a group, a bracketed class, a union or operator inside a
// class, a repetition, an alternation and a concatenation of two or more
// items each add one level (`height`). A concatenation or alternation of a
// single item is that item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zandrelo::regex::ast {

enum class Flag : std::uint8_t {
  CaseInsensitive,    // i
  MultiLine,          // m
  DotMatchesNewLine,  // s
  Crlf,               // R
  SwapGreed,          // U
  Unicode,            // u
  IgnoreWhitespace,   // x
};

struct FlagChange {
  Flag flag;
  bool on;
};

enum class Assertion : std::uint8_t {
  StartLine,  // ^
  EndLine,    // $
  StartText,  // \A
  EndText,    // \z
  WordBoundary,
  NotWordBoundary,
  WordStart,      // \b{start}, \<
  WordEnd,        // \b{end}, \>
  WordStartHalf,  // \b{start-half}
  WordEndHalf,    // \b{end-half}
};

enum class Perl : std::uint8_t { Digit, Space, Word };

enum class Posix : std::uint8_t {
  Alnum, Alpha, Ascii, Blank, Cntrl, Digit, Graph, Lower, Print, Punct, Space, Upper, Word, Xdigit,
};

enum class SetOp : std::uint8_t { Intersection, Difference, SymmetricDifference };

// \pL, \p{Greek}, \p{sc=Greek}; `negated` already includes a "!=".
struct PropertyQuery {
  bool negated = false;
  bool has_value = false;
  std::string name;
  std::string value;
};

struct ClassNode {
  enum class Kind : std::uint8_t { Empty, Literal, Range, Posix, Property, Perl, Bracketed, Union, BinaryOp };
  Kind kind = Kind::Empty;
  std::size_t offset = 0;  // byte offset in the pattern
  char32_t lo = 0;         // Literal, Range
  char32_t hi = 0;         // Range
  bool negated = false;    // Posix, Perl, Bracketed
  Posix posix = Posix::Alnum;
  Perl perl = Perl::Digit;
  PropertyQuery query;
  SetOp op = SetOp::Intersection;
  std::vector<ClassNode> children;  // Bracketed: its set; Union: items; BinaryOp: lhs, rhs
  unsigned height = 0;
};

struct Node {
  enum class Kind : std::uint8_t {
    Empty, Literal, Dot, Assertion, Perl, Property, Class, Repetition, Group, Alternation, Concat, SetFlags,
  };
  Kind kind = Kind::Empty;
  std::size_t offset = 0;  // byte offset in the pattern
  char32_t c = 0;          // Literal
  Assertion assertion = Assertion::StartLine;
  Perl perl = Perl::Digit;
  bool negated = false;                  // Perl
  std::unique_ptr<PropertyQuery> query;  // Property (held apart: most nodes are literals)
  std::unique_ptr<ClassNode> cls;        // Class: a Bracketed class node
  std::uint32_t min = 0;  // Repetition
  std::uint32_t max = 0;
  bool bounded = false;
  bool greedy = true;
  std::vector<FlagChange> flags;  // SetFlags, Group
  std::vector<Node> children;     // Repetition, Group: one; Alternation, Concat: several
  unsigned height = 0;
};

}  // namespace zandrelo::regex::ast
