// The user's DOCX protected in place: read back, it says the protected text
// block by block; nothing of the values or of their authors is left in any
// entry; what was not protected keeps its bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures.hpp"
#include "zandrelo/export/docx_in_place.hpp"
#include "zandrelo/export/export.hpp"
#include "zandrelo/extraction/docx_source.hpp"
#include "zandrelo/extraction/extraction.hpp"
#include "zandrelo/test_support/temp_folder.hpp"

namespace zandrelo::export_ {
namespace {

using extraction::testing::DocxPart;
using extraction::testing::make_docx_package;
using extraction::testing::word_part;

// A heading paragraph with its own style and run formatting and no value to protect; a later test
// expects it in document.xml byte for byte, which shows that untouched paragraphs are copied
// rather than rebuilt.
constexpr std::string_view kBoldHeading =
    R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:rPr><w:b/><w:color w:val="1F3864"/></w:rPr><w:t>Art. 1 Oggetto</w:t></w:r></w:p>)";

// A contract as Word leaves it: a name split across three runs, a tracked
// change, a comment, a hyperlink to an address, a header with the firm's
// address and phone, a footnote naming a person, the author in the
// properties.
std::string contract() {
  // The name value is split over three runs with bold, italic and plain formatting. The address
  // sits in a hyperlink right after a comment range. The last paragraph wraps its first run in an
  // insertion and follows it with a deletion, so the text read back has the inserted words and not
  // the deleted ones.
  const std::string body =
      std::string(kBoldHeading) +
      R"(<w:p><w:r><w:t xml:space="preserve">Il conduttore </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>Ma</w:t></w:r>)"
      R"(<w:r><w:rPr><w:i/></w:rPr><w:t>rio Ros</w:t></w:r><w:r><w:t>si</w:t></w:r>)"
      R"(<w:r><w:t xml:space="preserve"> versa il canone.</w:t></w:r></w:p>)"
      R"(<w:p><w:commentRangeStart w:id="0"/><w:r><w:t xml:space="preserve">Scrivere a </w:t></w:r><w:commentRangeEnd w:id="0"/>)"
      R"(<w:r><w:commentReference w:id="0"/></w:r><w:hyperlink r:id="rId4" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
      R"(<w:r><w:t>mario.rossi@example.it</w:t></w:r></w:hyperlink></w:p>)"
      R"(<w:p><w:ins w:id="1" w:author="Paolo Verdi" w:date="2026-01-01T00:00:00Z"><w:r><w:t xml:space="preserve">Garante: </w:t></w:r></w:ins>)"
      R"(<w:del w:id="2" w:author="Paolo Verdi"><w:r><w:delText>Luca Bianchi</w:delText></w:r></w:del><w:r><w:t>Anna Neri</w:t></w:r></w:p>)";
  // The parts beside the body: a header and a footnote carry values that must be replaced there
  // too. The comments, custom XML and thumbnail hold values that must go with their whole entry.
  // The hyperlink entry uses its target as the name and has no content. The properties carry
  // authors and a title alongside a page count that must survive.
  return make_docx_package(
      body,
      {{"word/header1.xml", "header", word_part("w:hdr", "<w:p><w:r><w:t>Studio Rossi, tel. 02 1234567</w:t></w:r></w:p>")},
       {"word/footnotes.xml", "footnotes",
        word_part("w:footnotes", R"(<w:footnote w:id="1"><w:p><w:r><w:t>Come riferito da Giulia Neri.</w:t></w:r></w:p></w:footnote>)")},
       {"word/comments.xml", "comments",
        word_part("w:comments", R"(<w:comment w:id="0" w:author="Paolo Verdi"><w:p><w:r><w:t>Verificare</w:t></w:r></w:p></w:comment>)")},
       {"mailto:mario.rossi@example.it", "hyperlink", ""},
       {"docProps/core.xml", "",
        R"(<?xml version="1.0"?><cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:creator>Paolo Verdi</dc:creator><cp:lastModifiedBy>Paolo Verdi</cp:lastModifiedBy><dc:title>Locazione Rossi</dc:title></cp:coreProperties>)"},
       {"docProps/app.xml", "",
        R"(<?xml version="1.0"?><Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"><Pages>2</Pages><Company>Studio Rossi</Company></Properties>)"},
       {"customXml/item1.xml", "", "<dati><cliente>Mario Rossi</cliente></dati>"},
       {"docProps/thumbnail.jpeg", "", "JPEG Mario Rossi"}});
}

// The replacements of these values, at their first place in the text.
std::vector<InPlaceReplacement> replacements_of(const std::string& text,
                                                const std::vector<std::pair<std::string, std::string>>& values) {
  // Offsets are byte offsets into the extracted text, and only the first occurrence of each value
  // gets a replacement.
  std::vector<InPlaceReplacement> out;
  for (const auto& [value, placeholder] : values) {
    const std::size_t at = text.find(value);
    EXPECT_NE(at, std::string::npos) << value;
    out.push_back({at, at + value.size(), value, placeholder});
  }
  return out;
}

// Replacing from the highest start down leaves every lower range pointing at the same bytes, even
// when a placeholder is longer or shorter than its value. For example, a 9-byte value at 40
// changed to an 8-byte placeholder does not move a range that starts at 10. The ranges must not
// overlap.
std::string replaced(std::string text, std::vector<InPlaceReplacement> rs) {
  std::sort(rs.begin(), rs.end(), [](const auto& a, const auto& b) { return a.start > b.start; });
  for (const auto& r : rs) text.replace(r.start, r.end - r.start, r.placeholder);
  return text;
}

// Each test gets the same package, its extracted source, the six replacements, the protected
// bytes, and those bytes read back by the same reader.
class DocxInPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = contract();
    auto source = extraction::read_docx_source(original_);
    ASSERT_TRUE(source.has_value()) << source.error().message();
    source_ = std::move(*source);
    replacements_ = replacements_of(source_.text, {{"Mario Rossi", "[NOME_1]"},
                                                   {"mario.rossi@example.it", "[EMAIL_1]"},
                                                   {"Anna Neri", "[NOME_2]"},
                                                   {"02 1234567", "[TELEFONO_1]"},
                                                   {"Studio Rossi", "[AZIENDA_1]"},
                                                   {"Giulia Neri", "[NOME_3]"}});
    auto bytes = protect_docx_in_place(source_, replacements_);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message();
    protected_ = std::move(*bytes);
    // The protected file is read with the reader that produced the offsets, so its text can be
    // compared directly with the expected text.
    auto written = extraction::read_docx_source(protected_);
    ASSERT_TRUE(written.has_value()) << written.error().message();
    written_ = std::move(*written);
  }

  std::string original_;
  extraction::DocxSource source_;
  std::vector<InPlaceReplacement> replacements_;
  std::string protected_;
  extraction::DocxSource written_;
};

