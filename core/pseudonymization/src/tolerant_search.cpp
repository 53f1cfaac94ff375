#include <algorithm>

#include "restore_steps.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::pseudonymization {
namespace {

bool is_white_space_at(std::string_view text, std::size_t pos, std::size_t& length) {
  const utf8::Decoded d = utf8::decode(text, pos);
  length = d.length;
  return d.valid && utf8::is_white_space(d.code_point);
}

// Start of the white-space run that ends at `pos`.
std::size_t white_space_run_before(std::string_view text, std::size_t pos) {
  while (pos > 0) {
    const std::size_t previous = utf8::floor_boundary(text, pos - 1);
    std::size_t length = 0;
    if (!is_white_space_at(text, previous, length) || previous + length != pos) break;
    pos = previous;
  }
  return pos;
}

// End of the white-space run that starts at `pos`.
std::size_t white_space_run_after(std::string_view text, std::size_t pos) {
  std::size_t length = 0;
  while (pos < text.size() && is_white_space_at(text, pos, length)) pos += length;
  return pos;
}

// The inner text could start inside the "**[ " before another occurrence.
bool may_start_a_prefix(std::string_view inner) {
  const char first = inner.front();
  if (first == '*' || first == '[' || first == '<') return true;
  std::size_t length = 0;
  return is_white_space_at(inner, 0, length);
}

constexpr std::size_t kBracketAndAsterisks = 3;  // ASCII bytes around the white space

}  // namespace

bool is_searchable_placeholder(std::string_view placeholder) {
  return std::any_of(placeholder.begin(), placeholder.end(), [](char c) { return c != '[' && c != ']'; });
}

std::string_view inner_text(std::string_view placeholder) {
  while (!placeholder.empty() && placeholder.front() == '[') placeholder.remove_prefix(1);
  while (!placeholder.empty() && placeholder.back() == ']') placeholder.remove_suffix(1);
  return placeholder;
}

std::string escape_for_pattern(std::string_view literal) {
  // The dialect's meta characters; every other character, "<" and ">"
  // included (escaped, they would be word boundaries), stands for itself.
  constexpr std::string_view kMeta = "\\.+*?()|[]{}^$#&-~";
  std::string out;
  out.reserve(literal.size() * 2);
  for (const char c : literal) {
    if (kMeta.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string tolerant_pattern_source(std::string_view placeholder) {
  const std::string inner = escape_for_pattern(inner_text(placeholder));
  return R"(\*{0,2}[\[<]\s*)" + inner + R"(\s*[\]>]\*{0,2}|\b)" + inner + R"(\b)";
}

std::optional<regex::Span> TolerantSearch::first_match_in_whole_text(std::string_view text,
                                                                     const regex::Pattern& pattern) {
  // A different view is a different text even without text_changed().
  if (!converted_ || converted_text_.data() != text.data() || converted_text_.size() != text.size()) {
    haystack_.reset();
    if (auto h = regex::Haystack::from_utf8(text)) haystack_.emplace(std::move(*h));
    converted_text_ = text;
    converted_ = true;
  }
  if (!haystack_) return std::nullopt;
  auto found = pattern.find(*haystack_);
  if (!found) return std::nullopt;
  return *found;
}

std::optional<regex::Span> TolerantSearch::first_match(std::string_view text, std::string_view placeholder) {
  // A text that is not UTF-8 cannot be searched at all, even where a
  // window would be.
  // A different view is a different text even without text_changed().
  if (!checked_ || checked_text_.data() != text.data() || checked_text_.size() != text.size()) {
    valid_ = carry_validity_ || utf8::is_valid(text);
    carry_validity_ = false;
    checked_ = true;
    checked_text_ = text;
  }
  if (!valid_) return std::nullopt;
  const std::string_view inner = inner_text(placeholder);
  if (inner.empty()) return std::nullopt;
  // One pattern per entry that had no exact occurrence, dropped after its
  // search.
  const auto pattern = regex::Pattern::compile(tolerant_pattern_source(placeholder));
  if (!pattern) return std::nullopt;
  if (may_start_a_prefix(inner)) return first_match_in_whole_text(text, *pattern);

  for (std::size_t y = text.find(inner); y != std::string_view::npos; y = text.find(inner, y + 1)) {
    const std::size_t run = white_space_run_before(text, y);
    const std::size_t start = utf8::floor_boundary(text, run - std::min(run, kBracketAndAsterisks));
    const std::size_t from = start > 0 ? utf8::floor_boundary(text, start - 1) : 0;  // one character of context
    const std::size_t after = y + inner.size();
    const std::size_t one_past = after < text.size() ? after + utf8::decode(text, after).length : after;
    const std::size_t to = std::max(
        one_past,
        utf8::ceil_boundary(text, std::min(text.size(), white_space_run_after(text, after) + kBracketAndAsterisks)));
    const auto window = regex::Haystack::from_utf8(text.substr(from, to - from));
    if (!window) return std::nullopt;
    const auto found = pattern->find(*window, start - from);
    if (!found) return std::nullopt;  // the work limit: the answer is unknown
    if (*found && (*found)->start + from <= y) return regex::Span{(*found)->start + from, (*found)->end + from};
  }
  return std::nullopt;
}

std::optional<regex::Span> tolerant_match_in_whole_text(std::string_view text, std::string_view placeholder) {
  const auto pattern = regex::Pattern::compile(tolerant_pattern_source(placeholder));
  if (!pattern) return std::nullopt;
  const auto haystack = regex::Haystack::from_utf8(text);
  if (!haystack) return std::nullopt;
  const auto found = pattern->find(*haystack);
  if (!found) return std::nullopt;
  return *found;
}

}  // namespace zandrelo::pseudonymization
