#include "page_ocr.hpp"

#include <algorithm>
#include <cmath>

#include <zandrelo/utf8/utf8.hpp>

#include "error_texts.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

// A3, 297 x 420 mm, in points and in pixels at 300 dpi.
constexpr double kA3ShortPt = 841.89;
constexpr double kA3LongPt = 1190.55;
constexpr double kA3ShortPx = 3508;
constexpr double kA3LongPx = 4961;
constexpr double kDpi = 300;

// Darker than this counts as ink; a page with fewer inked pixels than one
// in 20000 (about 430 on A4) holds no word.
constexpr std::uint8_t kInk = 128;
constexpr std::uint64_t kBlankRatio = 20000;

double fit(double width, double height, double short_side, double long_side) {
  if (!(width > 0) || !(height > 0)) return 1;
  const double lo = std::min(width, height);
  const double hi = std::max(width, height);
  return std::min({1.0, short_side / lo, long_side / hi});
}

}  // namespace

double render_dpi(double width_pt, double height_pt) { return kDpi * fit(width_pt, height_pt, kA3ShortPt, kA3LongPt); }

double fit_scale(std::uint64_t width_px, std::uint64_t height_px) {
  return fit(static_cast<double>(width_px), static_cast<double>(height_px), kA3ShortPx, kA3LongPx);
}

tl::expected<void, ExtractionError> check_ocr_page_count(std::uint64_t ocr_pages, const ExtractionOptions& options) {
  if (ocr_pages > options.max_ocr_pages) {
    return fail(ExtractionError::Code::ExtractionFailed, too_many_ocr_pages_text(ocr_pages, options.max_ocr_pages));
  }
  return {};
}

tl::expected<void, ExtractionError> check_image_size(std::uint64_t width, std::uint64_t height,
                                                     const ExtractionOptions& options) {
  // Both sides are below 2^32 in every header format, so the product fits.
  if (width == 0 || height == 0) return fail(ExtractionError::Code::ExtractionFailed, std::string(kImageUnreadableText));
  if (width > UINT32_MAX || height > UINT32_MAX || width * height > options.max_image_pixels) {
    return fail(ExtractionError::Code::ExtractionFailed, image_too_large_text(width, height, options.max_image_pixels));
  }
  return {};
}

bool looks_blank(const GreyImage& image) {
  const auto inked = static_cast<std::uint64_t>(
      std::count_if(image.pixels.begin(), image.pixels.end(), [](std::uint8_t p) { return p < kInk; }));
  return inked * kBlankRatio < image.pixels.size();
}

PageOcr::PageOcr(const ExtractionOptions& options, std::uint64_t pages, std::uint64_t ocr_total)
    : options_(options), pages_(pages), ocr_total_(ocr_total), engine_(options.ocr) {}

tl::expected<void, ExtractionError> PageOcr::begin_page(std::uint64_t page) {
  if (options_.cancel && options_.cancel->load(std::memory_order_relaxed)) {
    return fail(ExtractionError::Code::Cancelled, {});
  }
  if (options_.on_ocr_page) options_.on_ocr_page(OcrProgress{page, pages_, ocr_done_, ocr_total_});
  return {};
}

tl::expected<PageReading, ExtractionError> PageOcr::read(const GreyImage& image, std::uint64_t page,
                                                         std::string& text) {
  ++ocr_done_;
  PageReading reading;
  reading.page = page;
  // A page that shows nothing needs no engine: its empty text layer was
  // the whole of it.
  if (looks_blank(image)) {
    text += '\f';
    return reading;
  }
  if (!engine_) {
    auto made = make_tesseract_engine();
    if (!made) return fail(ExtractionError::Code::ExtractionFailed, std::move(made.error()));
    owned_ = std::move(*made);
    engine_ = owned_.get();
  }
  auto read = engine_->read_page(image);
  if (!read) return fail(ExtractionError::Code::ExtractionFailed, ocr_page_failed_text(page, read.error()));
  // Read lines wrap as printed ones do: joined into paragraphs the same way.
  const std::string paragraphs =
      join_pdf_lines(utf8::is_valid(read->text) ? read->text : utf8::to_valid_lossy(read->text));
  text += paragraphs;
  if (!paragraphs.empty()) text += "\n\n";
  text += '\f';
  reading.method = PageMethod::Ocr;
  reading.confidence = std::min<std::uint32_t>(read->confidence, 100);
  reading.low_confidence = reading.confidence < kLowOcrConfidence;
  return reading;
}

}  // namespace zandrelo::extraction
