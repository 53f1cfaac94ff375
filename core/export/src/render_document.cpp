// The entries: the document checked for blocks, built in memory by the
// writer of the chosen format, then written out.
#include "writers.hpp"

namespace zandrelo::export_ {

tl::expected<std::string, ExportError> render_pdf(const ExportDocument& document) {
  return write_pdf(to_winansi_text(document.title), layout_pdf(document));
}

tl::expected<std::string, ExportError> render_docx(const ExportDocument& document) {
  return zip_package(docx_parts(document));
}

tl::expected<void, ExportError> render_document(const ExportDocument& document, ExportFormat format,
                                                const std::filesystem::path& destination) {
  if (document.blocks.empty()) return fail(ExportError::Code::Empty, {});
  tl::expected<std::string, ExportError> bytes;
  switch (format) {
    case ExportFormat::Pdf:
      bytes = render_pdf(document);
      break;
    case ExportFormat::Docx:
      bytes = render_docx(document);
      break;
  }
  if (!bytes) return tl::unexpected(std::move(bytes.error()));
  return write_destination(destination, *bytes);
}

}  // namespace zandrelo::export_
