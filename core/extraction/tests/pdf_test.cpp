/*
 * PDF reading through extract_document_text and extract_document_bytes: the page count, the form
 * feed that separates pages, and an encrypted file that opens without a password. A table of
 * faulty inputs then checks, case by case, the error code, the message and that nothing reaches
 * stderr. Most PDFs are built in memory with make_pdf; the two password files are read from the
 * EXTRACTION_TEST_DATA folder, and PdfFixtures.Present checks that they exist.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "zandrelo/test_support/stderr_capture.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;
using testing::make_pdf;
using testing::show_text;
using test_support::StderrCapture;
using test_support::TempFolder;

std::string read_fixture(std::string_view name) {
  // If the file cannot be opened, the stream fails and the iterators meet at once, so the result
  // is an empty string with no error.
  std::ifstream in(std::string(EXTRACTION_TEST_DATA) + "/" + std::string(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PdfText, FourPagesGiveTheRealCount) {
  const TempFolder dir;
  // Written to disk, so the path route and its page count are tested; the count is real, not
  // estimated.
  const auto path = dir.write("relazione.pdf", make_pdf({show_text("uno"), show_text("due"), show_text("tre"), show_text("quattro")}));
  const auto result = extract_document_text(path);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->num_pages, 4U);
  EXPECT_FALSE(result->pages_estimated);
  EXPECT_EQ(result->kind, DocumentKind::Pdf);
  // Every page's text ends in a form feed; the last one is trimmed away.
  EXPECT_EQ(result->text, "uno\n\n\fdue\n\n\ftre\n\n\fquattro");
}

TEST(PdfText, BlankPageKeepsItsFormFeed) {
  // The empty middle page contributes nothing between its two form feeds: "prima\n\n\f" + "\f" +
  // "terza".
  const auto result = extract_document_bytes(make_pdf({show_text("prima"), "", show_text("terza")}), DocumentKind::Pdf);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->num_pages, 3U);
  EXPECT_EQ(result->text, "prima\n\n\f\fterza");
}

TEST(PdfText, OwnerPasswordOnlyStillReads) {
  // Encrypted with an empty user password: readers open it without asking.
  const auto result = extract_document_bytes(read_fixture("owner_password_only.pdf"), DocumentKind::Pdf);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "Testo riservato");
  EXPECT_EQ(result->num_pages, 1U);
}

struct PdfFaultCase {
  std::string_view name;
  std::string bytes;
  Code code;
  std::string_view message;
};

class PdfFaultTest : public ::testing::TestWithParam<PdfFaultCase> {};

// Each fault gives its text and poppler prints nothing about it.
TEST_P(PdfFaultTest, ErrorTextAndSilence) {
  const PdfFaultCase& c = GetParam();
  const TempFolder dir;
  const auto path = dir.write("documento.pdf", c.bytes);
  // finish is called before the ASSERT, so the capture ends even when the ASSERT returns early.
  StderrCapture capture;
  const auto result = extract_document_text(path);
  const std::string printed = capture.finish();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, c.code);
  EXPECT_EQ(result.error().message(), c.message);
  EXPECT_EQ(printed, "");
}

std::string truncated_pdf() {
  // Only the first 20 bytes are kept: the start of the file, without its objects.
  const std::string whole = make_pdf({show_text("testo")});
  return whole.substr(0, 20);
}

std::string garbled_pdf() {
  std::string pdf = make_pdf({show_text("testo")});
  // The object bodies are overwritten; the xref table still points at them.
  for (std::size_t i = 9; i < pdf.find("xref"); ++i) pdf[i] = '#';
  return pdf;
}

// Every ExtractionFailed message, including the password case, ends with the scanned-PDF hint. The
// image-only case has no text operators, only a 2 x 1 inline grey image and a filled rectangle. A
// PDF with zero pages gives NoText, not a failure.
const PdfFaultCase kPdfFaultCases[] = {
    {.name = "not_a_pdf",
     .bytes = "solo testo, nessun PDF",
     .code = Code::ExtractionFailed,
     .message = "Impossibile estrarre il testo dal documento: PDF non leggibile o danneggiato (potrebbe essere un PDF "
                "scansionato senza testo)"},
    {.name = "empty_file",
     .bytes = "",
     .code = Code::ExtractionFailed,
     .message = "Impossibile estrarre il testo dal documento: PDF non leggibile o danneggiato (potrebbe essere un PDF "
                "scansionato senza testo)"},
    {.name = "truncated_pdf",
     .bytes = truncated_pdf(),
     .code = Code::ExtractionFailed,
     .message = "Impossibile estrarre il testo dal documento: PDF non leggibile o danneggiato (potrebbe essere un PDF "
                "scansionato senza testo)"},
    {.name = "corrupt_pdf",
     .bytes = garbled_pdf(),
     .code = Code::ExtractionFailed,
     .message = "Impossibile estrarre il testo dal documento: PDF non leggibile o danneggiato (potrebbe essere un PDF "
                "scansionato senza testo)"},
    {.name = "user_password_pdf",
     .bytes = read_fixture("user_password.pdf"),
     .code = Code::ExtractionFailed,
     .message = "Impossibile estrarre il testo dal documento: PDF protetto da password (potrebbe essere un PDF "
                "scansionato senza testo)"},
    // Pages with an image and no text layer, as a scanner makes them.
    {.name = "image_only_pdf",
     .bytes = make_pdf({"q 100 0 0 100 72 600 cm BI /W 2 /H 1 /CS /G /BPC 8 ID \x10\xF0 EI Q",
                        "q 0 0 1 1 re f Q"}),
     .code = Code::NoText,
     .message = "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)"},
    {.name = "no_pages",
     .bytes = make_pdf({}),
     .code = Code::NoText,
     .message = "Il documento non contiene testo rilevabile (potrebbe essere un PDF scansionato senza testo)"},
};

// The case's `name` becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Faults, PdfFaultTest, ::testing::ValuesIn(kPdfFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PdfFixtures, Present) {
  // Without them the password rows above would test an empty file.
  ASSERT_FALSE(read_fixture("user_password.pdf").empty());
  ASSERT_FALSE(read_fixture("owner_password_only.pdf").empty());
}

}  // namespace
}  // namespace zandrelo::extraction
