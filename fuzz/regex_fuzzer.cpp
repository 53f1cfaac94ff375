// The dictionary dialect on arbitrary bytes: the first half is the pattern,
// compiled as a dictionary's would be; the second half (made valid UTF-8) is
// searched with a small work budget. Nothing may crash, no search may run
// past its budget, and where the 8-bit and the 32-bit programs both finish
// they must agree, as must find and find_all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pattern_access.hpp"
#include "zandrelo/regex/regex.hpp"
#include "zandrelo/utf8/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::regex;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view pattern = input.substr(0, size / 2);
  const std::string text = zandrelo::utf8::to_valid_lossy(input.substr(size / 2));

  CompileOptions options;
  options.work_per_byte = 20;
  options.work_floor = 20'000;
  options.match_limit = 100'000;
  auto narrow = PatternAccess::compile(pattern, options, WidthChoice::Narrowest);
  if (!narrow) {
    (void)narrow.error().message();
    return 0;
  }
  Work work;
  auto all = narrow->find_all(text, &work);
  // The meter stops the search at the step past its budget.
  if (!all && all.error() != SearchError::LimitReached) std::abort();
  if (work.steps > work.budget + 1 + text.size() + 1) std::abort();
  if (!all) return 0;

  auto first = narrow->find(text, 0);
  if (first) {
    if (first->has_value() == all->empty()) std::abort();
    if (!all->empty() && **first != all->front()) std::abort();
  }

  auto wide = PatternAccess::compile(pattern, options, WidthChoice::Utf32);
  if (!wide) return 0;  // the 32-bit library may refuse what the 8-bit one took (its own size measure)
  auto again = wide->find_all(text);
  if (again && *again != *all) std::abort();
  return 0;
}