// The expected text is the source with each value swapped for its placeholder. It is cut where the
// reader's comments section begins, since that part is dropped. If that marker were absent, find
// would give npos and substr would keep the whole string.
TEST_F(DocxInPlace, ReadBackItIsTheProtectedTextBlockByBlock) {
  // The comment goes with its part: the written file has no comments section.
  std::string expected = replaced(source_.text, replacements_);
  expected = expected.substr(0, expected.find("\n\n\u2014 Commenti \u2014"));
  EXPECT_EQ(written_.text, expected);
  // Beyond byte equality, both texts must also parse to the same block structure.
  EXPECT_TRUE(parse_export_text(written_.text) == parse_export_text(expected));
  EXPECT_NE(written_.text.find("Il conduttore [NOME_1] versa il canone."), std::string::npos);
  EXPECT_NE(written_.text.find("Garante: [NOME_2]"), std::string::npos);
}

TEST_F(DocxInPlace, NoValueNorAuthorLeftInAnyEntry) {
  for (const auto& [name, bytes] : written_.entries) {
    // "Ros" is the fragment that ends one of the three runs of the split name, so it catches a
    // piece left behind. The list also holds the authors, the deleted text, the comment text, the
    // title, and the "Company" element name itself.
    for (const std::string_view value : {"Mario Rossi", "Ros", "mario.rossi@example.it", "Anna Neri", "1234567",
                                         "Giulia Neri", "Paolo Verdi", "Luca Bianchi", "Studio Rossi, tel", "Verificare",
                                         "Locazione Rossi", "Company"}) {
      EXPECT_EQ(bytes.find(value), std::string::npos) << value << " in " << name;
    }
    // rfind with position 0 tests whether the name starts with the prefix. These three entries
    // must not be in the written package at all.
    EXPECT_FALSE(name.rfind("customXml/", 0) == 0 || name.rfind("docProps/thumbnail", 0) == 0 ||
                 name == "word/comments.xml")
        << name;
  }
}

