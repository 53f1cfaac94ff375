// Compiled dictionaries for tests, built through the real compiler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zandrelo/dictionaries/compiled.hpp"

namespace zandrelo::dictionaries::testing {

struct P {
  std::string id;
  std::string category;
  std::string regex;
  std::string confidence;
};

// Fails the test if the patterns do not compile.
inline CompiledDictionary compiled(std::string id, std::vector<P> patterns) {
  DictionarySource source{id, "Dizionario " + id, "1", "it", "", {}, {}};
  for (auto& p : patterns)
    source.patterns.push_back(
        PatternSource{std::move(p.id), "", std::move(p.category), std::move(p.regex), std::move(p.confidence), {}});
  auto d = compile_dictionary(std::move(source));
  EXPECT_TRUE(d) << d.error().message();
  if (!d) return CompiledDictionary{std::move(id), "", "", "", {}, {}};
  return std::move(*d);
}

}  // namespace zandrelo::dictionaries::testing
