#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "fixtures.hpp"
#include "zandrelo/test_support/temp_folder.hpp"
#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {
namespace {

using Code = ExtractionError::Code;
using testing::make_docx;
using testing::make_docx_with_document;
using testing::make_zip;
using test_support::TempFolder;

std::string run(std::string_view text) { return "<w:r><w:t>" + std::string(text) + "</w:t></w:r>"; }
std::string para(std::string_view runs) { return "<w:p>" + std::string(runs) + "</w:p>"; }

struct BodyCase {
  std::string_view name;
  std::string body;
  std::string text = {};
  std::optional<Code> error = std::nullopt;
};

class DocxBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(DocxBodyTest, Text) {
  const BodyCase& c = GetParam();
  const auto result = extract_document_bytes(make_docx(c.body), DocumentKind::Docx);
  if (c.error) {
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, *c.error);
    return;
  }
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, c.text);
  EXPECT_TRUE(result->pages_estimated);
  EXPECT_EQ(result->kind, DocumentKind::Docx);
}

const BodyCase kBodyCases[] = {
    {.name = "one_paragraph", .body = para(run("Gentile cliente")), .text = "Gentile cliente"},
    {.name = "blank_line_between_paragraphs",
     .body = para(run("uno")) + para(run("due")) + para(run("tre")),
     .text = "uno\n\ndue\n\ntre"},
    {.name = "empty_paragraph_gives_nothing", .body = para(run("uno")) + "<w:p/>" + para(" ") + para(run("due")),
     .text = "uno\n\ndue"},
    {.name = "empty_paragraph_only", .body = "<w:p/>", .error = Code::NoText},
    {.name = "empty_body", .body = "", .error = Code::NoText},
    {.name = "tab", .body = para(run("Nome") + "<w:r><w:tab/></w:r>" + run("Mario")), .text = "Nome\tMario"},
    {.name = "break_and_carriage_return",
     .body = para("<w:r><w:t>via Roma 1</w:t><w:br/><w:t>Milano</w:t><w:cr/><w:t>Italia</w:t></w:r>"),
     .text = "via Roma 1\nMilano\nItalia"},
    // Tab stops in the paragraph's properties are not tab characters.
    {.name = "tab_stop_is_not_text",
     .body = R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>)" + run("testo") + "</w:p>",
     .text = "testo"},
    {.name = "preserved_space_run",
     .body = para(run("Mario") + R"(<w:r><w:t xml:space="preserve"> </w:t></w:r>)" + run("Rossi")),
     .text = "Mario Rossi"},
    {.name = "entities_decoded", .body = para(run("Rossi &amp; Figli &lt;srl&gt; &#8364;")), .text = "Rossi & Figli <srl> \u20AC"},
    {.name = "cdata", .body = para("<w:r><w:t><![CDATA[a<b]]></w:t></w:r>"), .text = "a<b"},
    {.name = "table_rows_of_cells",
     .body = "<w:tbl><w:tr><w:tc>" + para(run("A1")) + "</w:tc><w:tc>" + para(run("B1")) + "</w:tc></w:tr><w:tr><w:tc>" +
             para(run("A2")) + "</w:tc><w:tc>" + para(run("B2")) + "</w:tc></w:tr></w:tbl>",
     .text = "| A1 | B1 |\n| A2 | B2 |"},
    {.name = "inserted_revision_kept", .body = para("<w:ins>" + run("nuovo") + "</w:ins>"), .text = "nuovo"},
    {.name = "deleted_revision_left_out",
     .body = para(run("resta") + "<w:del><w:r><w:delText>tolto</w:delText><w:tab/></w:r></w:del>"),
     .text = "resta"},
    {.name = "moved_from_left_out",
     .body = para("<w:moveFrom>" + run("vecchio posto") + "</w:moveFrom>" + "<w:moveTo>" + run("nuovo posto") + "</w:moveTo>"),
     .text = "nuovo posto"},
    {.name = "field_instruction_left_out",
     .body = para("<w:r><w:instrText> HYPERLINK \"x\" </w:instrText></w:r>" + run("collegamento")),
     .text = "collegamento"},
    {.name = "text_box_read_once",
     .body = para("<w:r><mc:AlternateContent><mc:Choice><w:txbxContent>" + para(run("riquadro")) +
                  "</w:txbxContent></mc:Choice><mc:Fallback><w:txbxContent>" + para(run("riquadro")) +
                  "</w:txbxContent></mc:Fallback></mc:AlternateContent></w:r>"),
     .text = "riquadro"},
    // Former bugs.
    // A word split across runs came back with a space in the middle, so a
    // tax code escaped detection.
    {.name = "split_runs_joined",
     .body = para(run("RSSMRA80") + R"(<w:r><w:rPr><w:b/></w:rPr><w:t>A01H501U</w:t></w:r>)"),
     .text = "RSSMRA80A01H501U"},
    {.name = "three_way_split", .body = para(run("IT60") + run("X0542811101") + run("000000123456")), .text = "IT60X0542811101000000123456"},
    // Former faults: these run elements gave nothing, so the words around
    // them fused ("RossiBianchi").
    {.name = "no_break_hyphen",
     .body = para("<w:r><w:t>Rossi</w:t><w:noBreakHyphen/><w:t>Bianchi</w:t></w:r>"),
     .text = "Rossi\u2011Bianchi"},
    {.name = "soft_hyphen_prints_nothing",
     .body = para("<w:r><w:t>protezio</w:t><w:softHyphen/><w:t>ne</w:t></w:r>"),
     .text = "protezione"},
    {.name = "symbol_of_a_unicode_character",
     .body = para(R"(<w:r><w:t>10</w:t><w:sym w:font="Arial" w:char="20AC"/><w:t>al mese</w:t></w:r>)"),
     .text = "10\u20ACal mese"},
    {.name = "symbol_in_lower_case_hex",
     .body = para(R"(<w:r><w:t>a</w:t><w:sym w:font="Symbol" w:char="03b1"/><w:t>b</w:t></w:r>)"),
     .text = "a\u03B1b"},
    {.name = "symbol_font_glyph_is_a_gap",
     .body = para(R"(<w:r><w:t>Mario</w:t><w:sym w:font="Wingdings" w:char="F0E0"/><w:t>Rossi</w:t></w:r>)"),
     .text = "Mario Rossi"},
    {.name = "symbol_without_a_code_is_a_gap",
     .body = para(R"(<w:r><w:t>uno</w:t><w:sym w:font="Symbol"/><w:t>due</w:t></w:r>)"),
     .text = "uno due"},
    {.name = "symbol_of_a_control_or_surrogate_is_a_gap",
     .body = para(R"(<w:r><w:t>a</w:t><w:sym w:char="0007"/><w:t>b</w:t><w:sym w:char="D800"/><w:t>c</w:t></w:r>)"),
     .text = "a b c"},
    // Outside a run these names are no characters.
    {.name = "symbol_outside_a_run_ignored",
     .body = para(R"(<w:pPr><w:sym w:char="0041"/></w:pPr>)" + run("testo")),
     .text = "testo"},
};