// A link written as a field keeps its target in the instruction, which the
// text read back leaves out: the value is replaced there as well, in a
// complex field and in a simple one.
TEST(DocxInPlaceFields, NoValueLeftInAFieldsInstruction) {
  // The same address is written as a complex field (begin, instruction, separate, result, end) and
  // the name as a simple field whose instruction is an attribute. Neither instruction is part of
  // the extracted text, yet both must be rewritten.
  const std::string body =
      R"(<w:p><w:r><w:t xml:space="preserve">Scrivere a </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
      R"(<w:r><w:instrText xml:space="preserve"> HYPERLINK "mailto:mario.rossi@example.it" </w:instrText></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>mario.rossi@example.it</w:t></w:r>)"
      R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
      R"(<w:p><w:fldSimple w:instr=" HYPERLINK &quot;https://example.it/u/Mario Rossi&quot; "><w:r><w:t>Mario Rossi</w:t></w:r></w:fldSimple></w:p>)";
  const std::string original = extraction::testing::make_docx(body);
  auto source = extraction::read_docx_source(original);
  ASSERT_TRUE(source.has_value()) << source.error().message();
  const auto rs = replacements_of(source->text, {{"mario.rossi@example.it", "[EMAIL_1]"}, {"Mario Rossi", "[NOME_1]"}});
  auto bytes = protect_docx_in_place(*source, rs);
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message();
  auto written = extraction::read_docx_source(*bytes);
  ASSERT_TRUE(written.has_value()) << written.error().message();
  EXPECT_EQ(written->text, replaced(source->text, rs));
  for (const auto& [name, part] : written->entries) {
    EXPECT_EQ(part.find("mario.rossi@example.it"), std::string::npos) << name;
    EXPECT_EQ(part.find("Mario Rossi"), std::string::npos) << name;
  }
  // The lambda returns a reference, so the fallback is a static empty string. A missing
  // document.xml then makes the finds below fail instead of referring to a destroyed value.
  const std::string& document = [&]() -> const std::string& {
    for (const auto& [name, part] : written->entries)
      if (name == "word/document.xml") return part;
    static const std::string none;
    return none;
  }();
  EXPECT_NE(document.find(R"(HYPERLINK "mailto:[EMAIL_1]")"), std::string::npos);
  // Inside the attribute the quotes stay escaped as &quot;, so the search uses the escaped form.
  EXPECT_NE(document.find("HYPERLINK &quot;https://example.it/u/[NOME_1]&quot;"), std::string::npos);
}

TEST_F(DocxInPlace, UntouchedRunsKeepTheirBytesAndThePlaceholderTheFirstRunsFormat) {
  std::string document;
  for (const auto& [name, bytes] : written_.entries) {
    if (name == "word/document.xml") document = bytes;
  }
  EXPECT_NE(document.find(kBoldHeading), std::string::npos);
  // The placeholder takes the first run of the split value and keeps its bold. The italic run
  // remains with empty text, and the plain third run is not expected in this sequence.
  EXPECT_NE(document.find(R"(<w:r><w:rPr><w:b/></w:rPr><w:t>[NOME_1]</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t></w:t></w:r>)"),
            std::string::npos)
      << document;
  EXPECT_NE(document.find(R"(<w:r><w:t xml:space="preserve">Il conduttore </w:t></w:r>)"), std::string::npos);
  // Comment ranges and references are gone, and the tracked changes are settled: no insertion or
  // deletion markup remains.
  EXPECT_EQ(document.find("commentR"), std::string::npos);
  EXPECT_EQ(document.find("w:ins"), std::string::npos);
  EXPECT_EQ(document.find("w:del"), std::string::npos);
}

// The page count survives in the properties, so the extractor reads 2 pages rather than estimating
// them.
TEST_F(DocxInPlace, PropertiesKeepOnlyThePageCount) {
  const auto loaded = extraction::extract_document_bytes(protected_, extraction::DocumentKind::Docx);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->num_pages, 2U);
  EXPECT_FALSE(loaded->pages_estimated);
}

