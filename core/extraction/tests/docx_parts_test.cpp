// Every part of a DOCX that holds text reaches the text, after a line that
// names its kind; limits hold for the package as a whole.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;
using testing::DocxPart;
using testing::make_docx_package;
using testing::word_part;

std::string para(std::string_view text) { return "<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>"; }

const std::string kFirmHeader = word_part("w:hdr", para("Studio Legale Rossi, via Verdi 3, Milano") + para("tel. 02 1234567"));
const std::string kFooter = word_part("w:ftr", para("Pagina riservata"));
const std::string kFootnoteWithName = word_part(
    "w:footnotes",
    R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
    R"(<w:footnote w:id="1">)" + para("Come riferito da Giulia Neri.") + "</w:footnote>");
const std::string kEndnote = word_part("w:endnotes", R"(<w:endnote w:id="1">)" + para("Fine.") + "</w:endnote>");
const std::string kComment = word_part(
    "w:comments", R"(<w:comment w:id="0" w:author="Paolo Verdi" w:initials="PV">)" + para("Verificare il canone") + "</w:comment>");

struct PartsCase {
  std::string_view name;
  std::vector<DocxPart> parts;
  std::string text;
};

class DocxParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(DocxParts, EveryPartRead) {
  const auto result = extract_document_bytes(make_docx_package(para("Corpo del contratto"), GetParam().parts), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, GetParam().text);
}

const PartsCase kPartsCases[] = {
    {.name = "header_with_the_firms_address_and_phone",
     .parts = {{"word/header1.xml", "header", kFirmHeader}},
     .text = "Corpo del contratto\n\n\u2014 Intestazione \u2014\n\nStudio Legale Rossi, via Verdi 3, Milano\n\ntel. 02 1234567"},
    // The kinds come in one order, whatever the relationships' order.
    {.name = "every_kind_after_its_marker",
     .parts = {{"word/comments.xml", "comments", kComment},
               {"word/footer1.xml", "footer", kFooter},
               {"word/endnotes.xml", "endnotes", kEndnote},
               {"word/footnotes.xml", "footnotes", kFootnoteWithName},
               {"word/header1.xml", "header", kFirmHeader}},
     .text = "Corpo del contratto\n\n\u2014 Intestazione \u2014\n\nStudio Legale Rossi, via Verdi 3, Milano\n\ntel. 02 1234567"
             "\n\n\u2014 Pi\u00E8 di pagina \u2014\n\nPagina riservata"
             "\n\n\u2014 Note \u2014\n\nCome riferito da Giulia Neri.\n\nFine."
             "\n\n\u2014 Commenti \u2014\n\nVerificare il canone"},
    {.name = "two_headers_one_marker",
     .parts = {{"word/header1.xml", "header", word_part("w:hdr", para("prima pagina"))},
               {"word/header2.xml", "header", word_part("w:hdr", para("altre pagine"))}},
     .text = "Corpo del contratto\n\n\u2014 Intestazione \u2014\n\nprima pagina\n\naltre pagine"},
    {.name = "empty_footer_no_marker",
     .parts = {{"word/footer1.xml", "footer", word_part("w:ftr", "<w:p/>")}},
     .text = "Corpo del contratto"},
    // Word repairs such a file and opens it; there is nothing to read.
    {.name = "missing_header_part_skipped", .parts = {{"word/header1.xml", "header", ""}}, .text = "Corpo del contratto"},
    {.name = "part_outside_the_package_never_read",
     .parts = {{"word/../../etc/header.xml", "header", ""}, {"word/footer1.xml", "footer", kFooter}},
     .text = "Corpo del contratto\n\n\u2014 Pi\u00E8 di pagina \u2014\n\nPagina riservata"},
    {.name = "unrelated_part_not_read", .parts = {{"word/header9.xml", "", kFirmHeader}}, .text = "Corpo del contratto"},
};

INSTANTIATE_TEST_SUITE_P(Packages, DocxParts, ::testing::ValuesIn(kPartsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocxPartsFaults, BrokenHeaderIsNamed) {
  const auto result = extract_document_bytes(
      make_docx_package(para("x"), {{"word/header1.xml", "header", "<w:hdr><w:p></w:hdr>"}}), DocumentKind::Docx);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(), "Impossibile estrarre il testo dal documento: XML di word/header1.xml non valido (byte 14)");
}

TEST(DocxPartsLimits, FiveMegabyteHeaderIsReadWithinTheLimit) {
  const std::string big(5 << 20, 'a');
  const std::string docx = make_docx_package(para("x"), {{"word/header1.xml", "header", word_part("w:hdr", para(big))}});
  const auto read = extract_document_bytes(docx, DocumentKind::Docx);
  ASSERT_TRUE(read.has_value()) << read.error().message();
  EXPECT_EQ(read->text.size(), std::string("x\n\n\u2014 Intestazione \u2014\n\n").size() + big.size());
  // The limit holds for all the parts together, not for each.
  const auto refused = extract_document_bytes(docx, DocumentKind::Docx, ExtractionOptions{.max_inflated_size = 5 << 20});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message(),
            "Impossibile estrarre il testo dal documento: word/header1.xml supera 5 MiB una volta decompresso");
}

TEST(DocxPartsLimits, TenThousandRunsInOneParagraph) {
  std::string runs;
  for (int i = 0; i < 10000; ++i) runs += "<w:r><w:t>a</w:t></w:r>";
  const auto result = extract_document_bytes(make_docx_package("<w:p>" + runs + "</w:p>", {}), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, std::string(10000, 'a'));
}

TEST(DocxPartsLimits, TooManyPartsRefused) {
  std::vector<DocxPart> parts;
  for (int i = 0; i < 300; ++i) parts.push_back({"word/header" + std::to_string(i) + ".xml", "header", ""});
  const auto result = extract_document_bytes(make_docx_package(para("x"), parts), DocumentKind::Docx);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, Code::ExtractionFailed);
  EXPECT_EQ(result.error().message(),
            "Impossibile estrarre il testo dal documento: il documento rimanda a più di 256 parti di testo");
}

// The page count Word states in the document's properties.
struct PagesCase {
  std::string_view name;
  std::string app_xml;
  std::uint64_t pages;
  bool estimated;
};

class DocxPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(DocxPages, FromProperties) {
  std::vector<DocxPart> parts;
  if (!GetParam().app_xml.empty()) parts.push_back({"docProps/app.xml", "", GetParam().app_xml});
  const auto result = extract_document_bytes(make_docx_package(para("testo"), parts), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->num_pages, GetParam().pages);
  EXPECT_EQ(result->pages_estimated, GetParam().estimated);
}

std::string app(std::string_view inner) {
  return R"(<?xml version="1.0"?><Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">)" +
         std::string(inner) + "</Properties>";
}

const PagesCase kPagesCases[] = {
    {"stated_by_word", app("<Template>Normal.dotm</Template><Pages>12</Pages>"), 12, false},
    {"no_properties_part", "", 1, true},
    {"no_pages_element", app("<Words>3</Words>"), 1, true},
    {"zero_pages_estimated", app("<Pages>0</Pages>"), 1, true},
    {"not_a_number_estimated", app("<Pages>dodici</Pages>"), 1, true},
    {"broken_properties_estimated", "<Properties><Pages>3", 1, true},
};

INSTANTIATE_TEST_SUITE_P(Properties, DocxPages, ::testing::ValuesIn(kPagesCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::extraction
