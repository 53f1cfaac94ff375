/*
 * Builds in-memory inputs for the extraction tests. It makes ZIP archives and DOCX packages with
 * libzip, minimal hand-written PDFs with a computed cross-reference table, grey images rendered
 * from a PDF by poppler, and PNG, JPEG and TIFF encodings with Leptonica. The builders chain:
 * make_docx goes through make_docx_with_document and make_docx_package through word_part, both
 * ending in make_zip. make_pdf and make_pdf_pages end in pdf_of_objects, and scanned_letter types
 * letter_lines with make_pdf_pages and then rasterizes the result with render_pdf_page. A
 * GreyImage is row-major, one byte per pixel, width times height bytes, which to_pix,
 * turned_quarter and the PDF image object all assume. Every failure throws std::runtime_error with
 * a short tag.
 */
#include "fixtures.hpp"

#include <leptonica/allheaders.h>
#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#include <zip.h>

#include <cstring>
#include <memory>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <stdexcept>

namespace zandrelo::extraction::testing {

// Writes the archive into an empty growable buffer source, then reopens that source and reads the
// finished bytes back.
std::string make_zip(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (target == nullptr) throw std::runtime_error("zip source");
  // zip_close frees the archive's source; the extra reference keeps target alive so its bytes can
  // be read after closing, and zip_source_free below drops it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip open");
  for (const ZipEntry& entry : entries) {
    // With freep 0 the buffer is referenced, not owned; entry.content must stay alive until
    // zip_close, which is when the data is actually written.
    zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    if (content == nullptr || zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("zip add");
    }
  }
  // Only here is the archive compressed and written into target.
  if (zip_close(archive) != 0) throw std::runtime_error("zip close");

  std::string bytes;
  if (zip_source_open(target) != 0) throw std::runtime_error("zip reopen");
  char buffer[4096];
  zip_int64_t got = 0;
  // Reads in 4 KiB chunks until zip_source_read returns 0 at the end of the buffer.
  while ((got = zip_source_read(target, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

// Minimal package: content types, a root relationship pointing at word/document.xml, and the given
// XML stored verbatim, so tests can supply malformed or unusual documents.
std::string make_docx_with_document(std::string document_xml) {
  return make_zip({
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
      {"word/document.xml", std::move(document_xml)},
  });
}

// Wraps body_xml in w:document and w:body with the w and mc namespaces declared, then packages it.
std::string make_docx(std::string_view body_xml) {
  return make_docx_with_document(
      std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                  R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                  R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)") +
      std::string(body_xml) + "</w:body></w:document>");
}

// For example, word_part("w:hdr", "<w:p/>") yields the XML declaration followed by <w:hdr
// xmlns:w="..."><w:p/></w:hdr>. root is used for both the opening and the closing tag.
std::string word_part(std::string_view root, std::string_view inner) {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><)") + std::string(root) +
         R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" + std::string(inner) + "</" +
         std::string(root) + ">";
}

// Unlike make_docx_with_document, it declares a default XML content type so extra parts have one,
// and it writes word/_rels/document.xml.rels from parts.
std::string make_docx_package(std::string_view body_xml, const std::vector<DocxPart>& parts) {
  std::string rels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  std::vector<ZipEntry> entries{
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
      {"word/document.xml", word_part("w:document", "<w:body>" + std::string(body_xml) + "</w:body>")},
  };
  // Relationship ids start at rId1 and advance only for parts that get a relationship, so they
  // stay consecutive.
  int id = 1;
  for (const DocxPart& part : parts) {
    // A mailto: target becomes an external relationship, kept whole, with no zip entry unless xml
    // is given.
    if (!part.relationship.empty() && part.name.rfind("mailto:", 0) == 0) {
      rels += R"(<Relationship Id="rId)" + std::to_string(id++) +
              R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + part.relationship +
              R"(" Target=")" + part.name + R"(" TargetMode="External"/>)";
    } else if (!part.relationship.empty() && part.name.rfind("word/", 0) == 0) {
      // Targets are relative to word/, so substr(5) drops that prefix; "word/header1.xml" becomes
      // "header1.xml". Names with neither prefix, or an empty relationship, get no relationship.
      rels += R"(<Relationship Id="rId)" + std::to_string(id++) +
              R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + part.relationship +
              R"(" Target=")" + part.name.substr(5) + R"("/>)";
    }
    // An empty xml adds only the relationship, which lets a test point at a part that is absent
    // from the archive.
    if (!part.xml.empty()) entries.push_back({part.name, part.xml});
  }
  rels += "</Relationships>";
  // The document rels entry is written even when parts is empty, with no relationships inside.
  entries.push_back({"word/_rels/document.xml.rels", rels});
  return make_zip(entries);
}

