// Tesseract itself on scans made here: an Italian letter rendered to
// pixels, then read back from an image-only PDF, a PNG and a page scanned
// sideways.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/extraction/ocr_engine.hpp"
#include "zandrelo/test_support/stderr_capture.hpp"

namespace zandrelo::extraction {
namespace {

using testing::make_pdf_pages;
using testing::PdfPage;
using testing::show_lines;
using test_support::StderrCapture;

struct ScanCase {
  std::string_view name;
  std::string bytes;
  DocumentKind kind;
};

class TesseractScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TesseractScan, TheLetterIsReadBack) {
  StderrCapture capture;
  // Default options, with no scripted engine: the letter is read by Tesseract itself.
  const auto result = extract_document_bytes(GetParam().bytes, GetParam().kind);
  const std::string printed = capture.finish();
  ASSERT_TRUE(result.has_value()) << result.error().message();
  // The codice fiscale, the IBAN in groups of four and the name from letter_lines must each appear
  // somewhere in the text.
  EXPECT_NE(result->text.find("RSSMRA85T10A562S"), std::string::npos) << result->text;
  EXPECT_NE(result->text.find("IT60 X054 2811 1010 0000 0123 456"), std::string::npos) << result->text;
  EXPECT_NE(result->text.find("Mario Rossi"), std::string::npos) << result->text;
  ASSERT_EQ(result->pages_read.size(), 1U);
  EXPECT_EQ(result->pages_read[0].method, PageMethod::Ocr);
  EXPECT_GE(result->pages_read[0].confidence, kLowOcrConfidence);
  // Nothing of the page reaches stderr.
  EXPECT_EQ(printed, "");
}

// The statics render the letter and turn it only once for all the cases. A sideways page swaps its
// size to 396 x 612 pt to match the turned image.
std::string letter_pdf(int rotate, bool sideways) {
  static const GreyImage upright = testing::scanned_letter();
  static const GreyImage turned = testing::turned_quarter(upright);
  return make_pdf_pages({{.scan = sideways ? &turned : &upright,
                          .width_pt = sideways ? 396.0 : 612.0,
                          .height_pt = sideways ? 612.0 : 396.0,
                          .rotate = rotate}});
}

const ScanCase kScans[] = {
    {"image_only_pdf", letter_pdf(0, false), DocumentKind::Pdf},
    {"png", testing::encode_png(testing::scanned_letter()), DocumentKind::Image},
    // Scanned sideways and turned back by the page's /Rotate.
    {"pdf_page_rotated_back", letter_pdf(270, true), DocumentKind::Pdf},
    // Scanned sideways and left so: OCR finds the orientation itself.
    {"sideways_png", testing::encode_png(testing::turned_quarter(testing::scanned_letter())), DocumentKind::Image},
};

INSTANTIATE_TEST_SUITE_P(Letter, TesseractScan, ::testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TesseractMixed, TheTextPageStaysAndTheScanIsAdded) {
  const GreyImage scan = testing::scanned_letter();
  const std::string pdf = make_pdf_pages({
      {.content = show_lines({"Pagina di testo: contratto tra le parti indicate qui."})},
      {.scan = &scan, .width_pt = 612, .height_pt = 396},
      {},
  });
  const auto result = extract_document_bytes(pdf, DocumentKind::Pdf);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  // rfind with position 0 checks that the text starts with the text page, followed by its
  // "\n\n\f".
  EXPECT_EQ(result->text.rfind("Pagina di testo: contratto tra le parti indicate qui.\n\n\f", 0), 0U) << result->text;
  EXPECT_NE(result->text.find("RSSMRA85T10A562S"), std::string::npos) << result->text;
  ASSERT_EQ(result->pages_read.size(), 3U);
  EXPECT_EQ(result->pages_read[0].method, PageMethod::Text);
  EXPECT_EQ(result->pages_read[1].method, PageMethod::Ocr);
  EXPECT_EQ(result->pages_read[2].method, PageMethod::Text);  // blank
}

}  // namespace
}  // namespace zandrelo::extraction
