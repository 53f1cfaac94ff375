// Compiling with the program's width chosen by the caller: for the tests
// that run the same cases through both the 8-bit and the 32-bit library.
#pragma once

#include <string_view>

#include <tl/expected.hpp>

#include "engine.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

enum class WidthChoice : std::uint8_t {
  Narrowest,  // the 8-bit library when the program fits it (what Pattern::compile does)
  Utf32,      // always the 32-bit library for a dialect pattern
};

struct PatternAccess {
  [[nodiscard]] static tl::expected<Pattern, CompileError> compile(std::string_view pattern,
                                                                   const CompileOptions& options,
                                                                   WidthChoice width);
  static engine::Width width(const Pattern& p);
  static std::size_t program_size(const Pattern& p);  // bytes of the compiled PCRE2 program
};

}  // namespace zandrelo::regex
