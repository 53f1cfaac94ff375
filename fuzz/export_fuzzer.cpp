// The export text parser on arbitrary bytes, and both writers on what it
// gives: neither may fail on a parsed document, and no PDF line may pass the
// right margin.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/export/export.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::export_;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ExportDocument document{.title = std::string(text.substr(0, 80))};
  document.blocks = parse_export_text(text);
  if (document.blocks.empty()) document.blocks.push_back(Paragraph{""});
  for (const PdfPage& page : layout_pdf(document)) {
    for (const PdfLine& line : page.lines) {
      if (text_width_mm(line.text, line.font, line.size_pt) > 170.0F) std::abort();
    }
  }
  if (!render_pdf(document)) std::abort();
  if (!render_docx(document)) std::abort();
  return 0;
}
