// Which pages go to OCR and what the extraction makes of their reading,
// with a scripted engine in place of Tesseract.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/extraction/ocr_engine.hpp"
#include "zandrelo/test_support/stderr_capture.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;
using testing::make_pdf_pages;
using testing::PdfPage;
using testing::show_lines;
using test_support::StderrCapture;
using test_support::TempFolder;

// Answers the pages in turn with the scripted texts and remembers what it
// was shown.
class ScriptedOcr final : public OcrEngine {
 public:
  // The answers are taken in order: the n-th call to read_page returns the n-th answer, whatever
  // image it is shown.
  explicit ScriptedOcr(std::vector<OcrText> answers) : answers_(std::move(answers)) {}

  // The image is recorded before the answer count is checked, so `seen.size()` counts every call,
  // including one that fails. With two answers, a third call is still recorded and then returns
  // the error "motore esaurito". AnEngineFailureNamesThePage expects that text prefixed with the
  // page number.
  tl::expected<OcrText, std::string> read_page(const GreyImage& image) override {
    seen.push_back(image);
    if (seen.size() > answers_.size()) return tl::unexpected(std::string("motore esaurito"));
    return answers_[seen.size() - 1];
  }

  // Public so that tests can check how many pages reached the engine and at what size and dpi.
  std::vector<GreyImage> seen;

 private:
  std::vector<OcrText> answers_;
};

// A grey page with a dark bar across it: something for OCR to read.
GreyImage inked(std::uint32_t width, std::uint32_t height) {
  // The image starts all white (255), at 300 dpi, with pixels row by row. `std::size_t{width}`
  // widens before the multiply, so large sizes do not wrap in 32 bits.
  GreyImage image{width, height, 300, std::vector<std::uint8_t>(std::size_t{width} * height, 255)};
  // The bar runs `height / 10` rows from `height / 3` and leaves a tenth of the width on each
  // side. For 200 x 260 that is rows 86 to 111 and columns 20 to 179. Below 10 pixels high no row
  // is inked, so the 4 x 4 dot further down stays white.
  for (std::uint32_t y = height / 3; y < height / 3 + height / 10; ++y) {
    for (std::uint32_t x = width / 10; x < width - width / 10; ++x) image.pixels[std::size_t{y} * width + x] = 0;
  }
  return image;
}

// A full sentence in Helvetica, so a page with this content has a text layer and is not sent to
// OCR.
const std::string kTextPage = show_lines({"Contratto di locazione tra le parti qui sotto indicate."});

// Only the engine pointer is set; every other option keeps its default. The options hold a raw
// pointer, so the engine must outlive each extraction that uses them.
ExtractionOptions with(ScriptedOcr& engine) {
  ExtractionOptions options;
  options.ocr = &engine;
  return options;
}

