// The final leak scan on arbitrary bytes: never a crash, findings inside
// the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/leak_scanner/leak_scanner.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto report = zandrelo::leak_scanner::scan_text_for_leaks(text);
  for (const auto& finding : report.findings) {
    if (finding.start > finding.end || finding.end > text.size()) std::abort();
  }
  return 0;
}
