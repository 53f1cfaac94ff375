// The DOCX package as a word processor needs it, read back part by part,
// and its text as our own extractor reads it.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "export_files.hpp"
#include "zandrelo/export/export.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::export_ {
namespace {

using testing::unzip;

// Renders the document to DOCX and unzips it into a map from part name to content. A failed render
// or an unreadable archive records a test failure and returns an empty map, so a later parts.at()
// throws and gtest reports it instead of the test reading nothing.
std::map<std::string, std::string> parts_of(const ExportDocument& document) {
  const auto bytes = render_docx(document);
  EXPECT_TRUE(bytes.has_value());
  const auto parts = unzip(bytes.value_or(""));
  EXPECT_TRUE(parts.has_value()) << "not a readable zip";
  return parts.value_or(std::map<std::string, std::string>{});
}

pugi::xml_document parse(const std::string& xml) {
  pugi::xml_document doc;
  // parse_ws_pcdata keeps text nodes that hold only whitespace; without it a w:t of spaces or tabs
  // would read back as empty. A parse error is reported with its offset, but the partly loaded
  // document is still returned.
  const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  EXPECT_TRUE(result) << result.description() << " at " << result.offset;
  return doc;
}

// The body in short: "P[Style] text" per paragraph, "T" and the cell count
// of each row per table. Every paragraph must hold exactly one run with
// one preserved text.
std::vector<std::string> summary(const ExportDocument& document) {
  const auto parts = parts_of(document);
  const pugi::xml_document doc = parse(parts.at("word/document.xml"));
  std::vector<std::string> out;
  // Builds "P[style] text" from one w:p. pugixml gives an empty node and an empty value for
  // anything missing, so a paragraph without w:pPr or w:pStyle yields "P[] " rather than a crash.
  const auto paragraph = [](const pugi::xml_node& p) {
    const pugi::xml_node r = p.child("w:r");
    // Exactly one run holding exactly one w:t is required, because the summary reads only the
    // first w:t and would otherwise silently drop any text split over several runs.
    EXPECT_EQ(std::distance(p.children("w:r").begin(), p.children("w:r").end()), 1);
    EXPECT_EQ(std::distance(r.children("w:t").begin(), r.children("w:t").end()), 1);
    EXPECT_STREQ(r.child("w:t").attribute("xml:space").value(), "preserve");
    return "P[" + std::string(p.child("w:pPr").child("w:pStyle").attribute("w:val").value()) + "] " +
           r.child("w:t").text().get();
  };
  // Walks the body's direct children in document order. Anything that is neither a paragraph nor a
  // table must be the section properties.
  for (const pugi::xml_node& node : doc.child("w:document").child("w:body").children()) {
    const std::string_view name = node.name();
    if (name == "w:p") {
      out.push_back(paragraph(node));
    } else if (name == "w:tbl") {
      std::string t = "T";
      for (const pugi::xml_node& row : node.children("w:tr")) {
        // Each row appends a space and its cell count, then ":" and each cell's text; for the
        // header {"A","B"} this gives " 2:A:B". A row with no cells gives just " 0", as in
        // row_without_cells.
        t += " " + std::to_string(std::distance(row.children("w:tc").begin(), row.children("w:tc").end()));
        // substr(4) strips the leading "P[] ", so it assumes cell paragraphs carry no style. Only
        // the first paragraph of a cell is read.
        for (const pugi::xml_node& cell : row.children("w:tc")) t += ":" + paragraph(cell.child("w:p")).substr(4);
      }
      out.push_back(t);
    } else {
      EXPECT_EQ(name, "w:sectPr");
    }
  }
  return out;
}

// name becomes the suffix of the test name; body is the expected summary, one string per body
// element.
struct BodyCase {
  std::string_view name;
  ExportDocument document;
  std::vector<std::string> body;
};

class DocxBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(DocxBodyTest, Paragraphs) { EXPECT_EQ(summary(GetParam().document), GetParam().body); }

const BodyCase kBodyCases[] = {
    {.name = "title_and_paragraph",
     .document = {.title = "Relazione", .blocks = {Paragraph{"testo"}}},
     .body = {"P[Heading1] Relazione", "P[] testo"}},
    {.name = "empty_title_kept",
     .document = {.title = "", .blocks = {Paragraph{"testo"}}},
     .body = {"P[Heading1] ", "P[] testo"}},
    {.name = "heading_levels",
     .document = {.title = "T", .blocks = {Heading{"due", 2}, Heading{"sette", 7}, Heading{"zero", 0}}},
     .body = {"P[Heading1] T", "P[Heading2] due", "P[Heading3] sette", "P[Heading1] zero"}},
    {.name = "list_items_with_bullet",
     .document = {.title = "T", .blocks = {List{{"uno", "due", "tre"}}}},
     .body = {"P[Heading1] T", "P[] \u2022 uno", "P[] \u2022 due", "P[] \u2022 tre"}},
    {.name = "table_header_and_three_rows",
     .document = {.title = "T", .blocks = {Table{{"A", "B"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}}}},
     .body = {"P[Heading1] T", "T 2:A:B 2:1:2 2:3:4 2:5:6"}},
    {.name = "table_without_header",
     .document = {.title = "T", .blocks = {Table{{}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}}}},
     .body = {"P[Heading1] T", "T 2:1:2 2:3:4 2:5:6"}},
    {.name = "table_of_nothing_left_out",
     .document = {.title = "T", .blocks = {Table{{}, {}}, Paragraph{"dopo"}}},
     .body = {"P[Heading1] T", "P[] dopo"}},
    {.name = "row_without_cells", .document = {.title = "T", .blocks = {Table{{"A"}, {{}}}}}, .body = {"P[Heading1] T", "T 1:A 0"}},
    {.name = "every_character_unchanged",
     .document = {.title = "\u0416\u03A9 \U0001F600", .blocks = {Paragraph{"\u0141\u017A\u0152 & <tag> \"q\" 'a' \t fine\r"}}},
     .body = {"P[Heading1] \u0416\u03A9 \U0001F600", "P[] \u0141\u017A\u0152 & <tag> \"q\" 'a' \t fine\r"}},
    // Former bug: a control character in the text made a file that no
    // word processor opens.
    {.name = "xml_forbidden_become_spaces",
     .document = {.title = "a\x01" "b", .blocks = {Paragraph{std::string("c\0d\x1F" "e\uFFFE\uFFFFf", 12)}}},
     .body = {"P[Heading1] a b", "P[] c d e  f"}},
    {.name = "ill_formed_utf8_replaced", .document = {.title = "x\xFFy", .blocks = {Paragraph{"p"}}}, .body = {"P[Heading1] x\uFFFDy", "P[] p"}},
};