INSTANTIATE_TEST_SUITE_P(Bodies, DocxBodyTest, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocxText, EstimateCountsTextBeforeTrim) {
  // A tab and 2999 letters: 3000 bytes, one page; one more letter crosses
  // into a second, though the trimmed text is 3000 bytes.
  const std::string letters(2999, 'x');
  const auto one = extract_document_bytes(make_docx(para("<w:r><w:tab/></w:r>" + run(letters))), DocumentKind::Docx);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->num_pages, 1U);
  const auto two = extract_document_bytes(make_docx(para("<w:r><w:tab/></w:r>" + run(letters + "x"))), DocumentKind::Docx);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->num_pages, 2U);
  EXPECT_EQ(two->text, letters + "x");
}

TEST(DocxText, OtherPrefixForTheMainNamespace) {
  const std::string document =
      R"(<x:document xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><x:body>)"
      R"(<x:p><x:r><x:t>uno</x:t></x:r></x:p><x:p><x:r><x:t>due</x:t></x:r></x:p></x:body></x:document>)";
  const auto result = extract_document_bytes(make_docx_with_document(document), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, "uno\n\ndue");
}

// Former fault: only the root's declarations were looked at, so a document
// that declared the WordprocessingML namespace lower down came out empty,
// and one that rebound "w" elsewhere was read as Word text.
struct NamespaceCase {
  std::string_view name;
  std::string document;
  std::string text;
};

