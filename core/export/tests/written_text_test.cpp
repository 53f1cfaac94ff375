// The text the export check reads: what each writer puts in the file,
// compared case by case and with the files' own content.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "export_files.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {
namespace {

// The expected written text for each format; the two strings may differ, as in the white-space and
// control cases.
struct Case {
  std::string_view name;
  ExportDocument document;
  std::string pdf;
  std::string docx;
};

// Makes googletest print only the case name when a case fails, rather than the bytes of the whole
// document.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WrittenText : public ::testing::TestWithParam<Case> {};

TEST_P(WrittenText, InEachFormat) {
  // The written text is the title, then one line per laid-out unit, joined by line feeds; an empty
  // title still gives an empty first line.
  EXPECT_EQ(written_text(GetParam().document, ExportFormat::Pdf), GetParam().pdf);
  EXPECT_EQ(written_text(GetParam().document, ExportFormat::Docx), GetParam().docx);
}

// Builds a document the way a read-back extraction would, parsing the block form with
// parse_export_text.
ExportDocument parsed(std::string title, std::string_view text) { return {std::move(title), parse_export_text(text)}; }

// In "table_cells_joined" an empty row gives an empty line and a one-cell row has no separator. In
// "controls_and_bad_bytes" the PDF form keeps the bytes as given, while the package form writes
// the control as a space and the ill-formed 0xFF as U+FFFD.
const Case kCases[] = {
    // The raw text keeps the digits apart on four lines; the paragraph
    // prints them on one.
    {"card_split_over_lines", parsed("Pratica", "Carta\n4111\n1111\n1111\n1111\n"),
     "Pratica\nCarta 4111 1111 1111 1111", "Pratica\nCarta 4111 1111 1111 1111"},
    {"codice_fiscale_split_in_two", parsed("", "CF RSSMRA85M01\r\nH501Q"), "\nCF RSSMRA85M01 H501Q",
     "\nCF RSSMRA85M01 H501Q"},
    {"empty_title_still_a_line", parsed("", "testo"), "\ntesto", "\ntesto"},
    {"title_alone", parsed("Mario Rossi", ""), "Mario Rossi", "Mario Rossi"},
    {"headings_and_lists_without_markers", parsed("T", "# Titolo\n## Sotto\n- uno\n* due\n\n• tre"),
     "T\nTitolo\nSotto\n\u2022 uno\n\u2022 due\n\u2022 tre", "T\nTitolo\nSotto\n\u2022 uno\n\u2022 due\n\u2022 tre"},
    {"paragraphs_apart", parsed("T", "uno\n\ndue\n# x\ntre"), "T\nuno\ndue\nx\ntre", "T\nuno\ndue\nx\ntre"},
    {"table_cells_joined",
     ExportDocument{"T", {Table{{"Nome", "CF"}, {{"Mario", "RSSMRA85M01H501Q"}, {}, {"Anna"}}}}},
     "T\nNome | CF\nMario | RSSMRA85M01H501Q\n\nAnna", "T\nNome | CF\nMario | RSSMRA85M01H501Q\n\nAnna"},
    {"table_without_header", ExportDocument{"T", {Table{{}, {{"a", "b"}}}}}, "T\na | b", "T\na | b"},
    // The PDF lays out one space for any gap; the package keeps the
    // characters as given. Neither form filters for the fonts.
    {"white_space_inside_a_line", ExportDocument{"T", {Paragraph{"4111\t1111\u00A0 1111\u3000\u30001111"}}},
     "T\n4111 1111 1111 1111", "T\n4111\t1111\u00A0 1111\u3000\u30001111"},
    {"characters_the_fonts_lack", ExportDocument{"Łódź", {Paragraph{"Città € 4111\u200B1111 x"}}},
     "Łódź\nCittà € 4111\u200B1111 x", "Łódź\nCittà € 4111\u200B1111 x"},
    {"controls_and_bad_bytes", ExportDocument{"a\x01" "b", {Paragraph{"c\xFF" "d"}}}, "a\x01" "b\nc\xFF" "d",
     "a b\nc\uFFFDd"},
};

INSTANTIATE_TEST_SUITE_P(All, WrittenText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A few pages of every kind of block, words short enough never to be cut.
ExportDocument several_pages() {
  std::string text = "# Relazione tecnica\n\n";
  const std::string_view words[] = {"Il", "contratto", "di", "locazione", "è", "stato", "firmato", "da",
                                    "[PERSONA_1]", "presso", "l'ufficio", "di", "[CITTA_1]", "il", "giorno",
                                    "indicato;", "Città", "€"};
  for (int paragraph = 0; paragraph < 12; ++paragraph) {
    for (int i = 0; i < 90; ++i) {
      // Offsetting the index by paragraph * 7 gives each paragraph a different word order over the
      // 18 words.
      text += words[(paragraph * 7 + i) % std::size(words)];
      text += i % 13 == 12 ? "\n" : " ";
    }
    text += "\n\n## Sezione " + std::to_string(paragraph) + "\n- voce uno abbastanza lunga da andare a capo "
            "almeno una volta nella pagina stampata del documento esportato\n- voce due\n\n";
  }
  ExportDocument document{"Relazione — Documento protetto", parse_export_text(text)};
  document.blocks.push_back(Table{{"Nome", "Ruolo"}, {{"[PERSONA_1]", "locatore"}, {"[PERSONA_2]", "conduttore"}}});
  return document;
}

// Turns line feeds into spaces, so block boundaries compare equal to the single space that joins
// printed lines below.
std::string lines_as_one(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

TEST(WrittenTextMatchesTheFile, PdfLinesAreItsWordsInOrder) {
  const ExportDocument document = several_pages();
  const std::vector<PdfPage> pages = layout_pdf(document);
  ASSERT_GT(pages.size(), 2u);
  std::string printed;
  for (const PdfPage& page : pages) {
    for (const PdfLine& line : page.lines) {
      if (!printed.empty()) printed += ' ';
      printed += line.text;
    }
  }
  // The printed lines joined by spaces must equal the written text with line feeds as spaces,
  // after the font filter. This holds only because no word of several_pages is long enough to be
  // cut.
  EXPECT_EQ(printed, to_winansi_text(lines_as_one(written_text(document, ExportFormat::Pdf))));
}

TEST(WrittenTextMatchesTheFile, DocxRunsAreItsLines) {
  ExportDocument document = several_pages();
  // Adds a control character, XML special characters and a zero-width space, so escaping and
  // replacement in the package are compared with written_text too.
  document.blocks.push_back(Paragraph{"a\x01" "b & <c> \u200B"});
  const auto bytes = render_docx(document);
  ASSERT_TRUE(bytes);
  const auto parts = testing::unzip(*bytes);
  ASSERT_TRUE(parts);
  const std::string& xml = parts->at("word/document.xml");
  pugi::xml_document doc;
  // parse_ws_pcdata keeps text nodes that hold only white space, which the default parse would
  // drop.
  ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata));
  std::string runs;
  const auto add = [&runs](std::string_view line) {
    if (!runs.empty()) runs += '\n';
    runs += line;
  };
  for (const pugi::xml_node& node : doc.child("w:document").child("w:body").children()) {
    // Each paragraph is read from its first run only, so the check expects every line to be
    // written as a single run.
    if (std::string_view(node.name()) == "w:p") add(node.child("w:r").child("w:t").text().get());
    // Each table row becomes its cells' first-run texts joined by " | ", the form written_text
    // uses.
    if (std::string_view(node.name()) != "w:tbl") continue;
    for (const pugi::xml_node& row : node.children("w:tr")) {
      std::string cells;
      for (const pugi::xml_node& cell : row.children("w:tc")) {
        if (!cells.empty()) cells += " | ";
        cells += cell.child("w:p").child("w:r").child("w:t").text().get();
      }
      add(cells);
    }
  }
  EXPECT_EQ(runs, written_text(document, ExportFormat::Docx));
}

}  // namespace
}  // namespace zandrelo::export_
