// The XML parts of the DOCX package, written as text: the vocabulary is
// fixed and small, and only the user's texts need escaping.
#include <algorithm>
#include <type_traits>
#include <variant>

#include <zandrelo/utf8/utf8.hpp>

#include "writers.hpp"

namespace zandrelo::export_ {

// Characters that XML 1.0 forbids become spaces: one of them would make the
// whole file unreadable to a word processor.
std::string docx_run_text(std::string_view text) {
  const std::string valid = utf8::is_valid(text) ? std::string() : utf8::to_valid_lossy(text);
  const std::string_view source = valid.empty() ? text : std::string_view(valid);
  std::string out;
  out.reserve(source.size());
  for (std::size_t pos = 0; pos < source.size();) {
    const utf8::Decoded d = utf8::decode(source, pos);
    const char32_t c = d.code_point;
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xFFFE || c == 0xFFFF) {
      out += ' ';
    } else {
      out.append(source.substr(pos, d.length));
    }
    pos += d.length;
  }
  return out;
}

// Element content, escaped; the characters are those of docx_run_text. A
// carriage return is written as a reference, since a parser turns a
// literal one into a line feed. The run text is valid UTF-8, so no byte of
// a longer character is one of these.
void append_xml_text(std::string& out, std::string_view text) {
  for (const char ch : docx_run_text(text)) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      default: out += ch;
    }
  }
}

namespace {

constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                             "\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

std::string_view heading_style(std::uint8_t level) {
  if (level <= 1) return "Heading1";
  if (level == 2) return "Heading2";
  return "Heading3";
}

// One paragraph holding one run with one text, with an optional style.
void append_paragraph(std::string& out, std::string_view text, std::string_view style = {}) {
  out += "<w:p>";
  if (!style.empty()) {
    out += R"(<w:pPr><w:pStyle w:val=")";
    out += style;
    out += R"("/></w:pPr>)";
  }
  out += R"(<w:r><w:t xml:space="preserve">)";
  append_xml_text(out, text);
  out += "</w:t></w:r></w:p>";
}

// One cell per text, each holding one paragraph with one run.
void append_cells(std::string& out, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    out += "<w:tc>";
    append_paragraph(out, text);
    out += "</w:tc>";
  }
}

void append_table(std::string& out, const Table& table) {
  std::vector<const std::vector<std::string>*> rows;
  if (!table.header.empty()) rows.push_back(&table.header);
  for (const auto& row : table.rows) rows.push_back(&row);
  if (rows.empty()) return;

  std::size_t columns = 0;
  for (const auto* row : rows) columns = std::max(columns, row->size());
  // The schema requires the properties and the grid; neither sets a width
  // or a border.
  out += "<w:tbl><w:tblPr/><w:tblGrid>";
  for (std::size_t i = 0; i < columns; ++i) out += "<w:gridCol/>";
  out += "</w:tblGrid>";
  for (const auto* row : rows) {
    out += "<w:tr>";
    append_cells(out, *row);
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

void append_block(std::string& out, const ExportBlock& block) {
  std::visit(
      [&out](const auto& b) {
        using T = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<T, Heading>) {
          append_paragraph(out, b.text, heading_style(b.level));
        } else if constexpr (std::is_same_v<T, Paragraph>) {
          append_paragraph(out, b.text);
        } else if constexpr (std::is_same_v<T, List>) {
          for (const std::string& item : b.items) append_paragraph(out, "\u2022 " + item);
        } else {
          append_table(out, b);
        }
      },
      block);
}

std::string document_xml(const ExportDocument& document) {
  std::string out(kXmlDeclaration);
  out += R"(<w:document xmlns:w=")";
  out += kMainNs;
  out += R"("><w:body>)";
  append_paragraph(out, document.title, "Heading1");
  for (const ExportBlock& block : document.blocks) append_block(out, block);
  // A4 portrait: 3.5 cm at the top, 3 cm at the sides and the bottom.
  out += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
         R"(<w:pgMar w:top="1985" w:right="1701" w:bottom="1701" w:left="1701" w:header="851" w:footer="992" w:gutter="0"/>)"
         R"(</w:sectPr></w:body></w:document>)";
  return out;
}

// Heading sizes follow the PDF's (14, 12.5 and 11.5 pt, in half-points).
std::string styles_xml() {
  std::string out(kXmlDeclaration);
  out += R"(<w:styles xmlns:w=")";
  out += kMainNs;
  out += R"(">)"
         R"(<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="it-IT"/></w:rPr></w:rPrDefault>)"
         R"(<w:pPrDefault><w:pPr><w:spacing w:after="120"/></w:pPr></w:pPrDefault></w:docDefaults>)"
         R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)";
  constexpr struct {
    std::string_view id, name, outline, size;
  } kHeadings[] = {
      {"Heading1", "heading 1", "0", "28"},
      {"Heading2", "heading 2", "1", "25"},
      {"Heading3", "heading 3", "2", "23"},
  };
  for (const auto& h : kHeadings) {
    out += R"(<w:style w:type="paragraph" w:styleId=")";
    out += h.id;
    out += R"("><w:name w:val=")";
    out += h.name;
    out += R"("/><w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:uiPriority w:val="9"/><w:qFormat/>)"
           R"(<w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val=")";
    out += h.outline;
    out += R"("/></w:pPr><w:rPr><w:b/><w:bCs/><w:sz w:val=")";
    out += h.size;
    out += R"("/><w:szCs w:val=")";
    out += h.size;
    out += R"("/></w:rPr></w:style>)";
  }
  out += R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
         R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/><w:tblPr><w:tblInd w:w="0" w:type="dxa"/>)"
         R"(<w:tblCellMar><w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/>)"
         R"(<w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)"
         R"(</w:styles>)";
  return out;
}

std::string content_types_xml() {
  std::string out(kXmlDeclaration);
  out += R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
         R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
         R"(</Types>)";
  return out;
}

std::string package_relationships_xml() {
  std::string out(kXmlDeclaration);
  out += R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
         R"(</Relationships>)";
  return out;
}

std::string document_relationships_xml() {
  std::string out(kXmlDeclaration);
  out += R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
         R"(</Relationships>)";
  return out;
}

}  // namespace

std::vector<PackagePart> docx_parts(const ExportDocument& document) {
  // The content types first, as producers conventionally place them.
  return {
      {"[Content_Types].xml", content_types_xml()},
      {"_rels/.rels", package_relationships_xml()},
      {"word/document.xml", document_xml(document)},
      {"word/_rels/document.xml.rels", document_relationships_xml()},
      {"word/styles.xml", styles_xml()},
  };
}

}  // namespace zandrelo::export_