namespace {

// The objects numbered from 1, the first the catalog, with their xref.
std::string pdf_of_objects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The xref needs the byte offset of each "N 0 obj" header, so it is taken before the object is
    // appended.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // The subsection starts at object 0, the mandatory free entry, so it counts objects.size() + 1
  // entries.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    // Each entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space,
    // n, a space and a newline. The 21st byte holds snprintf's terminating NUL.
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  // /Size matches the xref count, and startxref holds the offset of the "xref" keyword recorded
  // above.
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

std::string show_text(std::string_view text) {
  // The text goes into a PDF literal string as is, so any parentheses or backslashes in it must
  // already be balanced or escaped by the caller.
  return "BT /F1 12 Tf 72 720 Td (" + std::string(text) + ") Tj ET";
}

std::string make_pdf(const std::vector<std::string>& page_contents) {
  // Objects: 1 catalog, 2 pages, 3 font, then a page and its content each.
  std::vector<std::string> objects;
  std::string kids;
  for (std::size_t i = 0; i < page_contents.size(); ++i) {
    // Page i is object 4 + 2i and its content 5 + 2i; two pages give "4 0 R 6 0 R ". With no
    // pages, Kids is empty and Count is 0.
    kids += std::to_string(4 + 2 * i) + " 0 R ";
  }
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                    std::to_string(page_contents.size()) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < page_contents.size(); ++i) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(5 + 2 * i) + " 0 R >>");
    // /Length counts only the content bytes, not the newline added before endstream.
    objects.push_back("<< /Length " + std::to_string(page_contents[i].size()) + " >>\nstream\n" +
                      page_contents[i] + "\nendstream");
  }
  return pdf_of_objects(objects);
}

std::string show_lines(const std::vector<std::string>& lines, double size, double height) {
  // Example: size 13 and height 396 give a leading of 19.5 and a first baseline at 396 - 36 - 13 =
  // 347. std::to_string prints six decimals, such as 13.000000, which PDF accepts as a number.
  const double leading = size * 1.5;
  std::string out = "BT /F1 " + std::to_string(size) + " Tf " + std::to_string(leading) + " TL 36 " +
                    std::to_string(height - 36 - size) + " Td";
  // T* after each line moves down by the leading set with TL; lines are unescaped, as in
  // show_text.
  for (const std::string& line : lines) out += " (" + line + ") Tj T*";
  return out + " ET";
}

std::string make_pdf_pages(const std::vector<PdfPage>& pages) {
  // Objects: 1 catalog, 2 pages, 3 font, then per page: the page, its
  // content and its image (null without one).
  std::vector<std::string> objects;
  std::string kids;
  // Three objects per page: the page at 4 + 3i, its content at 5 + 3i and its image at 6 + 3i.
  for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(4 + 3 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PdfPage& page = pages[i];
    const std::string w = std::to_string(page.width_pt);
    const std::string h = std::to_string(page.height_pt);
    std::string content;
    std::string xobject;
    if (page.scan) {
      // The scan is drawn first, scaled by cm to fill the whole MediaBox, so page.content paints
      // over it.
      content = "q " + w + " 0 0 " + h + " 0 0 cm /Im1 Do Q\n";
      xobject = " /XObject << /Im1 " + std::to_string(6 + 3 * i) + " 0 R >>";
    }
    content += page.content;
    // /Rotate is passed through unchecked, so a test can rotate the page.
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h + "] /Rotate " +
                      std::to_string(page.rotate) + " /Resources << /Font << /F1 3 0 R >>" + xobject +
                      " >> /Contents " + std::to_string(5 + 3 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    if (page.scan) {
      const GreyImage& scan = *page.scan;
      // Raw unfiltered 8-bit grey samples; /Length is the pixel count, so pixels must hold exactly
      // width times height bytes.
      objects.push_back("<< /Type /XObject /Subtype /Image /Width " + std::to_string(scan.width) + " /Height " +
                        std::to_string(scan.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
                        std::to_string(scan.pixels.size()) + " >>\nstream\n" +
                        std::string(scan.pixels.begin(), scan.pixels.end()) + "\nendstream");
    } else {
      // The slot is filled even without a scan, so later pages keep the 3i numbering.
      objects.emplace_back("null");
    }
  }
  return pdf_of_objects(objects);
}

GreyImage render_pdf_page(std::string_view pdf, int index, double dpi) {
  const std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
  if (!document) throw std::runtime_error("pdf load");
  const std::unique_ptr<poppler::page> page(document->create_page(index));
  if (!page) throw std::runtime_error("pdf page");
  poppler::page_renderer renderer;
  // Gray8 output gives one byte per pixel, but rows may be padded, hence the separate row stride
  // used below.
  renderer.set_image_format(poppler::image::format_gray8);
  renderer.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
  if (!image.is_valid()) throw std::runtime_error("pdf render");
  GreyImage out;
  out.width = static_cast<std::uint32_t>(image.width());
  out.height = static_cast<std::uint32_t>(image.height());
  // Only the integer part of dpi is kept.
  out.dpi = static_cast<std::uint32_t>(dpi);
  out.pixels.resize(std::size_t{out.width} * out.height);
  for (std::uint32_t y = 0; y < out.height; ++y) {
    // Copies row by row using bytes_per_row as the source stride, packing the rows to exactly
    // width bytes.
    std::memcpy(out.pixels.data() + std::size_t{y} * out.width,
                image.const_data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.bytes_per_row()),
                out.width);
  }
  return out;
}

// Turns the image a quarter turn clockwise; in a 3-wide, 2-high image, pixel (0, 0) lands at
// column 1, row 0 of the 2-wide result.
GreyImage turned_quarter(const GreyImage& image) {
  GreyImage out;
  out.width = image.height;
  out.height = image.width;
  out.dpi = image.dpi;
  out.pixels.resize(image.pixels.size());
  // Source (x, y) lands at (height - 1 - y, x).
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      out.pixels[std::size_t{x} * out.width + (image.height - 1 - y)] = image.pixels[std::size_t{y} * image.width + x];
    }
  }
  return out;
}

