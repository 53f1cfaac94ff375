// The PDF file as other programs see it: qpdf for the structure, poppler's
// tools for fonts, title and text, and our own extractor for the round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "export_files.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/export/export.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::export_ {
namespace {

using testing::have_tool;
using testing::run_command;
using testing::shell_quote;
using test_support::TempFolder;

ExportDocument sample_document() {
  ExportDocument document{.title = "Relazione \u2014 Documento protetto"};
  document.blocks = parse_export_text(
      "# Premessa\n"
      "Il sig. [PERSONA_1] risiede a Citt\u00E0 di Castello e paga 10 \u20AC.\n"
      "\n"
      "## Dettagli\n"
      "- primo punto\n"
      "- secondo (con parentesi) e \\ barra\n"
      "Lettere fuori dal filtro: \u0416 \U0001F600 \u0141.\n");
  document.blocks.push_back(Table{{"Nome", "Ruolo"}, {{"[PERSONA_1]", "medico"}}});
  return document;
}

// Three pages: 32 paragraphs fit the first (7.5 mm each), 34 the next.
ExportDocument long_document() {
  ExportDocument document{.title = "Lungo"};
  for (int i = 0; i < 80; ++i) document.blocks.push_back(Paragraph{"Riga numero " + std::to_string(i)});
  return document;
}

class PdfFileTest : public ::testing::Test {
 protected:
  std::string write(const ExportDocument& document) {
    const auto path = dir_.path() / "esportato.pdf";
    const auto written = render_document(document, ExportFormat::Pdf, path);
    EXPECT_TRUE(written.has_value()) << written.error().message();
    return path.string();
  }
  static void require(std::string_view tool) {
    if (!have_tool(tool)) GTEST_SKIP() << tool << " is not installed; the check needs it";
  }
  TempFolder dir_;
};

TEST_F(PdfFileTest, HeaderIsPdf15) {
  const auto bytes = render_pdf(sample_document());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->substr(0, 9), "%PDF-1.5\n");
  EXPECT_EQ(bytes->substr(bytes->size() - 6), "%%EOF\n");
}

