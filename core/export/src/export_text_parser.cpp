// Plain text to blocks. Only line prefixes mean anything: the protected
// text goes to an AI and back, and any richer markup would turn the user's
// own asterisks and numbers into formatting.
#include <optional>

#include <zandrelo/utf8/utf8.hpp>

#include "zandrelo/export/export.hpp"

namespace zandrelo::export_ {

namespace {

std::optional<Heading> as_heading(std::string_view line) {
  // Longest marker first: "### " also begins with "#".
  constexpr std::pair<std::string_view, std::uint8_t> kMarkers[] = {{"### ", 3}, {"## ", 2}, {"# ", 1}};
  for (const auto& [marker, level] : kMarkers) {
    if (line.substr(0, marker.size()) == marker) {
      return Heading{std::string(utf8::trim(line.substr(marker.size()))), level};
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> as_list_item(std::string_view line) {
  constexpr std::string_view kMarkers[] = {"- ", "* ", "\u2022 "};
  for (const std::string_view marker : kMarkers) {
    if (line.substr(0, marker.size()) == marker) return utf8::trim(line.substr(marker.size()));
  }
  return std::nullopt;
}

// A table row: "| " and the cells joined by " | ", then " |". Only a bar
// with a space on each side parts two cells, so "a|b" stays one.
std::optional<std::vector<std::string>> as_table_row(std::string_view line) {
  if (line.size() < 2 || line.front() != '|' || line.back() != '|') return std::nullopt;
  const std::string_view inner = line.substr(1, line.size() - 2);
  constexpr std::string_view kSeparator = " | ";
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = inner.find(kSeparator, start);
    const std::size_t end = bar == std::string_view::npos ? inner.size() : bar;
    cells.emplace_back(utf8::trim(inner.substr(start, end - start)));
    if (bar == std::string_view::npos) break;
    start = bar + kSeparator.size();
  }
  return cells;
}

}  // namespace

std::vector<std::string_view> trimmed_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    // The trim also removes the carriage return of a CR LF break.
    lines.push_back(utf8::trim(text.substr(start, end - start)));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  return lines;
}

std::vector<ExportBlock> parse_export_text(std::string_view text) {
  const std::vector<std::string_view> lines = trimmed_lines(text);
  std::vector<ExportBlock> blocks;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view line = lines[i];
    if (line.empty()) {
      ++i;
    } else if (std::optional<Heading> heading = as_heading(line)) {
      blocks.emplace_back(std::move(*heading));
      ++i;
    } else if (as_table_row(line)) {
      Table table;
      for (; i < lines.size(); ++i) {
        std::optional<std::vector<std::string>> cells = as_table_row(lines[i]);
        if (!cells) break;
        table.rows.push_back(std::move(*cells));
      }
      blocks.emplace_back(std::move(table));
    } else if (as_list_item(line)) {
      List list;
      for (; i < lines.size(); ++i) {
        const std::optional<std::string_view> item = as_list_item(lines[i]);
        if (!item) break;
        list.items.emplace_back(*item);
      }
      blocks.emplace_back(std::move(list));
    } else {
      Paragraph paragraph{std::string(line)};
      for (++i; i < lines.size(); ++i) {
        const std::string_view next = lines[i];
        if (next.empty() || as_heading(next) || as_list_item(next) || as_table_row(next)) break;
        paragraph.text += ' ';
        paragraph.text += next;
      }
      blocks.emplace_back(std::move(paragraph));
    }
  }
  return blocks;
}

}  // namespace zandrelo::export_
