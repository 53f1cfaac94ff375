// zandrelo/json/error.hpp — the one failure value of every JSON reader.
//
// A failure carries one message ("missing field `id`", "trailing comma") and,
// when a text reader found it, the position: line counted from 1 and column
// counted in bytes of that line (0 when the text ended on a fresh line).
// Value readers carry no position.
#pragma once

#include <cstddef>
#include <string>

namespace zandrelo::json {

struct Error {
  std::string message;
  std::size_t line = 0;  // 0: no position
  std::size_t column = 0;

  bool has_position() const { return line != 0; }
  // The display text: the message, then " at line L column C" when positioned.
  std::string text() const;
};

}  // namespace zandrelo::json
