// Fixtures made in memory: zips, DOCX packages and small PDFs, written by
// hand so that every byte of a test input is visible in the test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zandrelo::extraction::testing {

struct ZipEntry {
  std::string name;
  std::string content;
};

// A zip archive (deflated entries) built with libzip in memory.
std::string make_zip(const std::vector<ZipEntry>& entries);

// A DOCX package whose word/document.xml is `document_xml` as given.
std::string make_docx_with_document(std::string document_xml);

// A DOCX package whose body is `body_xml` (w:p and w:tbl elements).
std::string make_docx(std::string_view body_xml);

// A PDF with one page per content stream, Helvetica as /F1.
std::string make_pdf(const std::vector<std::string>& page_contents);

// A content stream that shows `text` (plain ASCII, no parentheses) on a page.
std::string show_text(std::string_view text);

// A fresh folder, removed with its content at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// Collects what is written to file descriptor 2 while it lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Restores stderr and returns what was written.
  std::string finish();

 private:
  int saved_ = -1;
  std::FILE* sink_ = nullptr;
};

}  // namespace zandrelo::extraction::testing
