// A DOCX's text with the map back to its XML, and its entries, for the
// writer of its protected copy.
#include "zandrelo/extraction/docx_source.hpp"

#include <zandrelo/utf8/utf8.hpp>

#include "docx_document.hpp"
#include "docx_package.hpp"
#include "error_texts.hpp"

namespace zandrelo::extraction {

tl::expected<DocxSource, ExtractionError> read_docx_source(std::string_view bytes, const ExtractionOptions& options) {
  using Code = ExtractionError::Code;
  if (bytes.size() > options.max_file_size) return fail(Code::ReadFailed, file_too_large_text(options.max_file_size));
  auto doc = read_docx(bytes, options.max_inflated_size, true);
  if (!doc) return tl::unexpected(std::move(doc.error()));
  const std::string_view trimmed = utf8::trim(doc->text);
  if (trimmed.empty()) return fail(Code::NoText, "docx");
  const std::size_t lead = static_cast<std::size_t>(trimmed.data() - doc->text.data());

  DocxSource source;
  source.text = std::string(trimmed);
  for (DocxPartText& part : doc->parts) {
    DocxSourcePart out{part.name, {}, {}};
    for (const TextPiece& piece : part.text.pieces) {
      const std::size_t at = part.offset + piece.text_offset;
      // A piece wholly inside the trimmed white space is no text the user has.
      if (at + piece.length <= lead || at >= lead + trimmed.size()) continue;
      if (at < lead) continue;
      out.pieces.push_back({at - lead, piece.length, piece.xml_offset, piece.xml_end, piece.cdata});
    }
    for (const XmlRange& r : part.text.removals) out.removals.push_back({r.begin, r.end});
    source.parts.push_back(std::move(out));
  }

  auto package = DocxPackage::open(bytes, options.max_inflated_size);
  if (!package) return tl::unexpected(std::move(package.error()));
  for (std::string& name : package->names()) {
    auto entry = package->read(name);
    if (!entry) return tl::unexpected(std::move(entry.error()));
    if (*entry) source.entries.emplace_back(std::move(name), std::move(**entry));
  }
  return source;
}

}  // namespace zandrelo::extraction
