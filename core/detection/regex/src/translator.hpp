// Parse tree -> translated tree: flags in force, classes evaluated.
#pragma once

#include <tl/expected.hpp>

#include "ast.hpp"
#include "hir.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

struct InitialFlags {
  bool case_insensitive = false;
  bool multi_line = false;
  bool dot_matches_new_line = false;
  bool crlf = false;
  bool swap_greed = false;
  bool unicode = true;
};

// The flags the compile options set before the pattern's own.
inline InitialFlags initial_flags(const CompileOptions& options) {
  InitialFlags flags;
  flags.case_insensitive = options.case_insensitive;
  flags.multi_line = options.multi_line;
  flags.dot_matches_new_line = options.dot_matches_new_line;
  flags.crlf = options.crlf;
  flags.swap_greed = options.swap_greed;
  flags.unicode = options.unicode;
  return flags;
}

// Fails with UnknownProperty and AsciiOnly.
[[nodiscard]] tl::expected<hir::Node, CompileError> translate(const ast::Node& root, const InitialFlags& flags);

}  // namespace zandrelo::regex
