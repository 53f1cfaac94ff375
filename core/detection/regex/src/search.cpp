// Searching: the find-all rule over code units, offsets mapped to bytes.
#include <optional>

#include "haystack_access.hpp"
#include "program.hpp"

namespace zandrelo::regex {
namespace {

// PCRE2 10.42 refuses a null subject even when it is empty.
constexpr char32_t kNoCodePoints[1] = {0};
constexpr char kNoBytes[1] = {0};

tl::unexpected<SearchError> failure(engine::Outcome outcome) {
  return tl::unexpected(outcome == engine::Outcome::LimitReached ? SearchError::LimitReached : SearchError::Engine);
}

// The dialect's find-all: after an empty match the next search starts one
// unit (one character, or one byte in byte mode) later, and an empty match
// that ends where the previous match ended is dropped.
template <class ToByte>
tl::expected<std::vector<Span>, SearchError> find_all_units(engine::Matcher& matcher, const void* subject,
                                                            std::size_t length, ToByte to_byte) {
  std::vector<Span> spans;
  std::size_t pos = 0;
  std::optional<std::size_t> last_end;
  while (pos <= length) {
    std::size_t s = 0;
    std::size_t e = 0;
    const engine::Outcome outcome = matcher.find(subject, length, pos, s, e);
    if (outcome == engine::Outcome::NotFound) break;
    if (outcome != engine::Outcome::Found) return failure(outcome);
    if (s == e) {
      pos = e + 1;
      if (last_end == e) continue;
    } else {
      pos = e;
    }
    last_end = e;
    const std::size_t start_byte = to_byte(s);
    spans.push_back({start_byte, to_byte(e)});
  }
  return spans;
}

const void* bytes_of(std::string_view text) { return text.empty() ? kNoBytes : text.data(); }

const void* units_of(const std::vector<char32_t>& cps) { return cps.empty() ? kNoCodePoints : cps.data(); }

tl::expected<std::optional<Span>, SearchError> find_units(engine::Matcher& matcher, const void* subject,
                                                          std::size_t length, std::size_t start,
                                                          std::size_t& s, std::size_t& e) {
  const engine::Outcome outcome = matcher.find(subject, length, start, s, e);
  if (outcome == engine::Outcome::NotFound) return std::optional<Span>();
  if (outcome != engine::Outcome::Found) return failure(outcome);
  return std::optional<Span>(Span{s, e});
}

}  // namespace

tl::expected<std::vector<Span>, SearchError> Pattern::find_all(std::string_view text) const {
  if (program_->syntax == Syntax::PcreBytes) {
    engine::Matcher matcher(*program_->code, program_->limits);
    return find_all_units(matcher, bytes_of(text), text.size(), [](std::size_t i) { return i; });
  }
  auto haystack = Haystack::from_utf8(text);
  if (!haystack) return tl::unexpected(haystack.error());
  return find_all(*haystack);
}

tl::expected<std::vector<Span>, SearchError> Pattern::find_all(const Haystack& text) const {
  engine::Matcher matcher(*program_->code, program_->limits);
  if (program_->syntax == Syntax::PcreBytes) {
    return find_all_units(matcher, bytes_of(text.text()), text.text().size(), [](std::size_t i) { return i; });
  }
  const auto& cps = HaystackAccess::code_points(text);
  OffsetCursor cursor(text);
  return find_all_units(matcher, units_of(cps), cps.size(), [&cursor](std::size_t i) { return cursor.to_byte(i); });
}

tl::expected<std::optional<Span>, SearchError> Pattern::find(std::string_view text, std::size_t start) const {
  if (program_->syntax == Syntax::PcreBytes) {
    if (start > text.size()) return tl::unexpected(SearchError::InvalidStart);
    engine::Matcher matcher(*program_->code, program_->limits);
    std::size_t s = 0;
    std::size_t e = 0;
    return find_units(matcher, bytes_of(text), text.size(), start, s, e);
  }
  auto haystack = Haystack::from_utf8(text);
  if (!haystack) return tl::unexpected(haystack.error());
  return find(*haystack, start);
}

tl::expected<std::optional<Span>, SearchError> Pattern::find(const Haystack& text, std::size_t start) const {
  if (program_->syntax == Syntax::PcreBytes) return find(text.text(), start);
  const auto index = HaystackAccess::index_of(text, start);
  if (!index) return tl::unexpected(SearchError::InvalidStart);
  engine::Matcher matcher(*program_->code, program_->limits);
  const auto& cps = HaystackAccess::code_points(text);
  std::size_t s = 0;
  std::size_t e = 0;
  auto found = find_units(matcher, units_of(cps), cps.size(), *index, s, e);
  if (!found || !*found) return found;
  OffsetCursor cursor(text);
  const std::size_t start_byte = cursor.to_byte(s);
  return std::optional<Span>(Span{start_byte, cursor.to_byte(e)});
}

tl::expected<bool, SearchError> Pattern::is_match(std::string_view text) const {
  return find(text, 0).map([](const std::optional<Span>& s) { return s.has_value(); });
}

tl::expected<bool, SearchError> Pattern::is_match(const Haystack& text) const {
  return find(text, 0).map([](const std::optional<Span>& s) { return s.has_value(); });
}

}  // namespace zandrelo::regex
