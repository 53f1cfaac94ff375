// A table row as one line of text: its cells joined by " | ", as the PDF
// prints it and the export check reads it.
#pragma once

#include <string>
#include <vector>

namespace zandrelo::export_ {

inline std::string join_cells(const std::vector<std::string>& cells) {
  std::string joined;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) joined += " | ";
    joined += cells[i];
  }
  return joined;
}

}  // namespace zandrelo::export_