class DocxNamespaces : public ::testing::TestWithParam<NamespaceCase> {};

TEST_P(DocxNamespaces, ResolvedWhereDeclared) {
  const auto result = extract_document_bytes(make_docx_with_document(GetParam().document), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, GetParam().text);
}

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";

const NamespaceCase kNamespaceCases[] = {
    {"declared_on_the_body",
     std::string(R"(<document><x:body xmlns:x=")") + std::string(kMain) +
         R"("><x:p><x:r><x:t>uno</x:t></x:r></x:p></x:body></document>)",
     "uno"},
    {"declared_on_each_paragraph",
     std::string(R"(<d><p:p xmlns:p=")") + std::string(kStrict) + R"("><p:r><p:t>uno</p:t></p:r></p:p><q:p xmlns:q=")" +
         std::string(kMain) + R"("><q:r><q:t>due</q:t></q:r></q:p></d>)",
     "uno\n\ndue"},
    {"default_namespace_below_the_root",
     std::string(R"(<root><body xmlns=")") + std::string(kMain) + R"("><p><r><t>senza prefisso</t></r></p></body></root>)",
     "senza prefisso"},
    {"declaration_ends_with_its_element",
     std::string(R"(<w:document xmlns:w=")") + std::string(kMain) + R"("><w:body><w:p><w:r><w:t>dentro</w:t></w:r></w:p>)" +
         R"(<w:p xmlns:w="urn:altro"><w:r><w:t>estraneo</w:t></w:r></w:p><w:p><w:r><w:t>dopo</w:t></w:r></w:p>)" +
         R"(</w:body></w:document>)",
     "dentro\n\ndopo"},
    {"attribute_prefix_resolved_too",
     std::string(R"(<w:document xmlns:w=")") + std::string(kMain) + R"("><w:body><w:p><w:r><w:t>x</w:t>)" +
         R"(<w:sym xmlns:s=")" + std::string(kMain) + R"(" s:char="00E8"/></w:r></w:p></w:body></w:document>)",
     "x\u00E8"},
};

INSTANTIATE_TEST_SUITE_P(Documents, DocxNamespaces, ::testing::ValuesIn(kNamespaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocxText, DoctypeEntitiesAreNeverExpanded) {
  // A billion-laughs document: its entity is left as written, never expanded.
  std::string document = R"(<?xml version="1.0"?><!DOCTYPE w:document [<!ENTITY a0 "aaaaaaaaaa">)";
  for (int i = 1; i < 9; ++i) {
    document += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) document += "&a" + std::to_string(i - 1) + ";";
    document += "\">";
  }
  document += R"(]><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
              "<w:p><w:r><w:t>x&a8;y</w:t></w:r></w:p></w:body></w:document>";
  const auto result = extract_document_bytes(make_docx_with_document(document), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value()) << result.error().message();
  EXPECT_EQ(result->text, "x&a8;y");
}

TEST(DocxText, InvalidUtf8InsideXmlBecomesReplacement) {
  const auto result = extract_document_bytes(make_docx(para(run("citt\xE0"))), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, "citt\uFFFD");
}

TEST(DocxText, DeepNestingDoesNotExhaustTheStack) {
  std::string body;
  constexpr int kDepth = 200000;
  for (int i = 0; i < kDepth; ++i) body += "<w:sdt>";
  body += para(run("profondo"));
  for (int i = 0; i < kDepth; ++i) body += "</w:sdt>";
  const auto result = extract_document_bytes(make_docx(body), DocumentKind::Docx);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, "profondo");
}

// Damaged packages, each named for its fault.
struct PackageCase {
  std::string_view name;
  std::string bytes;
  std::string_view message;
};

class DocxPackageTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(DocxPackageTest, ExtractionFailed) {
  const TempFolder dir;
  const auto result = extract_document_text(dir.write("documento.docx", GetParam().bytes));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, Code::ExtractionFailed);
  EXPECT_EQ(result.error().message(), GetParam().message);
}