const std::vector<std::string>& letter_lines() {
  // Built on first use: test tables made before main() read it.
  static const std::vector<std::string> lines{
    "Spett.le Studio Legale Bianchi",
    "Oggetto: richiesta di rimborso",
    "Il sottoscritto Mario Rossi, residente a Torino,",
    "codice fiscale RSSMRA85T10A562S, chiede",
    "l'accredito sul conto IBAN",
    "IT60 X054 2811 1010 0000 0123 456",
    "Distinti saluti.",
  };
  return lines;
}

// A 612 by 396 pt page rendered at 150 dpi comes out at about 1275 by 825 pixels.
GreyImage scanned_letter() {
  const std::string typed =
      make_pdf_pages({{.content = show_lines(letter_lines(), 13, 396), .width_pt = 612, .height_pt = 396}});
  return render_pdf_page(typed, 0, 150);
}

namespace {

struct PixFree {
  // pixDestroy takes PIX** and nulls the pointer it is given, so the deleter passes the address of
  // its own copy.
  void operator()(PIX* pix) const { pixDestroy(&pix); }
};

// The resolution is stored so the encoders can record the image's dpi.
std::unique_ptr<PIX, PixFree> to_pix(const GreyImage& image) {
  std::unique_ptr<PIX, PixFree> pix(pixCreate(static_cast<l_int32>(image.width), static_cast<l_int32>(image.height), 8));
  if (!pix) throw std::runtime_error("pix create");
  pixSetResolution(pix.get(), static_cast<l_int32>(image.dpi), static_cast<l_int32>(image.dpi));
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      pixSetPixel(pix.get(), static_cast<l_int32>(x), static_cast<l_int32>(y),
                  image.pixels[std::size_t{y} * image.width + x]);
    }
  }
  return pix;
}

// The buffer was allocated by Leptonica, so it is copied into the string and released with
// lept_free.
std::string take(l_uint8* data, size_t size) {
  std::string out(reinterpret_cast<const char*>(data), size);
  lept_free(data);
  return out;
}

}  // namespace

std::string encode_png(const GreyImage& image) {
  const auto pix = to_pix(image);
  l_uint8* data = nullptr;
  size_t size = 0;
  if (pixWriteMemPng(&data, &size, pix.get(), 0.0F) != 0) throw std::runtime_error("png write");
  return take(data, size);
}

std::string encode_jpeg(const GreyImage& image) {
  const auto pix = to_pix(image);
  l_uint8* data = nullptr;
  size_t size = 0;
  // JPEG quality 90 without progressive encoding, so the result is lossy.
  if (pixWriteMemJpeg(&data, &size, pix.get(), 90, 0) != 0) throw std::runtime_error("jpeg write");
  return take(data, size);
}

std::string encode_tiff(const std::vector<GreyImage>& pages) {
  // Leptonica appends pages to a file only, so the TIFF is made in one.
  char name[] = "/tmp/zandrelo-tiff-XXXXXX";
  // mkstemp fills in the XXXXXX and creates the file; the descriptor is closed because Leptonica
  // reopens the file by name.
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("tiff temp");
  close(fd);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto pix = to_pix(pages[i]);
    // Mode "w" truncates the file for the first page, and "a" appends each later page as a new
    // ZIP-compressed page.
    if (pixWriteTiff(name, pix.get(), IFF_TIFF_ZIP, i == 0 ? "w" : "a") != 0) throw std::runtime_error("tiff write");
  }
  size_t size = 0;
  l_uint8* data = l_binaryRead(name, &size);
  // The temporary file is removed before the read result is checked, so a failed read does not
  // leave it behind.
  std::remove(name);
  if (!data) throw std::runtime_error("tiff read");
  return take(data, size);
}

}  // namespace zandrelo::extraction::testing

// Rendering a page's text makes poppler start fontconfig, whose caches live
// until the process ends: not a leak of ours, and the sanitizer build would
// fail every test binary that renders a scan (and its test listing).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
