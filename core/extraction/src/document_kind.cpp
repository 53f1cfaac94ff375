/*
 * Maps a path's extension to a DocumentKind and a kind back to its name. extension_of takes the
 * text after the last dot of the file name, and document_kind_from_extension compares it
 * case-insensitively against fixed lists of extensions; an extension that is not valid UTF-8 or
 * matches none of them gives no kind.
 */
#include <string>

#include <zandrelo/utf8/utf8.hpp>

#include "readers.hpp"

namespace zandrelo::extraction {

std::string_view to_string(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Txt:
      return "Txt";
    case DocumentKind::Docx:
      return "Docx";
    case DocumentKind::Pdf:
      return "Pdf";
    case DocumentKind::Image:
      return "Image";
  }
  // Reached only for a value outside the listed enumerators; the caller then gets an empty view.
  return {};
}

namespace {

bool equals_ascii_lower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> extension_of(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const std::size_t dot = name.rfind('.');
  // A dot at position 0 gives no extension, so ".pdf" alone yields none, while "a.tar.gz" yields
  // "gz" and "a." yields an empty extension that matches no kind.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

std::optional<DocumentKind> document_kind_from_extension(const std::filesystem::path& path) {
  const std::optional<std::string> ext = extension_of(path);
  if (!ext || !utf8::is_valid(*ext)) return std::nullopt;
  // Only ASCII letters can lower-case into these names, so an ASCII
  // comparison is the full case-insensitive test.
  if (equals_ascii_lower(*ext, "txt")) return DocumentKind::Txt;
  if (equals_ascii_lower(*ext, "docx")) return DocumentKind::Docx;
  if (equals_ascii_lower(*ext, "pdf")) return DocumentKind::Pdf;
  for (const std::string_view image : {"png", "jpg", "jpeg", "tif", "tiff"}) {
    if (equals_ascii_lower(*ext, image)) return DocumentKind::Image;
  }
  return std::nullopt;
}

}  // namespace zandrelo::extraction