std::string truncated_docx() {
  const std::string whole = make_docx(para(run("testo")));
  return whole.substr(0, whole.size() / 2);
}

const PackageCase kPackageCases[] = {
    {.name = "not_a_zip",
     .bytes = "questo non è un archivio",
     .message = "Impossibile estrarre il testo dal documento: il file non è un archivio DOCX valido"},
    {.name = "empty_file",
     .bytes = "",
     .message = "Impossibile estrarre il testo dal documento: il file non è un archivio DOCX valido"},
    // Word saves a password-protected document as an OLE compound file.
    {.name = "password_docx_is_ole_file",
     .bytes = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
     .message = "Impossibile estrarre il testo dal documento: il file non è un archivio DOCX valido"},
    {.name = "truncated_docx",
     .bytes = truncated_docx(),
     .message = "Impossibile estrarre il testo dal documento: il file non è un archivio DOCX valido"},
    {.name = "no_document_xml",
     .bytes = make_zip({{"word/styles.xml", "<w:styles/>"}}),
     .message = "Impossibile estrarre il testo dal documento: manca word/document.xml"},
    {.name = "broken_xml",
     .bytes = make_docx_with_document("<w:document><w:body><w:p></w:body></w:document>"),
     .message = "Impossibile estrarre il testo dal documento: XML di word/document.xml non valido (byte 27)"},
    {.name = "empty_document_xml",
     .bytes = make_docx_with_document(""),
     .message = "Impossibile estrarre il testo dal documento: XML di word/document.xml non valido (byte 0)"},
};

INSTANTIATE_TEST_SUITE_P(Faults, DocxPackageTest, ::testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocxLimits, ZipBombStopsAtTheLimit) {
  // Two MiB of one letter deflate to a few KiB; the limit is one MiB.
  const std::string bomb = make_docx(para(run(std::string(2 << 20, 'a'))));
  ASSERT_LT(bomb.size(), 64U << 10);
  const auto result = extract_document_bytes(bomb, DocumentKind::Docx, ExtractionOptions{.max_inflated_size = 1 << 20});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Impossibile estrarre il testo dal documento: word/document.xml supera 1 MiB una volta decompresso");
}

TEST(DocxLimits, LyingSizeInTheDirectoryIsNotTrusted) {
  // The central directory claims 10 bytes for a document.xml of 2 MiB.
  std::string bomb = make_docx(para(run(std::string(2 << 20, 'a'))));
  const std::string name = "word/document.xml";
  const std::size_t central = bomb.rfind("PK\x01\x02");
  const std::size_t entry = bomb.find(name, central) - 46;
  ASSERT_EQ(bomb.compare(entry, 4, "PK\x01\x02"), 0);
  for (int i = 0; i < 4; ++i) bomb[entry + 24 + i] = i == 0 ? 10 : 0;
  const auto result = extract_document_bytes(bomb, DocumentKind::Docx, ExtractionOptions{.max_inflated_size = 1 << 20});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().message(),
            "Impossibile estrarre il testo dal documento: word/document.xml supera 1 MiB una volta decompresso");
}

TEST(DocxLimits, AtTheLimitIsRead) {
  const std::string document = R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>ok</w:t></w:r></w:p></w:body></w:document>)";
  const auto result = extract_document_bytes(make_docx_with_document(document), DocumentKind::Docx,
                                             ExtractionOptions{.max_inflated_size = document.size()});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->text, "ok");
}

}  // namespace
}  // namespace zandrelo::extraction
