// zandrelo/extraction/docx_source.hpp — a DOCX taken apart for a protected
// copy of itself.
//
// The writer of the protected original (zandrelo/export) edits the file's
// own XML: it needs to know, for each byte of the text the user saw, which
// run's character data it came from, and which markup a cleaned copy
// leaves out. This reads a DOCX exactly as `extract_document_text` does and
// keeps that map.
//
//   auto source = extraction::read_docx_source(bytes);
//   source->text == extract_document_bytes(bytes, DocumentKind::Docx)->text
//   for (const auto& part : source->parts) for (const auto& piece : part.pieces)
//     // text [piece.text_offset, +piece.length) came from
//     // entry(part.name) [piece.xml_begin, piece.xml_end)
//
// Refused as `extract_document_bytes` refuses the file (the same
// ExtractionError), within the same limits, which hold for all the entries
// read together.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/extraction/extraction.hpp"

namespace zandrelo::extraction {

struct DocxSourcePiece {
  std::size_t text_offset;  // in `DocxSource::text`
  std::size_t length;
  std::size_t xml_begin;  // the run text's character data in the part's XML,
  std::size_t xml_end;    // as written (escapes not decoded)
  bool cdata;             // within a CDATA section
};

struct DocxSourceRange {
  std::size_t begin;
  std::size_t end;
};

struct DocxSourcePart {
  std::string name;  // "word/document.xml", "word/header1.xml", ...
  std::vector<DocxSourcePiece> pieces;
  // Markup a cleaned copy leaves out: comment anchors, tracked deletions and
  // formatting changes, the tags of tracked insertions. May nest.
  std::vector<DocxSourceRange> removals;
};

struct DocxSource {
  std::string text;  // as extraction gives it: trimmed
  std::vector<DocxSourcePart> parts;
  // Every entry of the package inflated, in the archive's order.
  std::vector<std::pair<std::string, std::string>> entries;
};

[[nodiscard]] tl::expected<DocxSource, ExtractionError> read_docx_source(std::string_view bytes,
                                                                       const ExtractionOptions& options = {});

}  // namespace zandrelo::extraction
