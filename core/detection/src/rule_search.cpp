#include "rule_search.hpp"

namespace zandrelo::detection {

RuleText::RuleText(std::string_view text) : bytes_(text) {
  if (auto h = regex::Haystack::from_utf8(text)) haystack_.emplace(std::move(*h));
}

RulePattern::RulePattern(std::string_view source) {
  if (auto p = regex::Pattern::compile(source)) pattern_.emplace(std::move(*p));
}

std::optional<std::vector<regex::Span>> RulePattern::search(const RuleText& text) const {
  if (!pattern_ || text.haystack() == nullptr) return std::nullopt;
  auto spans = pattern_->find_all(*text.haystack());
  if (!spans) return std::nullopt;
  return std::move(*spans);
}

std::optional<std::optional<regex::Span>> RulePattern::find(const RuleText& text, std::size_t start) const {
  if (!pattern_ || text.haystack() == nullptr) return std::nullopt;
  auto found = pattern_->find(*text.haystack(), start);
  if (!found) return std::nullopt;
  return *found;
}

}  // namespace zandrelo::detection
