// Where every line of the PDF goes. Millimetres in single precision, y
// measured up from the bottom of the page, as the writer expects it.
//
// Invariant: y is the baseline of the next line; `write_line` starts a new
// page (y back to the top) before placing a line whose step would take the
// baseline under the bottom limit, so no baseline is ever below 25.5 mm.
#include <algorithm>
#include <variant>

#include "table_row_text.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

namespace {

constexpr float kTopMm = 277.0F;
constexpr float kBottomMm = 20.0F;
constexpr float kBaseStepMm = 5.5F;

constexpr float kTitlePt = 16.0F;
constexpr std::size_t kTitleWidth = 57;
constexpr float kAfterTitleMm = 4.0F;

constexpr float kBodyPt = 11.0F;
constexpr std::size_t kBodyWidth = 84;
constexpr float kAfterBlockMm = 2.0F;

constexpr float kBeforeHeadingMm = 3.0F;
constexpr float kAfterHeadingMm = 1.5F;

float heading_size(std::uint8_t level) {
  if (level <= 1) return 14.0F;
  if (level == 2) return 12.5F;
  return 11.5F;
}

class Layout {
 public:
  Layout() { add_a4_page(); }

  void write_line(std::string_view text, float size_pt, PdfFont font) {
    if (y_ - kBaseStepMm < kBottomMm) add_a4_page();
    pages_.back().lines.push_back(PdfLine{to_winansi_text(text), size_pt, font, y_});
    y_ -= std::max(size_pt / 11.0F, 1.0F) * kBaseStepMm;
  }

  void write_wrapped(std::string_view text, std::size_t width, float size_pt, PdfFont font) {
    for (const std::string& line : wrap_line(text, width, font, size_pt)) write_line(line, size_pt, font);
  }

  void lower(float mm) { y_ -= mm; }

  std::vector<PdfPage> finish() { return std::move(pages_); }

 private:
  void add_a4_page() {
    pages_.emplace_back();
    y_ = kTopMm;
  }

  std::vector<PdfPage> pages_;
  float y_ = kTopMm;
};

void lay_out(Layout& layout, const Heading& heading) {
  const float size = heading_size(heading.level);
  layout.lower(kBeforeHeadingMm);
  layout.write_wrapped(heading.text, wrap_width(size), size, PdfFont::HelveticaBold);
  layout.lower(kAfterHeadingMm);
}

void lay_out(Layout& layout, const Paragraph& paragraph) {
  layout.write_wrapped(paragraph.text, kBodyWidth, kBodyPt, PdfFont::Helvetica);
  layout.lower(kAfterBlockMm);
}

void lay_out(Layout& layout, const List& list) {
  for (const std::string& item : list.items) {
    layout.write_wrapped("\u2022 " + item, kBodyWidth, kBodyPt, PdfFont::Helvetica);
  }
  layout.lower(kAfterBlockMm);
}

void lay_out(Layout& layout, const Table& table) {
  if (!table.header.empty()) {
    layout.write_wrapped(join_cells(table.header), kBodyWidth, kBodyPt, PdfFont::HelveticaBold);
  }
  for (const std::vector<std::string>& row : table.rows) {
    layout.write_wrapped(join_cells(row), kBodyWidth, kBodyPt, PdfFont::Helvetica);
  }
  layout.lower(kAfterBlockMm);
}

}  // namespace

std::vector<PdfPage> layout_pdf(const ExportDocument& document) {
  Layout layout;
  layout.write_wrapped(document.title, kTitleWidth, kTitlePt, PdfFont::HelveticaBold);
  layout.lower(kAfterTitleMm);
  for (const ExportBlock& block : document.blocks) {
    std::visit([&layout](const auto& b) { lay_out(layout, b); }, block);
  }
  return layout.finish();
}

}  // namespace zandrelo::export_
