// The text a reader finds in an exported file, for the check that gates the
// export: each unit the writers put down, as they lay it out.
#include <cstdint>
#include <type_traits>
#include <variant>

#include "writers.hpp"
#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

namespace {

std::string join_cells(const std::vector<std::string>& cells) {
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) joined += " | ";
    joined += cells[i];
  }
  return joined;
}

// The PDF prints a text's words one space apart and wraps only between
// them, so the unwrapped line holds every line it prints, in order. The
// font filter is left out: it prints a zero-width space as "?" between
// digits that stay readable, where the check, which sees through invisible
// and look-alike characters, must get the character itself.
std::string as_laid_out(std::string_view text) { return wrap_line(text, SIZE_MAX).front(); }

class Collector {
 public:
  explicit Collector(ExportFormat format) : format_(format) {}

  void add(std::string_view unit) {
    if (!first_) out_ += '\n';
    first_ = false;
    out_ += format_ == ExportFormat::Pdf ? as_laid_out(unit) : docx_run_text(unit);
  }

  void add(const ExportBlock& block) {
    std::visit(
        [this](const auto& b) {
          using T = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<T, Heading> || std::is_same_v<T, Paragraph>) {
            add(b.text);
          } else if constexpr (std::is_same_v<T, List>) {
            for (const std::string& item : b.items) add("\u2022 " + item);
          } else {
            if (!b.header.empty()) add(join_cells(b.header));
            for (const auto& row : b.rows) add(join_cells(row));
          }
        },
        block);
  }

  std::string take() { return std::move(out_); }

 private:
  ExportFormat format_;
  std::string out_;
  bool first_ = true;
};

}  // namespace

std::string written_text(const ExportDocument& document, ExportFormat format) {
  Collector collector(format);
  collector.add(document.title);
  for (const ExportBlock& block : document.blocks) collector.add(block);
  return collector.take();
}

}  // namespace zandrelo::export_
