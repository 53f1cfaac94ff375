#include "scan_pattern.hpp"

#include <utility>

namespace zandrelo::leak_scanner {

ScanPattern::ScanPattern(std::string_view source) {
  regex::CompileOptions options;
  options.syntax = regex::Syntax::PcreBytes;
  if (auto p = regex::Pattern::compile(source, options)) pattern_.emplace(std::move(*p));
}

std::optional<std::vector<regex::Span>> ScanPattern::find_all(std::string_view text) const {
  if (!pattern_) return std::nullopt;
  auto spans = pattern_->find_all(text);
  if (!spans) return std::nullopt;
  return std::move(*spans);
}

std::optional<bool> ScanPattern::is_match(std::string_view text) const {
  if (!pattern_) return std::nullopt;
  const auto found = pattern_->is_match(text);
  if (!found) return std::nullopt;
  return *found;
}

}  // namespace zandrelo::leak_scanner
