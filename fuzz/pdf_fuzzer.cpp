// PDF extraction on arbitrary bytes (mutated valid PDFs are the seeds): the
// reader is poppler's, and a crash in it is still ours to contain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/utf8/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::extraction;
  auto text = extract_document_bytes(std::string_view(reinterpret_cast<const char*>(data), size), DocumentKind::Pdf);
  if (!text) {
    (void)text.error().message();
    return 0;
  }
  if (text->text.empty() || !zandrelo::utf8::is_valid(text->text) || text->pages_estimated) std::abort();
  return 0;
}
