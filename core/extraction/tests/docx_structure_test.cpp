// The block form of a DOCX's text: headings, list items, tables and
// paragraphs as the export reads them back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using testing::DocxPart;
using testing::make_docx_package;
using testing::word_part;

std::string run(std::string_view text) { return "<w:r><w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>"; }
std::string para(std::string_view runs) { return "<w:p>" + std::string(runs) + "</w:p>"; }
std::string styled(std::string_view style, std::string_view text) {
  return "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr>" + run(text) + "</w:p>";
}
std::string numbered(std::string_view text, std::string_view num_id = "1") {
  return "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + std::string(num_id) +
         "\"/></w:numPr></w:pPr>" + run(text) + "</w:p>";
}
std::string cell(std::string_view inner) { return "<w:tc>" + std::string(inner) + "</w:tc>"; }
std::string row(std::string_view cells) { return "<w:tr>" + std::string(cells) + "</w:tr>"; }
std::string table(std::string_view rows) { return "<w:tbl>" + std::string(rows) + "</w:tbl>"; }

// Italian Word: ids in Italian, built-in names in English.
const std::string kItalianStyles = word_part(
    "w:styles",
    R"(<w:style w:type="paragraph" w:styleId="Titolo1"><w:name w:val="heading 1"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Titolo2"><w:name w:val="heading 2"/><w:basedOn w:val="Titolo1"/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Articolo"><w:name w:val="Articolo"/><w:pPr><w:outlineLvl w:val="1"/></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Puntato"><w:name w:val="List Bullet"/><w:pPr><w:numPr><w:numId w:val="3"/></w:numPr></w:pPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Ciclo"><w:name w:val="Ciclo"/><w:basedOn w:val="Ciclo"/></w:style>)");

struct StructureCase {
  std::string_view name;
  std::string body;
  std::string text;
  bool with_styles = false;
};

class DocxStructure : public ::testing::TestWithParam<StructureCase> {};

TEST_P(DocxStructure, BlockForm) {
  const StructureCase& c = GetParam();
  std::vector<DocxPart> parts;
  if (c.with_styles) parts.push_back({"word/styles.xml", "styles", kItalianStyles});
  const auto result = extract_document_bytes(make_docx_package(c.body, parts), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, c.text);
}

const StructureCase kStructureCases[] = {
    {.name = "contract_with_headings",
     .body = styled("Title", "Contratto di locazione") + styled("Heading1", "Art. 1 Oggetto") + para(run("Il locatore concede.")) +
             styled("Heading2", "1.1 Durata") + styled("Heading3", "Rinnovo") + styled("Heading5", "Nota"),
     .text = "# Contratto di locazione\n\n# Art. 1 Oggetto\n\nIl locatore concede.\n\n## 1.1 Durata\n\n### Rinnovo\n\n### Nota"},
    {.name = "italian_heading_ids_without_styles_part",
     .body = styled("Titolo1", "Premesse") + styled("Titolo2", "Parti") + styled("Titolo", "Atto"),
     .text = "# Premesse\n\n## Parti\n\n# Atto"},
    {.name = "heading_by_style_name_and_base",
     .body = styled("Titolo1", "Premesse") + styled("Titolo2", "Parti"),
     .text = "# Premesse\n\n## Parti",
     .with_styles = true},
    {.name = "outline_level_of_a_custom_style",
     .body = styled("Articolo", "Art. 2") + para(run("testo")),
     .text = "## Art. 2\n\ntesto",
     .with_styles = true},
    {.name = "outline_level_on_the_paragraph",
     .body = "<w:p><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>" + run("Capo I") + "</w:p>" +
             "<w:p><w:pPr><w:outlineLvl w:val=\"9\"/></w:pPr>" + run("corpo") + "</w:p>",
     .text = "# Capo I\n\ncorpo"},
    {.name = "style_loop_ends", .body = styled("Ciclo", "testo"), .text = "testo", .with_styles = true},
    {.name = "numbered_list",
     .body = para(run("Le parti:")) + numbered("il locatore") + numbered("il conduttore") + para(run("convengono.")),
     .text = "Le parti:\n\n- il locatore\n- il conduttore\n\nconvengono."},
    {.name = "bulleted_style_is_a_list",
     .body = styled("Puntato", "uno") + styled("Puntato", "due"),
     .text = "- uno\n- due",
     .with_styles = true},
    {.name = "numbering_removed_is_no_list", .body = numbered("testo", "0"), .text = "testo"},
    {.name = "table_3_by_4",
     .body = table(row(cell(para(run("Nome"))) + cell(para(run("Cognome"))) + cell(para(run("Ruolo")))) +
                   row(cell(para(run("Mario"))) + cell(para(run("Rossi"))) + cell(para(run("locatore")))) +
                   row(cell(para(run("Anna"))) + cell(para(run("Bianchi"))) + cell(para(run("conduttrice")))) +
                   row(cell(para(run("Luca"))) + cell("<w:p/>") + cell(para(run("garante"))))),
     .text = "| Nome | Cognome | Ruolo |\n| Mario | Rossi | locatore |\n| Anna | Bianchi | conduttrice |\n| Luca |  | garante |"},
    {.name = "two_paragraphs_of_a_cell_one_line",
     .body = table(row(cell(para(run("via Roma 1")) + para(run("Milano"))) + cell(para(run("x"))))),
     .text = "| via Roma 1 Milano | x |"},
    {.name = "two_tables_stay_apart",
     .body = table(row(cell(para(run("a"))))) + table(row(cell(para(run("b"))))),
     .text = "| a |\n\n| b |"},
    {.name = "nested_table_flattened_into_its_cell",
     .body = table(row(cell(table(row(cell(para(run("x"))) + cell(para(run("y")))))))),
     .text = "| x y |"},
    {.name = "soft_break_stays_inside_a_paragraph",
     .body = para("<w:r><w:t>Spett.le</w:t><w:br/><w:t>Studio Rossi</w:t><w:br/><w:br/><w:t>Milano</w:t></w:r>"),
     .text = "Spett.le\nStudio Rossi\nMilano"},
    {.name = "soft_break_in_a_heading_is_a_space",
     .body = "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Capo</w:t><w:br/><w:t>primo</w:t></w:r></w:p>",
     .text = "# Capo primo"},
    {.name = "text_box_inside_a_paragraph",
     .body = para(run("prima") + "<w:r><w:drawing><w:txbxContent>" + para(run("riquadro")) +
                  "</w:txbxContent></w:drawing></w:r>" + run(" dopo")),
     .text = "prima riquadro dopo"},
    {.name = "typed_bullets_are_one_list",
     .body = para(run("\u2022 uno")) + para(run("\u2022 due")) + para(run("- tre")) + para(run("fine")),
     .text = "\u2022 uno\n\u2022 due\n- tre\n\nfine"},
    {.name = "empty_heading_gives_nothing", .body = styled("Heading1", "") + para(run("testo")), .text = "testo"},
};

INSTANTIATE_TEST_SUITE_P(Bodies, DocxStructure, ::testing::ValuesIn(kStructureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::extraction
