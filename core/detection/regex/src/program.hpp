// What a Pattern shares with its copies.
#pragma once

#include <memory>
#include <string>

#include "engine.hpp"
#include "zandrelo/regex/regex.hpp"

namespace zandrelo::regex {

struct Pattern::Program {
  std::string source;
  Syntax syntax = Syntax::Dialect;
  std::unique_ptr<engine::Program> code;
  engine::Limits limits{};
  CompileOptions options{};  // to read the dialect pattern again (prefilter_form)
};

}  // namespace zandrelo::regex
