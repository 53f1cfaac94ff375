// Translated tree -> PCRE2 pattern text, and the program's measured size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hir.hpp"

namespace zandrelo::regex {

struct Emission {
  std::string pattern;  // PCRE2 syntax, ASCII only, for a UTF + UCP + DOTALL compile
  // The size measure of the size limit: bytes of PCRE2 code (32-bit units),
  // every counted repetition counted as that many copies. Saturates.
  std::uint64_t size = 0;
};

Emission emit(const hir::Node& root);

// [0-9A-Za-z_].
const CodeSet& ascii_word_set();
// The characters one of which the item must consume first (or last), when
// it must consume one at all.
std::optional<CodeSet> edge_set(const hir::Node& n, bool first);

// Appends `c` as the pattern text the emitter writes: ASCII letters and
// digits as they are, every other character as \x{...}.
void append_char(std::string& out, char32_t c);

}  // namespace zandrelo::regex
