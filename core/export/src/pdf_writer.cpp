// A small PDF writer: just what the export needs, no more.
//
// Objects, in file order:
//   1 catalog (with the optional-content properties), 2 page tree,
//   3 document information, 4 Helvetica, 5 Helvetica-Bold,
//   then for page i: 6+3i the page, 7+3i its content, 8+3i its layer.
// Every page has a layer of its own, named "Livello 1", and marks all its
// content with it (BDC ... EMC). Optional content needs PDF 1.5.
// Content streams are left uncompressed: they are small, and plain
// operators keep the output inspectable.
#include <array>
#include <charconv>
#include <cstdio>

#include <zandrelo/utf8/utf8.hpp>

#include "writers.hpp"

namespace zandrelo::export_ {

namespace {

constexpr float kPointsPerMm = 2.834646F;  // 72 / 25.4
constexpr float kLeftMarginMm = 20.0F;
constexpr std::string_view kA4MediaBox = "[0 0 595.2756 841.8898]";
constexpr std::string_view kLayerName = "Livello 1";

// Locale-independent: a decimal comma would break the file, and the
// desktop shell sets the user's locale.
std::string number(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, 4);
  std::string text(buffer.data(), result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

// A literal string of WinAnsi bytes.
std::string literal_string(std::string_view bytes) {
  std::string out = "(";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '(' || ch == ')' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      out += octal;
    } else {
      out += ch;
    }
  }
  out += ')';
  return out;
}

// Information strings are read as PDFDocEncoding unless they start with a
// UTF-16BE byte-order mark, and PDFDocEncoding puts other characters than
// WinAnsi at 0x80-0xA0 (the em dash among them).
std::string utf16be_hex_string(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "<FEFF";
  const auto unit = [&out](char32_t u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const utf8::Decoded d = utf8::decode(text, pos);
    const char32_t c = d.code_point;
    if (c > 0xFFFF) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
    pos += d.length;
  }
  out += '>';
  return out;
}

std::string font_resource(PdfFont font) {
  switch (font) {
    case PdfFont::Helvetica:
      return "/F1";
    case PdfFont::HelveticaBold:
      return "/F2";
  }
  return "/F1";
}

std::string content_stream(const PdfPage& page) {
  const std::string x = number(kLeftMarginMm * kPointsPerMm);
  std::string content = "/OC /OC1 BDC\n";
  for (const PdfLine& line : page.lines) {
    content += "BT\n" + font_resource(line.font) + " " + number(line.size_pt) + " Tf\n" + x + " " +
               number(line.y_mm * kPointsPerMm) + " Td\n" + literal_string(winansi_bytes(line.text)) +
               " Tj\nET\n";
  }
  content += "EMC\n";
  return content;
}

std::string ref(std::size_t object) { return std::to_string(object) + " 0 R"; }

}  // namespace

std::string write_pdf(std::string_view title, const std::vector<PdfPage>& pages) {
  const auto page_object = [](std::size_t i) { return 6 + 3 * i; };
  std::string kids;
  std::string layers;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    kids += (i > 0 ? " " : "") + ref(page_object(i));
    layers += (i > 0 ? " " : "") + ref(page_object(i) + 2);
  }

  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + layers + "] /D << /Order [" +
                    layers + "] >> >> >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  objects.push_back("<< /Title " + utf16be_hex_string(title) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string content = content_stream(pages[i]);
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(kA4MediaBox) +
                      " /Resources << /Font << /F1 4 0 R /F2 5 0 R >> /Properties << /OC1 " +
                      ref(page_object(i) + 2) + " >> >> /Contents " + ref(page_object(i) + 1) + " >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    objects.push_back("<< /Type /OCG /Name " + literal_string(kLayerName) + " >>");
  }

  // The comment of high bytes marks the file as binary for transfer tools.
  std::string pdf = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  offsets.reserve(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace zandrelo::export_