TEST(OcrPages, OnlyPagesWithoutTextGoToOcrAndTheTextKeepsPageOrder) {
  const GreyImage scan = inked(200, 260);
  // A page number alone is no text layer: that page is a scan too.
  const std::string pdf = make_pdf_pages({
      {.content = kTextPage},
      {.scan = &scan},
      {},
      {.content = show_lines({"4"}), .scan = &scan},
  });
  // There are two answers for the two pages that should reach OCR: page 2 and page 4, where the
  // lone "4" does not count as text.
  ScriptedOcr engine({{"Carta d'identità\nMario Rossi\n", 91}, {"Firma illeggibile\n", 55}});
  const auto result = extract_document_bytes(pdf, DocumentKind::Pdf, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  // Pages are joined by "\n\n\f" and single OCR line breaks become blank lines. The blank page 3
  // leaves two form feeds side by side, and the final newline of the last reading is trimmed.
  EXPECT_EQ(result->text,
            "Contratto di locazione tra le parti qui sotto indicate.\n\n\f"
            "Carta d'identità\n\nMario Rossi\n\n\f\fFirma illeggibile");
  EXPECT_EQ(result->num_pages, 4U);
  EXPECT_FALSE(result->pages_estimated);
  // The blank page shows nothing: it is not sent to the engine.
  EXPECT_EQ(engine.seen.size(), 2U);
  // Each entry holds a 1-based page, a method and a confidence, which is 0 for text pages. The
  // blank page counts as Text. The fourth field is set only for the reading at 55.
  const std::vector<PageReading> expected{
      {1, PageMethod::Text, 0, false},
      {2, PageMethod::Ocr, 91, false},
      {3, PageMethod::Text, 0, false},
      {4, PageMethod::Ocr, 55, true},
  };
  EXPECT_EQ(result->pages_read, expected);
}

TEST(OcrPages, ATextPdfNeverStartsTheEngine) {
  // With no answers, any call would fail, so an empty `seen` proves that no call was made.
  ScriptedOcr engine({});
  const auto result = extract_document_bytes(make_pdf_pages({{.content = kTextPage}, {.content = kTextPage}}),
                                             DocumentKind::Pdf, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_TRUE(engine.seen.empty());
  EXPECT_EQ(result->pages_read, (std::vector<PageReading>{{1, PageMethod::Text, 0, false}, {2, PageMethod::Text, 0, false}}));
}

// The render size follows the page, not the 100 x 100 scan. An A4 page of 595 x 842 pt at 300 dpi
// gives 595/72*300 ≈ 2479 by 842/72*300 ≈ 3508 pixels. A 3000 x 2000 pt page at 300 dpi would be
// 12500 px wide, so its dpi is lowered until it fits the A3 landscape box of 4961 x 3508. The
// width binds at about 119 dpi, giving roughly 4961 x 3307.
TEST(OcrPages, PagesAreRenderedAt300DpiAndLargerOnesFitA3) {
  const GreyImage scan = inked(100, 100);
  // A4 portrait, then a drawing sheet of 2000 x 3000 pt (well over A3).
  const std::string pdf = make_pdf_pages({{.scan = &scan, .width_pt = 595, .height_pt = 842},
                                          {.scan = &scan, .width_pt = 3000, .height_pt = 2000}});
  ScriptedOcr engine({{"uno", 95}, {"due", 95}});
  const auto result = extract_document_bytes(pdf, DocumentKind::Pdf, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  ASSERT_EQ(engine.seen.size(), 2U);
  EXPECT_EQ(engine.seen[0].dpi, 300U);
  EXPECT_NEAR(engine.seen[0].width, 2479, 2);
  EXPECT_NEAR(engine.seen[0].height, 3508, 2);
  EXPECT_LT(engine.seen[1].dpi, 300U);
  EXPECT_LE(engine.seen[1].width, 4961U + 1);
  EXPECT_LE(engine.seen[1].height, 3508U + 1);
  EXPECT_GT(engine.seen[1].width, 4900U);
}

TEST(OcrPages, ProgressIsToldBeforeEachOcrPage) {
  const GreyImage scan = inked(120, 160);
  const std::string pdf = make_pdf_pages({{.scan = &scan}, {.content = kTextPage}, {.scan = &scan}});
  ScriptedOcr engine({{"uno", 90}, {"tre", 90}});
  ExtractionOptions options = with(engine);
  std::vector<OcrProgress> told;
  // The callback runs before each page that goes to OCR, with `ocr_done` counting the OCR pages
  // already finished. Page 2 has text, so `ocr_total` is 2 and the second call reports page 3 with
  // one page done.
  options.on_ocr_page = [&](const OcrProgress& p) { told.push_back(p); };
  ASSERT_TRUE(extract_document_bytes(pdf, DocumentKind::Pdf, options).has_value());
  ASSERT_EQ(told.size(), 2U);
  EXPECT_EQ(told[0].page, 1U);
  EXPECT_EQ(told[0].pages, 3U);
  EXPECT_EQ(told[0].ocr_done, 0U);
  EXPECT_EQ(told[0].ocr_total, 2U);
  EXPECT_EQ(told[1].page, 3U);
  EXPECT_EQ(told[1].ocr_done, 1U);
}

TEST(OcrPages, ACancelStopsBeforeTheNextPage) {
  const GreyImage scan = inked(120, 160);
  const std::string pdf = make_pdf_pages({{.scan = &scan}, {.scan = &scan}, {.scan = &scan}});
  // There are three answers, so a failure here can only come from the cancel, not from the engine
  // running out.
  ScriptedOcr engine({{"uno", 90}, {"due", 90}, {"tre", 90}});
  ExtractionOptions options = with(engine);
  std::atomic<bool> cancel{false};
  options.cancel = &cancel;
  // The user presses cancel while page 1 is read.
  options.on_ocr_page = [&](const OcrProgress& p) {
    // The page 1 callback leaves the flag alone, and the page 2 callback sets it. Page 2 is still
    // read, and the flag is checked before page 3 starts.
    if (p.page == 1) return;
    cancel = true;
  };
  const auto result = extract_document_bytes(pdf, DocumentKind::Pdf, options);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, Code::Cancelled);
  EXPECT_EQ(result.error().message(), "Lettura del documento annullata.");
  // Page 2's progress was told, then the flag stopped page 3 from starting.
  EXPECT_EQ(engine.seen.size(), 2U);
}

TEST(OcrPages, ACancelledFlagBeforeTheStartReadsNothing) {
  const GreyImage scan = inked(120, 160);
  ScriptedOcr engine({{"uno", 90}});
  ExtractionOptions options = with(engine);
  // Set before extraction starts, so it is caught before the first page; the options accept a
  // pointer to a const flag.
  const std::atomic<bool> cancel{true};
  options.cancel = &cancel;
  const auto result = extract_document_bytes(make_pdf_pages({{.scan = &scan}}), DocumentKind::Pdf, options);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, Code::Cancelled);
  EXPECT_TRUE(engine.seen.empty());
}

TEST(OcrPages, AnEngineFailureNamesThePage) {
  const GreyImage scan = inked(120, 160);
  // With one answer, the second page's call fails, and its error text is passed through after
  // "pagina 2: ".
  ScriptedOcr engine({{"uno", 90}});
  const auto result = extract_document_bytes(make_pdf_pages({{.scan = &scan}, {.scan = &scan}}), DocumentKind::Pdf,
                                             with(engine));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile estrarre il testo dal documento: pagina 2: motore esaurito");
}

TEST(OcrPages, AScanWhereOcrFindsNothingSaysSo) {
  const GreyImage scan = inked(120, 160);
  // Whitespace only, at confidence 0, gives NoText with the same message as a scanned PDF without
  // readable text.
  ScriptedOcr engine({{"  \n", 0}});
  const auto result = extract_document_bytes(make_pdf_pages({{.scan = &scan}}), DocumentKind::Pdf, with(engine));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, Code::NoText);
  EXPECT_EQ(result.error().message(),
            "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)");
}

