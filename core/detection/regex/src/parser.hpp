// Dialect pattern text -> parse tree, refusing what the dialect refuses.
#pragma once

#include <string_view>

#include <tl/expected.hpp>

#include "ast.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

// `ignore_whitespace` is the x flag in force at the start. Fails with the
// syntax errors of `Error` and with NestTooDeep.
[[nodiscard]] tl::expected<ast::Node, CompileError> parse(std::string_view pattern, bool ignore_whitespace,
                                                          unsigned nest_limit);

}  // namespace zandrelo::regex
