// zandrelo/extraction/ocr_engine.hpp — reading the text of one page image.
//
// The extraction hands every page without a text layer to an `OcrEngine`:
// Tesseract in the application, a fake in tests. Only this library knows
// which engine stands behind the interface.
//
//   auto engine = zandrelo::extraction::make_tesseract_engine();
//   if (!engine) return show(engine.error());      // Italian cause
//   auto read = (*engine)->read_page(image);       // text and confidence
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tl/expected.hpp>

namespace zandrelo::extraction {

// An 8-bit grey image, rows top to bottom, `width` bytes a row, 0 black.
struct GreyImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t dpi = 300;
  std::vector<std::uint8_t> pixels = {};
};

struct OcrText {
  std::string text = {};          // UTF-8
  std::uint32_t confidence = 0;   // mean word confidence, 0-100; 0 when no word
};

class OcrEngine {
 public:
  OcrEngine() = default;
  OcrEngine(const OcrEngine&) = delete;
  OcrEngine& operator=(const OcrEngine&) = delete;
  virtual ~OcrEngine() = default;

  // The page's text; a failure is an Italian cause.
  [[nodiscard]] virtual tl::expected<OcrText, std::string> read_page(const GreyImage& image) = 0;
};

// Tesseract with the Italian model and English as second language. Fails
// with an Italian cause when the models cannot be loaded.
[[nodiscard]] tl::expected<std::unique_ptr<OcrEngine>, std::string> make_tesseract_engine();

}  // namespace zandrelo::extraction
