// The rule engine on arbitrary bytes: never a crash, every entity a span of
// the text holding its value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/detection/engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = zandrelo::detection::detect_with_rules(text);
  for (const auto& entity : result.entities) {
    if (entity.start > entity.end || entity.end > text.size()) std::abort();
    if (text.substr(entity.start, entity.end - entity.start) != entity.original_value) std::abort();
  }
  return 0;
}
