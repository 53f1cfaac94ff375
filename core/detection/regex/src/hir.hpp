// The translated tree: flags applied, classes evaluated to sets.
//
// What is left is what PCRE2 is asked for: literals (with or without simple
// case folding), classes, zero-width looks, repetitions with their greed
// settled, concatenations and alternations. Groups are gone; nothing
// captures.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "class_value.hpp"

namespace zandrelo::regex::hir {

enum class Look : std::uint8_t {
  TextStart,
  TextEnd,
  LineStart,      // after `\n` or at the start
  LineEnd,        // before `\n` or at the end
  LineStartCrlf,  // after `\n`, after `\r` not followed by `\n`, or at the start
  LineEndCrlf,    // before `\r`, before `\n` not preceded by `\r`, or at the end
  WordBoundary,
  NotWordBoundary,
  WordStart,
  WordEnd,
  WordStartHalf,  // not after a word character
  WordEndHalf,    // not before a word character
};

struct Node {
  enum class Kind : std::uint8_t { Empty, Literal, Class, Look, Repeat, Concat, Alternation };
  Kind kind = Kind::Empty;
  char32_t c = 0;         // Literal
  bool caseless = false;  // Literal: matches every character that folds with `c`
  std::unique_ptr<ClassValue> cls;  // Class (held apart: most nodes are literals)
  Look look = Look::TextStart;
  bool ascii_word = false;  // Look: word characters are [0-9A-Za-z_]
  std::uint32_t min = 0;    // Repeat
  std::uint32_t max = 0;
  bool bounded = false;
  bool greedy = true;
  std::vector<Node> children;
};

}  // namespace zandrelo::regex::hir
