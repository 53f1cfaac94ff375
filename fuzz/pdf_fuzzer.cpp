// PDF extraction on arbitrary bytes (mutated valid PDFs are the seeds): the
// reader is poppler's, and a crash in it is still ours to contain. Pages
// without text are rendered as the application renders them and handed to
// a stand-in engine, so that each input runs in milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "stand_in_ocr.hpp"

// Rendering a page's text starts fontconfig, whose caches live until the
// process ends: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::extraction;
  zandrelo::fuzz::StandInOcr ocr;
  ExtractionOptions options;
  options.ocr = &ocr;
  auto text = extract_document_bytes(std::string_view(reinterpret_cast<const char*>(data), size), DocumentKind::Pdf,
                                     options);
  if (!text) {
    (void)text.error().message();
    return 0;
  }
  if (text->text.empty() || !zandrelo::utf8::is_valid(text->text) || text->pages_estimated) std::abort();
  if (text->pages_read.size() != text->num_pages) std::abort();
  return 0;
}
