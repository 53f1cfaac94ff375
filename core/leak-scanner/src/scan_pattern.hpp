// The scanner's own patterns: plain PCRE2 over bytes, ASCII meanings, "$"
// at the very end only. Construct each as a function-local static, so the
// one compilation is safe when several threads scan at once.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "zandrelo/regex/regex.hpp"

namespace zandrelo::leak_scanner {

class ScanPattern {
 public:
  explicit ScanPattern(std::string_view source);

  // Every match, or nothing when the search cannot be made (a work bound
  // was hit, or the fixed pattern did not compile, which the tests rule out).
  std::optional<std::vector<regex::Span>> find_all(std::string_view text) const;
  std::optional<bool> is_match(std::string_view text) const;

 private:
  std::optional<regex::Pattern> pattern_;
};

}  // namespace zandrelo::leak_scanner
