// DOCX extraction on arbitrary bytes as the file itself: the zip reader
// first (mutated valid packages are the seeds), then whatever it reaches.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zandrelo/extraction/extraction.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::extraction;
  ExtractionOptions options;
  options.max_inflated_size = 16 << 20;  // a bomb is refused at this size, not at 256 MiB
  auto text = extract_document_bytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                     DocumentKind::Docx, options);
  if (!text) (void)text.error().message();
  return 0;
}
