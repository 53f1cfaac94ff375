// The benchmarks' generator (the tests' own, so a seed always gives the
// same corpus) and its helpers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "zandrelo/test_support/fixed_random.hpp"

namespace zandrelo::bench {

using Random = test_support::FixedRandom;

// n random ASCII digits / capital letters appended to `out`.
inline void digits(Random& r, std::string& out, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + r.below(10)));
}
inline void capitals(Random& r, std::string& out, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('A' + r.below(26)));
}

}  // namespace zandrelo::bench
