// The OCR engine of the extraction fuzzers: it checks that the page it is
// handed is a whole grey image within A3 at 300 dpi and reads a fixed text,
// so that each input runs in milliseconds.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

#include "zandrelo/extraction/ocr_engine.hpp"

namespace zandrelo::fuzz {

class StandInOcr final : public extraction::OcrEngine {
 public:
  tl::expected<extraction::OcrText, std::string> read_page(const extraction::GreyImage& image) override {
    if (image.pixels.size() != std::size_t{image.width} * image.height) std::abort();
    const auto lo = image.width < image.height ? image.width : image.height;
    const auto hi = image.width < image.height ? image.height : image.width;
    if (lo > 3508 + 1 || hi > 4961 + 1) std::abort();
    return extraction::OcrText{"pagina letta", 80};
  }
};

}  // namespace zandrelo::fuzz