TEST_F(DocxInPlace, EveryXmlPartIsWellFormed) {
  const test_support::TempFolder dir;
  for (const auto& [name, bytes] : written_.entries) {
    // Only XML and relationship entries are checked. Each one overwrites the same temporary file
    // before xmllint parses it, and a non-zero exit fails the test for that entry.
    if (name.find(".xml") == std::string::npos && name.find(".rels") == std::string::npos) continue;
    const auto path = dir.write("part.xml", bytes);
    const std::string command = "xmllint --noout '" + path.native() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << name << ":\n" << bytes;
  }
}

TEST_F(DocxInPlace, OpensInLibreOfficeWhenInstalled) {
  // HOME points at the temporary folder so the converter keeps its profile there. The timeout
  // bounds a conversion that hangs. The PDF it writes must show the placeholder and not the name.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice non installato";
  const test_support::TempFolder dir;
  const auto path = dir.write("protetto.docx", protected_);
  const std::string command = "cd '" + dir.path().native() +
                              "' && HOME='" + dir.path().native() +
                              "' timeout 120 soffice --headless --convert-to pdf protetto.docx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto pdf = extraction::extract_document_text(dir.path() / "protetto.pdf");
  ASSERT_TRUE(pdf.has_value()) << pdf.error().message();
  EXPECT_NE(pdf->text.find("[NOME_1]"), std::string::npos);
  EXPECT_EQ(pdf->text.find("Mario Rossi"), std::string::npos);
}

// A named single replacement and the error code it must produce; the name becomes the instance
// name of the parameterised test.
struct RefusalCase {
  std::string_view name;
  InPlaceReplacement replacement;
  InPlaceError::Code code;
};

class DocxInPlaceRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DocxInPlaceRefusals, Refused) {
  const auto source = extraction::read_docx_source(contract());
  ASSERT_TRUE(source.has_value());
  const InPlaceReplacement r = GetParam().replacement;
  // std::span over one element hands the function exactly one replacement.
  const auto bytes = protect_docx_in_place(*source, std::span(&r, 1));
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().code, GetParam().code);
}

// Offset 0 holds the heading text, not the stated value. The second range lies past the end of the
// text, and the third is empty. Each counts as the text having changed.
const RefusalCase kRefusals[] = {
    {"value_not_at_its_place", {0, 5, "Mario", "[NOME_1]"}, InPlaceError::Code::TextChanged},
    {"range_past_the_text", {1000000, 1000005, "Mario", "[NOME_1]"}, InPlaceError::Code::TextChanged},
    {"empty_range", {3, 3, "", "[NOME_1]"}, InPlaceError::Code::TextChanged},
};

INSTANTIATE_TEST_SUITE_P(Replacements, DocxInPlaceRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DocxInPlaceRefusal, ValueInAMarkerLine) {
  const auto source = extraction::read_docx_source(contract());
  ASSERT_TRUE(source.has_value());
  // This word appears nowhere in the package's runs, so it is a section label that the reader adds
  // to the text. A replacement there has no run to land in.
  const std::string marker = "Intestazione";
  const std::size_t at = source->text.find(marker);
  const InPlaceReplacement r{at, at + marker.size(), marker, "[X]"};
  const auto bytes = protect_docx_in_place(*source, std::span(&r, 1));
  ASSERT_FALSE(bytes.has_value());
  EXPECT_EQ(bytes.error().code, InPlaceError::Code::NotInRuns);
}

TEST(DocxInPlaceMessages, ExactText) {
  // The user-facing messages are fixed strings. WriteFailed appends its detail after a colon,
  // while the other two ignore an empty detail.
  EXPECT_EQ((InPlaceError{InPlaceError::Code::TextChanged, {}}).message(),
            "Il documento originale è cambiato dopo il caricamento: caricalo di nuovo");
  EXPECT_EQ((InPlaceError{InPlaceError::Code::NotInRuns, {}}).message(),
            "Un dato da proteggere non si trova nel testo del documento originale");
  EXPECT_EQ((InPlaceError{InPlaceError::Code::WriteFailed, "disco pieno"}).message(), "Scrittura del file fallita: disco pieno");
}

}  // namespace
}  // namespace zandrelo::export_