TEST(OcrPages, InvalidUtf8FromTheEngineBecomesReplacementCharacters) {
  const GreyImage scan = inked(120, 160);
  // 0xFF can never occur in UTF-8. It becomes U+FFFD, whose UTF-8 bytes are EF BF BD.
  ScriptedOcr engine({{"Rossi \xFF Mario", 80}});
  const auto result = extract_document_bytes(make_pdf_pages({{.scan = &scan}}), DocumentKind::Pdf, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "Rossi \xEF\xBF\xBD Mario");
}

TEST(OcrPages, TooManyPagesToReadAreRefusedBeforeAnyIsRead) {
  const GreyImage dot = inked(4, 4);
  // There are 2000 one-inch pages, all pointing at the same dot image, against a limit of 1000.
  // The refusal comes from the count, before any page is rendered or read.
  const std::vector<PdfPage> pages(2000, PdfPage{.scan = &dot, .width_pt = 72, .height_pt = 72});
  ScriptedOcr engine({});
  const auto result = extract_document_bytes(make_pdf_pages(pages), DocumentKind::Pdf, with(engine));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Impossibile estrarre il testo dal documento: 2000 pagine da leggere con l'OCR, oltre il limite di 1000");
  EXPECT_TRUE(engine.seen.empty());
}

// ---- image files --------------------------------------------------------

TEST(OcrImages, APngIsOnePageReadByOcr) {
  const TempFolder dir;
  // The upper-case ".PNG" extension still makes extract_document_text treat the file as
  // DocumentKind::Image.
  const auto path = dir.write("carta_identita.PNG", testing::encode_png(inked(300, 200)));
  ScriptedOcr engine({{"REPUBBLICA ITALIANA\nMario Rossi\n", 88}});
  const auto result = extract_document_text(path, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->kind, DocumentKind::Image);
  // The two OCR lines become two paragraphs, and the trailing newline is trimmed.
  EXPECT_EQ(result->text, "REPUBBLICA ITALIANA\n\nMario Rossi");
  EXPECT_EQ(result->num_pages, 1U);
  EXPECT_FALSE(result->pages_estimated);
  EXPECT_EQ(result->pages_read, (std::vector<PageReading>{{1, PageMethod::Ocr, 88, false}}));
  ASSERT_EQ(engine.seen.size(), 1U);
  // The image fits inside A3, so it reaches the engine at its own pixel size, unscaled.
  EXPECT_EQ(engine.seen[0].width, 300U);
  EXPECT_EQ(engine.seen[0].height, 200U);
}

TEST(OcrImages, AJpegIsReadLikeAPng) {
  ScriptedOcr engine({{"Ricevuta n. 12", 93}});
  const auto result = extract_document_bytes(testing::encode_jpeg(inked(320, 240)), DocumentKind::Image, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "Ricevuta n. 12");
  ASSERT_EQ(engine.seen.size(), 1U);
  EXPECT_EQ(engine.seen[0].width, 320U);
  EXPECT_EQ(engine.seen[0].height, 240U);
}

