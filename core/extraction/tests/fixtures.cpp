#include "fixtures.hpp"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zandrelo::extraction::testing {

std::string make_zip(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (target == nullptr) throw std::runtime_error("zip source");
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip open");
  for (const ZipEntry& entry : entries) {
    zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    if (content == nullptr || zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("zip add");
    }
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip close");

  std::string bytes;
  if (zip_source_open(target) != 0) throw std::runtime_error("zip reopen");
  char buffer[4096];
  zip_int64_t got = 0;
  while ((got = zip_source_read(target, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

std::string make_docx_with_document(std::string document_xml) {
  return make_zip({
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
      {"word/document.xml", std::move(document_xml)},
  });
}

std::string make_docx(std::string_view body_xml) {
  return make_docx_with_document(
      std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                  R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                  R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)") +
      std::string(body_xml) + "</w:body></w:document>");
}

std::string word_part(std::string_view root, std::string_view inner) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><)") + std::string(root) +
         R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + std::string(inner) + "</" +
         std::string(root) + ">";
}

std::string make_docx_package(std::string_view body_xml, const std::vector<DocxPart>& parts) {
  std::string rels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::vector<ZipEntry> entries{
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
      {"word/document.xml", word_part("w:document", "<w:body>" + std::string(body_xml) + "</w:body>")},
  };
  int id = 1;
  for (const DocxPart& part : parts) {
    if (!part.relationship.empty() && part.name.rfind("mailto:", 0) == 0) {
      rels += R"(<Relationship Id="rId)" + std::to_string(id++) +
              R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + part.relationship +
              R"(" Target=")" + part.name + R"(" TargetMode="External"/>)";
    } else if (!part.relationship.empty() && part.name.rfind("word/", 0) == 0) {
      rels += R"(<Relationship Id="rId)" + std::to_string(id++) +
              R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + part.relationship +
              R"(" Target=")" + part.name.substr(5) + R"("/>)";
    }
    if (!part.xml.empty()) entries.push_back({part.name, part.xml});
  }
  rels += "</Relationships>";
  entries.push_back({"word/_rels/document.xml.rels", rels});
  return make_zip(entries);
}

std::string show_text(std::string_view text) {
  return "BT /F1 12 Tf 72 720 Td (" + std::string(text) + ") Tj ET";
}

std::string make_pdf(const std::vector<std::string>& page_contents) {
  // Objects: 1 catalog, 2 pages, 3 font, then a page and its content each.
  std::vector<std::string> objects;
  std::string kids;
  for (std::size_t i = 0; i < page_contents.size(); ++i) {
    kids += std::to_string(4 + 2 * i) + " 0 R ";
  }
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                    std::to_string(page_contents.size()) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < page_contents.size(); ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(5 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(page_contents[i].size()) + " >>\nstream\n" +
                      page_contents[i] + "\nendstream");
  }
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zandrelo::extraction::testing
