/*
 * Wraps a text for the rules: its UTF-8 check is made once, when a RuleText is built, and its
 * digit runs are found on first request and then kept. A RulePattern compiles its source once. Its
 * search, find and match_at answer nothing when the pattern failed to compile or the text has no
 * haystack, so callers can report the rule as incomplete.
 */
#include "rule_search.hpp"

#include <algorithm>

#include "cue_scan.hpp"

namespace zandrelo::detection {

RuleText::RuleText(std::string_view text) : bytes_(text) {
  if (auto h = regex::Haystack::from_utf8(text)) haystack_.emplace(std::move(*h));
}

const std::vector<DigitRun>& RuleText::digit_runs() const {
  // The first call fills the mutable cache, which is why a const method can set it; later calls
  // return the same vector.
  if (!digit_runs_) digit_runs_ = find_digit_runs(bytes_);
  return *digit_runs_;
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

namespace {

constexpr bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// Builds a small window around the match. `from` steps back over one whole character before start.
// `to` stretches start + max_length to a character end, then over one more character. Example: in
// an ASCII text of 30 bytes, start 10 and max_length 5 give from 9 and to 16, so the match is
// tried at window offset 1 and its span is shifted back by 9.
std::optional<std::optional<regex::Span>> RulePattern::match_at(std::string_view text, std::size_t start,
                                                                std::size_t max_length) const {
  std::size_t from = start;
  if (from > 0) {
    --from;
    while (from > 0 && is_continuation(text[from])) --from;
  }
  std::size_t to = std::min(text.size(), start + max_length);
  while (to < text.size() && is_continuation(text[to])) ++to;
  if (to < text.size()) {
    ++to;
    while (to < text.size() && is_continuation(text[to])) ++to;
  }
  const RuleText window(text.substr(from, to - from));
  if (!pattern_ || window.haystack() == nullptr) return std::nullopt;
  // Anchored: the later starts of the window are never tried.
  const auto found = pattern_->match_at(*window.haystack(), start - from);
  if (!found) return std::nullopt;
  if (!*found) return std::optional<regex::Span>{};
  return regex::Span{(*found)->start + from, (*found)->end + from};
}

}  // namespace zandrelo::detection
