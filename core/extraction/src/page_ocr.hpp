// The pages of one extraction that go to OCR: the engine started at the
// first of them, progress told and the cancel flag heard before each, blank
// pages left unread, every page no larger than A3 at 300 dpi.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/extraction/ocr_engine.hpp"

namespace zandrelo::extraction {

// The resolution at which a page of these dimensions (in points, 1/72 inch)
// fits in A3 at 300 dpi, either way round: 300, or less for a larger page.
[[nodiscard]] double render_dpi(double width_pt, double height_pt);

// The factor (at most 1) that brings an image of these pixels into the
// same bound.
[[nodiscard]] double fit_scale(std::uint64_t width_px, std::uint64_t height_px);

// Refuses a document with more pages to read than the options allow.
[[nodiscard]] tl::expected<void, ExtractionError> check_ocr_page_count(std::uint64_t ocr_pages,
                                                                      const ExtractionOptions& options);

// Refuses an image whose header declares more pixels than the options allow.
[[nodiscard]] tl::expected<void, ExtractionError> check_image_size(std::uint64_t width, std::uint64_t height,
                                                                  const ExtractionOptions& options);

// True when almost no pixel is dark: nothing for OCR to read.
[[nodiscard]] bool looks_blank(const GreyImage& image);

class PageOcr {
 public:
  PageOcr(const ExtractionOptions& options, std::uint64_t pages, std::uint64_t ocr_total);

  // Told before a page is rendered: Cancelled when the flag is up, else
  // the progress is reported.
  [[nodiscard]] tl::expected<void, ExtractionError> begin_page(std::uint64_t page);

  // Reads `image` (page `page`, from 1) and appends its text and a form
  // feed to `text`.
  [[nodiscard]] tl::expected<PageReading, ExtractionError> read(const GreyImage& image, std::uint64_t page,
                                                                std::string& text);

 private:
  const ExtractionOptions& options_;
  std::uint64_t pages_;
  std::uint64_t ocr_total_;
  std::uint64_t ocr_done_ = 0;
  std::unique_ptr<OcrEngine> owned_;
  OcrEngine* engine_ = nullptr;
};

}  // namespace zandrelo::extraction