TEST_F(PdfFileTest, QpdfFindsNoFault) {
  require("qpdf");
  for (const ExportDocument& document : {sample_document(), long_document()}) {
    const auto check = run_command("qpdf --check " + shell_quote(write(document)));
    EXPECT_EQ(check.exit_code, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
  }
}

TEST_F(PdfFileTest, StandardHelveticaNotEmbedded) {
  require("pdffonts");
  const auto fonts = run_command("pdffonts " + shell_quote(write(sample_document())));
  ASSERT_EQ(fonts.exit_code, 0) << fonts.output;
  // Columns: name, type ("Type 1"), encoding, emb, sub, uni, object, generation.
  std::map<std::string, std::vector<std::string>> rows;
  std::istringstream lines(fonts.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> columns{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (columns.size() >= 6) rows[columns[0]] = columns;
  }
  for (const char* name : {"Helvetica", "Helvetica-Bold"}) {
    ASSERT_TRUE(rows.count(name)) << name << " missing in\n" << fonts.output;
    const std::vector<std::string>& row = rows[name];
    EXPECT_EQ(row[1] + " " + row[2], "Type 1") << name;
    EXPECT_EQ(row[3], "WinAnsi") << name;
    EXPECT_EQ(row[4], "no") << name << " is embedded";
  }
  EXPECT_EQ(rows.size(), 4U) << fonts.output;  // the two fonts and the two heading lines
}

// Former bug: the title was written in the document's font encoding, which
// readers take as PDFDocEncoding, so the em dash of every export title
// showed as another character.
TEST_F(PdfFileTest, TitleKeepsTheEmDash) {
  require("pdfinfo");
  const auto info = run_command("pdfinfo -enc UTF-8 " + shell_quote(write(sample_document())));
  ASSERT_EQ(info.exit_code, 0) << info.output;
  EXPECT_NE(info.output.find("Title:           Relazione \u2014 Documento protetto\n"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("PDF version:     1.5"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info.output;
}

TEST_F(PdfFileTest, TextComesBackWithQuestionMarks) {
  require("pdftotext");
  const auto text = run_command("pdftotext -enc UTF-8 " + shell_quote(write(sample_document())) + " -");
  ASSERT_EQ(text.exit_code, 0) << text.output;
  for (const std::string_view expected :
       {"Relazione \u2014 Documento protetto", "Premessa", "[PERSONA_1] risiede a Citt\u00E0 di Castello e paga 10 \u20AC.",
        "\u2022 primo punto", "\u2022 secondo (con parentesi) e \\ barra", "Lettere fuori dal filtro: ? ? ?.",
        "Nome | Ruolo", "[PERSONA_1] | medico"}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n--- in ---\n" << text.output;
  }
}

TEST_F(PdfFileTest, OneLayerNamedLivello1PerPage) {
  const auto bytes = render_pdf(long_document());
  ASSERT_TRUE(bytes.has_value());
  const std::size_t pages = layout_pdf(long_document()).size();
  ASSERT_EQ(pages, 3U);
  std::size_t layers = 0;
  for (std::size_t at = bytes->find("/Type /OCG /Name (Livello 1)"); at != std::string::npos;
       at = bytes->find("/Type /OCG /Name (Livello 1)", at + 1)) {
    ++layers;
  }
  EXPECT_EQ(layers, pages);
  std::size_t marked = 0;
  for (std::size_t at = bytes->find("/OC /OC1 BDC"); at != std::string::npos; at = bytes->find("/OC /OC1 BDC", at + 1)) {
    ++marked;
  }
  EXPECT_EQ(marked, pages);
  EXPECT_NE(bytes->find("/OCProperties << /OCGs [8 0 R 11 0 R 14 0 R]"), std::string::npos);
}

TEST_F(PdfFileTest, RoundTripThroughOurExtractor) {
  const auto bytes = render_pdf(long_document());
  ASSERT_TRUE(bytes.has_value());
  const auto extracted = extraction::extract_document_bytes(*bytes, extraction::DocumentKind::Pdf);
  ASSERT_TRUE(extracted.has_value()) << extracted.error().message();
  EXPECT_EQ(extracted->num_pages, 3U);
  EXPECT_FALSE(extracted->pages_estimated);
  EXPECT_EQ(extracted->text.substr(0, 5), "Lungo");
  EXPECT_NE(extracted->text.find("Riga numero 0\n"), std::string::npos);
  EXPECT_NE(extracted->text.find("Riga numero 79"), std::string::npos);
}

// Former fault: wrapping counted characters only, so a heading in capitals
// or a row of "W" ran past the right edge of the page, and part of the text
// was not in the exported file. Read back with poppler's word boxes, every
// word lies inside the margins and every word of the document is there.
TEST_F(PdfFileTest, WideCapitalsStayWithinThePage) {
  require("pdftotext");
  const std::string heading = "RELAZIONE TECNICA SULLA PROTEZIONE DEI DATI PERSONALI DEL PAZIENTE";  // 65
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "WWWWW MMMMM ";
  ExportDocument document{.title = "ESPORTAZIONE DEL DOCUMENTO PROTETTO PER IL SISTEMA DI INTELLIGENZA"};
  document.blocks = {Heading{heading, 1}, Paragraph{std::string(200, 'W')}, Paragraph{wide},
                     List{{"VOCE IN MAIUSCOLO " + heading}}, Table{{heading, "RUOLO"}, {{wide}}}};
  const std::string pdf = write(document);
  const std::string html = (dir_.path() / "parole.html").string();
  const auto boxes = run_command("pdftotext -bbox -enc UTF-8 " + shell_quote(pdf) + " " + shell_quote(html));
  ASSERT_EQ(boxes.exit_code, 0) << boxes.output;
  std::ifstream in(html);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  constexpr double kPointsPerMm = 72.0 / 25.4;
  const double right = 190.0 * kPointsPerMm + 0.5;  // 20 mm in from the right edge, and rounding
  std::string words;
  std::size_t count = 0;
  const std::regex word_box(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), word_box); it != std::sregex_iterator(); ++it) {
    const double x_min = std::stod((*it)[1]);
    const double x_max = std::stod((*it)[2]);
    EXPECT_GE(x_min, 20.0 * kPointsPerMm - 0.5) << (*it)[3];
    EXPECT_LE(x_max, right) << (*it)[3];
    words += (*it)[3].str() + " ";
    ++count;
  }
  ASSERT_GT(count, 0U) << page;
  // Every word of the document, in order (a word cut at a line end comes
  // back in pieces; joined, the letters are the same).
  std::string expected;
  auto add = [&expected](std::string_view text) {
    for (const char c : text)
      if (c != ' ') expected += c;
  };
  add(document.title);
  add(heading);
  add(std::string(200, 'W'));
  add(wide);
  add("\u2022VOCE IN MAIUSCOLO " + heading);
  add(heading + "|RUOLO");
  add(wide);
  std::string got;
  for (const char c : words)
    if (c != ' ') got += c;
  EXPECT_EQ(got, expected);
}

TEST_F(PdfFileTest, SameDocumentSameBytes) {
  EXPECT_EQ(render_pdf(sample_document()), render_pdf(sample_document()));
}

}  // namespace
}  // namespace zandrelo::export_
