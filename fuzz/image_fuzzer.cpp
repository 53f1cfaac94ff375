// Image files on arbitrary bytes (PNG, JPEG and TIFF seeds): Leptonica
// decodes them after our header check, and every page handed on must be a
// whole grey image no larger than A3 at 300 dpi. A stand-in engine reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/utf8/utf8.hpp"
#include "stand_in_ocr.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::extraction;
  zandrelo::fuzz::StandInOcr ocr;
  ExtractionOptions options;
  options.ocr = &ocr;
  // A smaller pixel bound keeps each input quick; the check is the same.
  options.max_image_pixels = 4'000'000;
  options.max_ocr_pages = 16;
  auto text = extract_document_bytes(std::string_view(reinterpret_cast<const char*>(data), size), DocumentKind::Image,
                                     options);
  if (!text) {
    (void)text.error().message();
    return 0;
  }
  if (text->text.empty() || !zandrelo::utf8::is_valid(text->text) || text->pages_read.size() != text->num_pages) {
    std::abort();
  }
  return 0;
}
