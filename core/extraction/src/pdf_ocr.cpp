// The pages of a PDF without a text layer, rendered by poppler and read by
// OCR, one page at a time. A page with no visible character, or with fewer
// than a few for its area beside a drawing (a scan with its page number
// stamped as text), is a scan.
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

#include "error_texts.hpp"
#include "page_ocr.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

// Below this many visible characters on an A4 page's area the text layer
// is taken for empty.
constexpr double kMinCharactersPerA4 = 32;
constexpr double kA4AreaPt = 595.28 * 841.89;

// Characters other than white space, counted by their first byte.
std::uint64_t visible_characters(std::string_view text) {
  std::uint64_t n = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte & 0xC0U) == 0x80U) continue;
    if (byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v') continue;
    ++n;
  }
  return n;
}

// The share of the page's darkness (0 to 1) that its text layer does not
// explain: the page drawn small, the text boxes blanked out.
double unexplained_ink(const poppler::page& page, const poppler::rectf& box) {
  constexpr double kSurveyDpi = 24;
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hints(poppler::page_renderer::antialiasing);
  const double dpi = std::min(kSurveyDpi, render_dpi(box.width(), box.height()));
  const poppler::image image = renderer.render_page(&page, dpi, dpi);
  if (!image.is_valid() || image.width() <= 0 || image.height() <= 0 || image.format() != poppler::image::format_gray8) {
    return 1;  // read it rather than guess
  }
  const auto width = static_cast<std::size_t>(image.width());
  const auto height = static_cast<std::size_t>(image.height());
  std::vector<bool> masked(width * height, false);
  const double scale = dpi / 72;
  constexpr double kMarginPt = 3;
  for (const poppler::text_box& word : page.text_list()) {
    const poppler::rectf r = word.bbox();
    const auto clamp = [](double v, std::size_t limit) {
      return static_cast<std::size_t>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    const std::size_t x0 = clamp((r.left() - kMarginPt) * scale, width);
    const std::size_t x1 = clamp(std::ceil((r.right() + kMarginPt) * scale), width);
    const std::size_t y0 = clamp((r.top() - kMarginPt) * scale, height);
    const std::size_t y1 = clamp(std::ceil((r.bottom() + kMarginPt) * scale), height);
    for (std::size_t y = y0; y < y1; ++y) {
      for (std::size_t x = x0; x < x1; ++x) masked[y * width + x] = true;
    }
  }
  const char* rows = image.const_data();
  const auto stride = static_cast<std::size_t>(image.bytes_per_row());
  std::uint64_t darkness = 0;
  for (std::size_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const unsigned char*>(rows + y * stride);
    for (std::size_t x = 0; x < width; ++x) {
      if (!masked[y * width + x]) darkness += 255U - row[x];
    }
  }
  return static_cast<double>(darkness) / (255.0 * static_cast<double>(width * height));
}

// A page without a text layer is a scan unless it shows nothing (told at
// full resolution). A page with a few characters (a page number, a stamp)
// is one only when something else is drawn on it as well.
bool needs_ocr(const poppler::page& page, std::string_view page_text) {
  constexpr double kScanInk = 0.005;
  const poppler::rectf box = page.page_rect(poppler::media_box);
  const double area = box.width() * box.height();
  if (!(area > 0)) return false;  // nothing to render
  const std::uint64_t visible = visible_characters(page_text);
  if (visible == 0) return true;
  const double wanted = std::max(1.0, std::ceil(kMinCharactersPerA4 * area / kA4AreaPt));
  return static_cast<double>(visible) < wanted && unexplained_ink(page, box) > kScanInk;
}

tl::expected<GreyImage, ExtractionError> render_page(const poppler::page& page) {
  const poppler::rectf box = page.page_rect(poppler::media_box);
  const double dpi = render_dpi(box.width(), box.height());
  poppler::page_renderer renderer;
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  const poppler::image image = renderer.render_page(&page, dpi, dpi);
  if (!image.is_valid() || image.width() <= 0 || image.height() <= 0 || image.format() != poppler::image::format_gray8) {
    return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(kPageRenderFailedText));
  }
  GreyImage grey;
  grey.width = static_cast<std::uint32_t>(image.width());
  grey.height = static_cast<std::uint32_t>(image.height());
  grey.dpi = static_cast<std::uint32_t>(std::lround(dpi));
  grey.pixels.resize(std::size_t{grey.width} * grey.height);
  const char* rows = image.const_data();
  const auto stride = static_cast<std::size_t>(image.bytes_per_row());
  for (std::uint32_t y = 0; y < grey.height; ++y) {
    std::memcpy(grey.pixels.data() + std::size_t{y} * grey.width, rows + y * stride, grey.width);
  }
  return grey;
}

}  // namespace

tl::expected<RawText, ExtractionError> read_pdf_pages_by_ocr(std::string_view bytes, RawText layer,
                                                             const ExtractionOptions& options) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return layer;  // refused by the text reader already
  try {
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
    if (!document || document->is_locked()) return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(kPdfUnreadableText));
    const std::size_t pages = layer.page_ends.size();

    // First which pages are scans, so that a document with too many is
    // refused before any is read.
    std::vector<bool> scanned(pages, false);
    std::uint64_t ocr_total = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pages; ++i) {
      const std::size_t end = layer.page_ends[i];
      const std::unique_ptr<poppler::page> page(document->create_page(static_cast<int>(i)));
      if (page && needs_ocr(*page, std::string_view(layer.text).substr(start, end - start))) {
        scanned[i] = true;
        ++ocr_total;
      }
      start = end;
    }
    if (ocr_total == 0) {
      for (std::size_t i = 0; i < pages; ++i) layer.readings.push_back(PageReading{i + 1, PageMethod::Text, 0, false});
      return layer;
    }
    if (auto allowed = check_ocr_page_count(ocr_total, options); !allowed) return tl::unexpected(allowed.error());

    PageOcr ocr(options, pages, ocr_total);
    RawText out;
    out.page_count = layer.page_count;
    start = 0;
    for (std::size_t i = 0; i < pages; ++i) {
      const std::size_t end = layer.page_ends[i];
      const std::uint64_t number = i + 1;
      if (!scanned[i]) {
        out.text.append(layer.text, start, end - start);
        out.readings.push_back(PageReading{number, PageMethod::Text, 0, false});
      } else {
        if (auto go = ocr.begin_page(number); !go) return tl::unexpected(go.error());
        const std::unique_ptr<poppler::page> page(document->create_page(static_cast<int>(i)));
        if (!page) return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(kPageRenderFailedText));
        auto image = render_page(*page);
        if (!image) return tl::unexpected(image.error());
        auto reading = ocr.read(*image, number, out.text);
        if (!reading) return tl::unexpected(reading.error());
        out.readings.push_back(*reading);
      }
      out.page_ends.push_back(out.text.size());
      start = end;
    }
    return out;
  } catch (const std::bad_alloc&) {
    return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(kPageRenderFailedText));
  } catch (const std::exception&) {
    return fail(ExtractionError::Code::ExtractionFailed, pdf_failure_text(kPdfReadErrorText));
  }
}

}  // namespace zandrelo::extraction