// Each case is named by its name field, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, DocxBodyTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The package must hold exactly these five parts. std::map iterates in byte order, so the expected
// list follows that order: "[" sorts before "_", and "_" before "d".
TEST(DocxPackage, PartsAWordProcessorNeeds) {
  const auto parts = parts_of({.title = "T", .blocks = {Paragraph{"p"}}});
  std::vector<std::string> names;
  for (const auto& [name, content] : parts) {
    names.push_back(name);
    // Any XML error is reported through the EXPECT inside parse; the returned document is not
    // needed here.
    parse(content);  // every part is well-formed XML
  }
  EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels",
                                             "word/document.xml", "word/styles.xml"}));

  const pugi::xml_document types = parse(parts.at("[Content_Types].xml"));
  const pugi::xml_node root = types.child("Types");
  // find_child_by_attribute gives an empty node when no match exists, so a missing entry makes the
  // value "" and fails the comparison rather than crashing.
  EXPECT_STREQ(root.find_child_by_attribute("Default", "Extension", "rels").attribute("ContentType").value(),
               "application/vnd.openxmlformats-package.relationships+xml");
  EXPECT_STREQ(root.find_child_by_attribute("Override", "PartName", "/word/document.xml").attribute("ContentType").value(),
               "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  EXPECT_STREQ(root.find_child_by_attribute("Override", "PartName", "/word/styles.xml").attribute("ContentType").value(),
               "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");

  const pugi::xml_document rels = parse(parts.at("_rels/.rels"));
  const pugi::xml_node office = rels.child("Relationships").find_child_by_attribute(
      "Relationship", "Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
  EXPECT_STREQ(office.attribute("Target").value(), "word/document.xml");

  const pugi::xml_document doc_rels = parse(parts.at("word/_rels/document.xml.rels"));
  const pugi::xml_node styles = doc_rels.child("Relationships").find_child_by_attribute(
      "Relationship", "Type", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
  // The target is relative to the word/ folder that holds the relationships' source part, so it
  // names styles.xml without the folder.
  EXPECT_STREQ(styles.attribute("Target").value(), "styles.xml");
}

TEST(DocxPackage, HeadingStylesDefined) {
  const auto parts = parts_of({.title = "T", .blocks = {Paragraph{"p"}}});
  const pugi::xml_document styles = parse(parts.at("word/styles.xml"));
  for (const char* id : {"Heading1", "Heading2", "Heading3"}) {
    const pugi::xml_node style = styles.child("w:styles").find_child_by_attribute("w:style", "w:styleId", id);
    // ASSERT stops at the first missing style, since the checks that follow would only read empty
    // nodes.
    ASSERT_TRUE(style) << id;
    EXPECT_STREQ(style.attribute("w:type").value(), "paragraph");
    EXPECT_TRUE(style.child("w:rPr").child("w:b")) << id;
  }
}

// WordprocessingML page sizes and margins are in twentieths of a point: 11906 × 16838 is A4, and
// 1701 is 30 mm.
TEST(DocxPackage, A4PageWithItsMargins) {
  const auto parts = parts_of({.title = "T", .blocks = {Paragraph{"p"}}});
  const pugi::xml_document doc = parse(parts.at("word/document.xml"));
  // The section properties must be the body's last child, after every paragraph and table.
  const pugi::xml_node section = doc.child("w:document").child("w:body").last_child();
  ASSERT_STREQ(section.name(), "w:sectPr");
  EXPECT_STREQ(section.child("w:pgSz").attribute("w:w").value(), "11906");
  EXPECT_STREQ(section.child("w:pgSz").attribute("w:h").value(), "16838");
  const pugi::xml_node margins = section.child("w:pgMar");
  EXPECT_STREQ(margins.attribute("w:top").value(), "1985");
  EXPECT_STREQ(margins.attribute("w:left").value(), "1701");
  EXPECT_STREQ(margins.attribute("w:right").value(), "1701");
  EXPECT_STREQ(margins.attribute("w:bottom").value(), "1701");
  EXPECT_STREQ(margins.attribute("w:header").value(), "851");
  EXPECT_STREQ(margins.attribute("w:footer").value(), "992");
}

// The extractor writes headings as "# " lines, separates blocks with blank lines and keeps the "•"
// of list items. Parsing that text again must give the title's Heading1 followed by the original
// blocks, and the whole document must come back as one page.
TEST(DocxPackage, RoundTripThroughOurExtractor) {
  const ExportDocument document{
      .title = "Relazione \u2014 Documento protetto",
      .blocks = parse_export_text("# Premessa\nIl sig. [PERSONA_1] & co.\n\n- uno\n- due\n")};
  const auto bytes = render_docx(document);
  ASSERT_TRUE(bytes.has_value());
  const auto extracted = extraction::extract_document_bytes(*bytes, extraction::DocumentKind::Docx);
  ASSERT_TRUE(extracted.has_value()) << extracted.error().message();
  EXPECT_EQ(extracted->text,
            "# Relazione \u2014 Documento protetto\n\n# Premessa\n\nIl sig. [PERSONA_1] & co.\n\n\u2022 uno\n\u2022 due");
  EXPECT_EQ(extracted->num_pages, 1U);
  // Read back, the same blocks after the title's heading.
  std::vector<ExportBlock> expected{Heading{"Relazione \u2014 Documento protetto", 1}};
  expected.insert(expected.end(), document.blocks.begin(), document.blocks.end());
  EXPECT_TRUE(parse_export_text(extracted->text) == expected);
}

// Two renders of the same document must give identical bytes, so nothing in the package may vary
// between runs.
TEST(DocxPackage, SameDocumentSameBytes) {
  const ExportDocument document{.title = "T", .blocks = {Paragraph{"p"}}};
  EXPECT_EQ(render_docx(document), render_docx(document));
}

}  // namespace
}  // namespace zandrelo::export_