TEST(OcrImages, EveryPageOfATiffIsRead) {
  ScriptedOcr engine({{"prima", 90}, {"seconda", 60}});
  // One call is made per TIFF page, each at its own size; pages are joined with "\n\n\f" as in a
  // PDF.
  const auto result = extract_document_bytes(testing::encode_tiff({inked(200, 100), inked(100, 200)}),
                                             DocumentKind::Image, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "prima\n\n\fseconda");
  EXPECT_EQ(result->num_pages, 2U);
  EXPECT_EQ(result->pages_read,
            (std::vector<PageReading>{{1, PageMethod::Ocr, 90, false}, {2, PageMethod::Ocr, 60, true}}));
}

TEST(OcrImages, AWideImageIsScaledIntoA3) {
  ScriptedOcr engine({{"striscia", 90}});
  // 10000 px is wider than the 4961 px long side of A3 at 300 dpi, so the image is scaled down by
  // about half and the dpi it reports falls below 300.
  const auto result = extract_document_bytes(testing::encode_png(inked(10000, 400)), DocumentKind::Image, with(engine));
  ASSERT_TRUE(result.has_value()) << result.error().message();
  ASSERT_EQ(engine.seen.size(), 1U);
  EXPECT_LE(engine.seen[0].width, 4961U);
  EXPECT_GE(engine.seen[0].width, 4950U);
  EXPECT_LT(engine.seen[0].dpi, 300U);
}

// A PNG signature and an IHDR chunk declaring `width` x `height`, grey 8
// bit, then nothing worth decoding.
std::string png_header(std::uint32_t width, std::uint32_t height) {
  // The 8-byte PNG signature.
  std::string out("\x89PNG\r\n\x1a\n", 8);
  // The IHDR chunk length (13, big-endian) and its type. The explicit length keeps the embedded
  // NULs.
  out += std::string("\0\0\0\x0dIHDR", 8);
  // Width, then height, each big-endian with the most significant byte first: 30000 gives 00 00 75
  // 30.
  for (const std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFU);
  }
  // Bit depth 8 and colour type 0 (grey), then compression, filter and interlace, all 0, as the
  // PNG standard defines them.
  out += std::string("\x08\0\0\0\0", 5);
  out += std::string("\0\0\0\0", 4);  // CRC, not checked before the refusal
  // Padding only; there is no IDAT, so pixel decoding could never succeed.
  out += std::string(64, '\0');
  return out;
}

struct BadImageCase {
  std::string_view name;
  std::string bytes;
  std::string_view message;
};

class BadImageTest : public ::testing::TestWithParam<BadImageCase> {};

// Each is refused with its text, quietly, and the engine never sees a pixel.
TEST_P(BadImageTest, RefusedBeforeOcr) {
  ScriptedOcr engine({{"mai", 90}});
  StderrCapture capture;
  const auto result = extract_document_bytes(GetParam().bytes, DocumentKind::Image, with(engine));
  EXPECT_EQ(capture.finish(), "");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), GetParam().message);
  EXPECT_TRUE(engine.seen.empty());
}

// The first half of a valid PNG: the header is intact and the image data is cut off.
std::string truncated_png() {
  const std::string whole = testing::encode_png(inked(300, 200));
  return whole.substr(0, whole.size() / 2);
}

// 30000 x 30000 declares 900 million pixels against the 80 million limit, and is refused from the
// header alone. The other cases all get the same generic "non leggibile" message: zero width, cut
// data, plain text, no bytes and a GIF signature.
const BadImageCase kBadImages[] = {
    {"bomb_declares_30000_square", png_header(30000, 30000),
     "Impossibile estrarre il testo dal documento: l'immagine dichiara 30000 × 30000 pixel, oltre il limite di 80 "
     "milioni di pixel"},
    {"zero_width", png_header(0, 100), "Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata"},
    {"truncated_png", truncated_png(), "Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata"},
    {"text_named_png", "Questo non è un'immagine, è testo.",
     "Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata"},
    {"empty", "", "Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata"},
    {"gif_inside", std::string("GIF89a") + std::string(32, '\0'),
     "Impossibile estrarre il testo dal documento: immagine non leggibile o danneggiata"},
};

// The case's `name` becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Files, BadImageTest, ::testing::ValuesIn(kBadImages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OcrImages, AWhiteImageHasNoText) {
  // The engine has no answers, so a call would fail; the expected text is the image-specific
  // no-text message, not an engine failure.
  ScriptedOcr engine({});
  // A 200 x 200 image at 300 dpi with every pixel white (255).
  const GreyImage white{200, 200, 300, std::vector<std::uint8_t>(200 * 200, 255)};
  const auto result = extract_document_bytes(testing::encode_png(white), DocumentKind::Image, with(engine));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Nell'immagine non è stato riconosciuto alcun testo.");
}

}  // namespace
}  // namespace zandrelo::extraction
