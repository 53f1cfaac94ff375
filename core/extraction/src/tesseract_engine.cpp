// The OCR engine of the application: Tesseract, Italian first, English
// second. Tesseract's own diagnostics go to /dev/null: they can quote the
// page being read, and nothing personal goes to stderr.
#include <tesseract/baseapi.h>
#include <tesseract/publictypes.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/extraction/ocr_engine.hpp"

namespace zandrelo::extraction {

namespace {

constexpr const char* kLanguages = "ita+eng";

class TesseractEngine final : public OcrEngine {
 public:
  TesseractEngine() = default;
  TesseractEngine(const TesseractEngine&) = delete;
  TesseractEngine& operator=(const TesseractEngine&) = delete;
  ~TesseractEngine() override { api_.End(); }

  bool start() {
    const std::vector<std::string> names{"debug_file"};
    const std::vector<std::string> values{"/dev/null"};
    if (api_.Init(nullptr, kLanguages, tesseract::OEM_DEFAULT, nullptr, 0, &names, &values, false) != 0) return false;
    // Orientation detection first, so that a page scanned sideways is read
    // the right way up.
    api_.SetPageSegMode(tesseract::PSM_AUTO_OSD);
    return true;
  }

  tl::expected<OcrText, std::string> read_page(const GreyImage& image) override {
    if (image.width == 0 || image.height == 0 || image.width > INT_MAX || image.height > INT_MAX ||
        image.pixels.size() != std::size_t{image.width} * image.height) {
      return tl::unexpected(std::string(kOcrBadImageText));
    }
    const int width = static_cast<int>(image.width);
    api_.SetImage(image.pixels.data(), width, static_cast<int>(image.height), 1, width);
    api_.SetSourceResolution(static_cast<int>(image.dpi));
    if (api_.Recognize(nullptr) != 0) {
      api_.Clear();
      return tl::unexpected(std::string(kOcrFailedText));
    }
    const std::unique_ptr<char[]> text(api_.GetUTF8Text());
    OcrText out;
    if (text) out.text = text.get();
    const int confidence = api_.MeanTextConf();
    out.confidence = confidence < 0 ? 0U : static_cast<std::uint32_t>(confidence > 100 ? 100 : confidence);
    api_.Clear();
    return out;
  }

 private:
  tesseract::TessBaseAPI api_;
};

}  // namespace

tl::expected<std::unique_ptr<OcrEngine>, std::string> make_tesseract_engine() {
  try {
    auto engine = std::make_unique<TesseractEngine>();
    if (!engine->start()) return tl::unexpected(std::string(kOcrUnavailableText));
    return std::unique_ptr<OcrEngine>(std::move(engine));
  } catch (const std::exception&) {
    return tl::unexpected(std::string(kOcrUnavailableText));
  }
}

}  // namespace zandrelo::extraction
