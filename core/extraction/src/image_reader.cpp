// Image files through Leptonica: PNG, JPEG and TIFF (every page), each
// page's header checked before it is decoded, then grey, scaled into A3 at
// 300 dpi and read by OCR, one page at a time.
#include <leptonica/allheaders.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>

#include "error_texts.hpp"
#include "page_ocr.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

struct PixFree {
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixFree>;

void discard_message(const char* /*message*/) {}

// Leptonica writes its warnings to stderr; they can name the file's content.
void silence_leptonica() {
  static std::once_flag once;
  std::call_once(once, [] { leptSetStderrHandler(discard_message); });
}

tl::unexpected<ExtractionError> unreadable() {
  return fail(ExtractionError::Code::ExtractionFailed, std::string(kImageUnreadableText));
}

bool is_tiff(l_int32 format) {
  return format == IFF_TIFF || format == IFF_TIFF_PACKBITS || format == IFF_TIFF_RLE || format == IFF_TIFF_G3 ||
         format == IFF_TIFF_G4 || format == IFF_TIFF_LZW || format == IFF_TIFF_ZIP || format == IFF_TIFF_JPEG;
}

// The chunks of a PNG laid out whole up to IEND. libpng reports a file cut
// short on stderr before it fails; such a file is refused here instead.
bool png_chunks_complete(std::string_view bytes) {
  std::size_t at = 8;  // after the signature
  while (bytes.size() - at >= 12) {
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    const std::string_view type = bytes.substr(at + 4, 4);
    if (length > bytes.size() - at - 12) return false;
    at += 12 + std::size_t{length};
    if (type == "IEND") return true;
  }
  return false;
}

const l_uint8* data_of(std::string_view bytes) { return reinterpret_cast<const l_uint8*>(bytes.data()); }

tl::expected<std::uint64_t, ExtractionError> tiff_page_count(std::string_view bytes) {
  FILE* file = fopenReadFromMemory(data_of(bytes), bytes.size());
  if (!file) return unreadable();
  l_int32 count = 0;
  const l_ok counted = tiffGetCount(file, &count);
  std::fclose(file);
  if (counted != 0 || count <= 0) return unreadable();
  return static_cast<std::uint64_t>(count);
}

// The page decoded after its header has passed the size check.
tl::expected<PixPtr, ExtractionError> decode_page(std::string_view bytes, bool tiff, std::uint64_t index,
                                                  const ExtractionOptions& options) {
  l_int32 width = 0;
  l_int32 height = 0;
  l_int32 bps = 0;
  l_int32 spp = 0;
  l_int32 res = 0;
  l_int32 cmap = 0;
  l_int32 format = 0;
  const l_ok header = tiff ? readHeaderMemTiff(data_of(bytes), bytes.size(), static_cast<l_int32>(index), &width,
                                               &height, &bps, &spp, &res, &cmap, &format)
                           : pixReadHeaderMem(data_of(bytes), bytes.size(), &format, &width, &height, &bps, &spp, &cmap);
  if (header != 0 || width <= 0 || height <= 0) return unreadable();
  if (auto allowed = check_image_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), options);
      !allowed) {
    return tl::unexpected(allowed.error());
  }
  if (format == IFF_PNG && !png_chunks_complete(bytes)) return unreadable();
  PixPtr pix(tiff ? pixReadMemTiff(data_of(bytes), bytes.size(), static_cast<l_int32>(index))
                  : pixReadMem(data_of(bytes), bytes.size()));
  if (!pix) return unreadable();
  return pix;
}

// Grey, on white where the image is transparent, no larger than A3 at 300 dpi.
tl::expected<GreyImage, ExtractionError> grey_page(PixPtr pix) {
  if (pixGetSpp(pix.get()) == 4) pix.reset(pixAlphaBlendUniform(pix.get(), 0xffffff00));
  if (!pix) return unreadable();
  PixPtr grey(pixConvertTo8(pix.get(), 0));
  if (!grey) return unreadable();
  pix.reset();
  const auto width = static_cast<std::uint64_t>(pixGetWidth(grey.get()));
  const auto height = static_cast<std::uint64_t>(pixGetHeight(grey.get()));
  const double scale = fit_scale(width, height);
  if (scale < 1) {
    grey.reset(pixScale(grey.get(), static_cast<l_float32>(scale), static_cast<l_float32>(scale)));
    if (!grey) return unreadable();
  }
  // A resolution that the file does not state, or states implausibly, is
  // taken for 300 dpi.
  l_int32 res = pixGetXRes(grey.get());
  if (scale < 1 || res < 70 || res > 1200) res = static_cast<l_int32>(std::lround(300 * std::min(1.0, scale)));

  GreyImage out;
  out.width = static_cast<std::uint32_t>(pixGetWidth(grey.get()));
  out.height = static_cast<std::uint32_t>(pixGetHeight(grey.get()));
  out.dpi = static_cast<std::uint32_t>(res < 1 ? 1 : res);
  out.pixels.resize(std::size_t{out.width} * out.height);
  const l_uint32* data = pixGetData(grey.get());
  const l_int32 wpl = pixGetWpl(grey.get());
  for (std::uint32_t y = 0; y < out.height; ++y) {
    const l_uint32* line = data + static_cast<std::size_t>(y) * static_cast<std::size_t>(wpl);
    std::uint8_t* row = out.pixels.data() + std::size_t{y} * out.width;
    for (std::uint32_t x = 0; x < out.width; ++x) row[x] = static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
  }
  return out;
}

}  // namespace

tl::expected<RawText, ExtractionError> read_image_text(std::string_view bytes, const ExtractionOptions& options) {
  silence_leptonica();
  // The format test reads the first bytes of the buffer.
  if (bytes.size() < 16) return unreadable();
  l_int32 format = IFF_UNKNOWN;
  if (findFileFormatBuffer(data_of(bytes), &format) != 0) return unreadable();
  const bool tiff = is_tiff(format);
  if (!tiff && format != IFF_PNG && format != IFF_JFIF_JPEG) return unreadable();

  std::uint64_t pages = 1;
  if (tiff) {
    auto count = tiff_page_count(bytes);
    if (!count) return tl::unexpected(count.error());
    pages = *count;
  }
  if (auto allowed = check_ocr_page_count(pages, options); !allowed) return tl::unexpected(allowed.error());

  PageOcr ocr(options, pages, pages);
  RawText out;
  out.page_count = pages;
  for (std::uint64_t i = 0; i < pages; ++i) {
    if (auto go = ocr.begin_page(i + 1); !go) return tl::unexpected(go.error());
    auto pix = decode_page(bytes, tiff, i, options);
    if (!pix) return tl::unexpected(pix.error());
    auto image = grey_page(std::move(*pix));
    if (!image) return tl::unexpected(image.error());
    auto reading = ocr.read(*image, i + 1, out.text);
    if (!reading) return tl::unexpected(reading.error());
    out.readings.push_back(*reading);
    out.page_ends.push_back(out.text.size());
  }
  return out;
}

}  // namespace zandrelo::extraction
