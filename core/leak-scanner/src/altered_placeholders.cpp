#include "zandrelo/leak_scanner/altered_placeholders.hpp"

#include <unordered_set>

#include "scan_pattern.hpp"

namespace zandrelo::leak_scanner {
namespace {

bool is_placeholder_inner(std::string_view inner) {
  static const ScanPattern kForm(R"(^[A-Z_]+(?:_[0-9]+)?$)");
  if (inner.empty()) return false;
  // Undecided counts as altered: reporting it can only add a finding.
  return kForm.is_match(inner).value_or(false);
}

bool is_run_byte(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::vector<std::string> find_altered_placeholders(std::string_view text) {
  // "[" and "]" are ASCII and never part of a longer UTF-8 sequence, so
  // walking bytes visits the same brackets as walking characters.
  std::vector<std::string> found;
  std::unordered_set<std::string_view> seen;  // views into `text`
  const auto report = [&](std::string_view fragment) {
    if (seen.insert(fragment).second) found.emplace_back(fragment);
  };
  std::size_t p = 0;
  while (p < text.size()) {
    if (text[p] != '[') {
      ++p;
      continue;
    }
    const std::size_t q = text.find_first_of("[]", p + 1);
    if (q != std::string_view::npos && text[q] == ']') {
      if (!is_placeholder_inner(text.substr(p + 1, q - p - 1))) report(text.substr(p, q - p + 1));
      p = q;  // the "]" itself is passed over next
      continue;
    }
    // Unclosed: "[" and the run of capitals, digits and underscores after it.
    const std::size_t stop = q == std::string_view::npos ? text.size() : q;
    std::size_t run = p + 1;
    while (run < stop && is_run_byte(text[run])) ++run;
    report(text.substr(p, run - p));
    p = stop;
  }
  return found;
}

}  // namespace zandrelo::leak_scanner
