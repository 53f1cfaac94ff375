// Searching: the find-all rule over code units, offsets mapped to bytes.
//
// A program of the 8-bit library (byte mode, and dialect patterns that fit
// it) searches the text's own bytes, so its offsets are the caller's. A
// program of the 32-bit library searches the Haystack's UTF-32 form, whose
// character indices are mapped back to bytes.
//
// A UTF-8 program with a start filter is searched stretch by stretch: the
// filter finds the next byte a match can start with, and PCRE2 is asked for
// a match starting there or within the next `window` bytes (its offset
// limit). No match can start at a byte the filter skips, and each stretch
// PCRE2 rules out is one where none starts, so the leftmost match found is
// the one an unbounded search finds. PCRE2's own bounds hold per start
// position, not per call, so they too are met exactly as before; the
// search's meter runs across all its calls.
#include <algorithm>
#include <optional>

#include "haystack_access.hpp"
#include "program.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::regex {
namespace {

// PCRE2 10.42 refuses a null subject even when it is empty.
constexpr char32_t kNoCodePoints[1] = {0};
constexpr char kNoBytes[1] = {0};

tl::unexpected<SearchError> failure(engine::Outcome outcome) {
  return tl::unexpected(outcome == engine::Outcome::LimitReached ? SearchError::LimitReached : SearchError::Engine);
}

// The dialect's find-all over the given ranges of starts only: after an
// empty match the next search starts one unit later (one character, or one
// byte in byte mode), and an empty match that ends where the previous match
// ended is dropped; each search is bounded to the range it begins in and
// moves on to the next range when that one holds none. (find_all_utf8_in
// below is the same loop over bytes that steps a whole character.)
template <class ToByte>
tl::expected<std::vector<Span>, SearchError> find_all_units_in(engine::Matcher& matcher, const void* subject,
                                                               std::size_t length,
                                                               const std::vector<StartRange>& starts,
                                                               ToByte to_byte) {
  std::vector<Span> spans;
  std::size_t pos = 0;
  std::optional<std::size_t> last_end;
  for (const StartRange& range : starts) {
    const std::size_t last = std::min(range.last, length);
    while (pos <= last) {
      const std::size_t from = std::max(range.first, pos);
      if (from > last) break;
      std::size_t s = 0;
      std::size_t e = 0;
      const engine::Outcome outcome =
          matcher.find(subject, length, from, s, e, last == length ? engine::kNoOffsetLimit : last);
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
  }
  return spans;
}

std::size_t identity(std::size_t i) { return i; }

const void* bytes_of(std::string_view text) { return text.empty() ? kNoBytes : text.data(); }

// The stretch PCRE2 scans itself after a possible start: long enough to
// cover the separators inside a number, short enough to leave the rest of
// the prose to the filter. Where possible starts come one after another, it
// doubles each time the filter had nothing to skip.
constexpr std::size_t kFirstWindow = 32;
constexpr std::size_t kLastWindow = 4096;

// The leftmost match of a UTF-8 program that starts at or after `start` (a
// character boundary of valid UTF-8) and at or before `last` (the end of
// the text when unbounded).
// `shared`: the filter's possible starts marked for the whole text, when
// the Haystack holds them.
engine::Outcome find_utf8_from(engine::Matcher& matcher, const engine::Program& program, std::string_view text,
                               std::size_t start, std::size_t& s, std::size_t& e,
                               std::size_t last = engine::kNoOffsetLimit,
                               const StartFilter::Bits* shared = nullptr) {
  last = std::min(last, text.size());
  const StartFilter* filter = program.start_filter();
  if (filter == nullptr) {
    return matcher.find(bytes_of(text), text.size(), start, s, e,
                        last == text.size() ? engine::kNoOffsetLimit : last);
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t scan_end = last == text.size() ? last : last + 1;
  std::size_t window = kFirstWindow;
  std::size_t pos = start;
  for (;;) {
    const std::size_t candidate =
        shared != nullptr ? StartFilter::next_in(*shared, pos, scan_end) : filter->next(bytes, pos, scan_end);
    // With a start map every match begins with a byte of the set, so none
    // is empty at the very end either.
    if (candidate >= scan_end || candidate >= text.size()) return engine::Outcome::NotFound;
    window = candidate == pos && pos != start ? std::min(2 * window, kLastWindow) : kFirstWindow;
    const std::size_t limit = std::min(candidate + window, last);
    const engine::Outcome outcome = matcher.find(bytes, text.size(), candidate, s, e, limit);
    if (outcome != engine::Outcome::NotFound || limit == last) return outcome;
    pos = limit + 1;
  }
}

const void* units_of(const std::vector<char32_t>& cps) { return cps.empty() ? kNoCodePoints : cps.data(); }

// find_all_units_in over valid UTF-8: after an empty match, the next
// character.
tl::expected<std::vector<Span>, SearchError> find_all_utf8_in(engine::Matcher& matcher,
                                                              const engine::Program& program, std::string_view text,
                                                              const std::vector<StartRange>& starts,
                                                              const StartFilter::Bits* shared = nullptr) {
  std::vector<Span> spans;
  std::size_t pos = 0;
  std::optional<std::size_t> last_end;
  for (const StartRange& range : starts) {
    const std::size_t last = std::min(range.last, text.size());
    while (pos <= last) {
      const std::size_t first = std::max(range.first, pos);
      if (first > last) break;
      const std::size_t from = utf8::ceil_boundary(text, first);
      if (from > last) break;
      std::size_t s = 0;
      std::size_t e = 0;
      const engine::Outcome outcome = find_utf8_from(matcher, program, text, from, s, e, last, shared);
      if (outcome == engine::Outcome::NotFound) break;
      if (outcome != engine::Outcome::Found) return failure(outcome);
      if (s == e) {
        pos = e < text.size() ? e + utf8::decode(text, e).length : e + 1;
        if (last_end == e) continue;
      } else {
        pos = e;
      }
      last_end = e;
      spans.push_back({s, e});
    }
  }
  return spans;
}

// The whole text is one range of starts.
template <class ToByte>
tl::expected<std::vector<Span>, SearchError> find_all_units(engine::Matcher& matcher, const void* subject,
                                                            std::size_t length, ToByte to_byte) {
  return find_all_units_in(matcher, subject, length, {{0, length}}, to_byte);
}

tl::expected<std::vector<Span>, SearchError> find_all_bytes(engine::Matcher& matcher, std::string_view text) {
  return find_all_units(matcher, bytes_of(text), text.size(), identity);
}

tl::expected<std::vector<Span>, SearchError> find_all_utf8(engine::Matcher& matcher, const engine::Program& program,
                                                           std::string_view text,
                                                           const StartFilter::Bits* shared = nullptr) {
  return find_all_utf8_in(matcher, program, text, {{0, text.size()}}, shared);
}

tl::expected<std::optional<Span>, SearchError> find_units(engine::Matcher& matcher, const void* subject,
                                                          std::size_t length, std::size_t start,
                                                          std::size_t& s, std::size_t& e, bool anchored = false) {
  const engine::Outcome outcome = matcher.find(subject, length, start, s, e, engine::kNoOffsetLimit, anchored);
  if (outcome == engine::Outcome::NotFound) return std::optional<Span>();
  if (outcome != engine::Outcome::Found) return failure(outcome);
  return std::optional<Span>(Span{s, e});
}

// `text` is valid UTF-8; `start` must be a character boundary within it.
tl::expected<std::optional<Span>, SearchError> find_utf8(engine::Matcher& matcher, const engine::Program& program,
                                                         std::string_view text, std::size_t start,
                                                         const StartFilter::Bits* shared = nullptr) {
  if (start > text.size() || !utf8::is_boundary(text, start)) return tl::unexpected(SearchError::InvalidStart);
  std::size_t s = 0;
  std::size_t e = 0;
  const engine::Outcome outcome = find_utf8_from(matcher, program, text, start, s, e, engine::kNoOffsetLimit, shared);
  if (outcome == engine::Outcome::NotFound) return std::optional<Span>();
  if (outcome != engine::Outcome::Found) return failure(outcome);
  return std::optional<Span>(Span{s, e});
}

}  // namespace

namespace {

// The meter of a search over `bytes` bytes, and its report to the caller.
class Metered {
 public:
  Metered(const engine::Limits& limits, std::size_t bytes, Work* work)
      : meter_(engine::Meter::for_search(limits, bytes)), work_(work) {}
  Metered(const Metered&) = delete;
  Metered& operator=(const Metered&) = delete;
  ~Metered() {
    if (work_ != nullptr) *work_ = Work{meter_.used, meter_.budget};
  }
  engine::Meter& meter() { return meter_; }

 private:
  engine::Meter meter_;
  Work* work_;
};

}  // namespace

tl::expected<std::vector<Span>, SearchError> Pattern::find_all(std::string_view text, Work* work) const {
  switch (program_->code->width()) {
    case engine::Width::Bytes: {
      Metered metered(program_->limits, text.size(), work);
      engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
      return find_all_bytes(matcher, text);
    }
    case engine::Width::Utf8: {
      if (!utf8::is_valid(text)) return tl::unexpected(SearchError::InvalidUtf8);
      Metered metered(program_->limits, text.size(), work);
      engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
      return find_all_utf8(matcher, *program_->code, text);
    }
    case engine::Width::Utf32:
      break;
  }
  auto haystack = Haystack::from_utf8(text);
  if (!haystack) return tl::unexpected(haystack.error());
  return find_all(*haystack, work);
}

tl::expected<std::vector<Span>, SearchError> Pattern::find_all(const Haystack& text, Work* work) const {
  Metered metered(program_->limits, text.text().size(), work);
  engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
  switch (program_->code->width()) {
    case engine::Width::Bytes:
      return find_all_bytes(matcher, text.text());
    case engine::Width::Utf8: {
      const StartFilter* filter = program_->code->start_filter();
      return find_all_utf8(matcher, *program_->code, text.text(),
                           filter != nullptr ? HaystackAccess::starts(text, *filter) : nullptr);
    }
    case engine::Width::Utf32:
      break;
  }
  const auto& cps = HaystackAccess::code_points(text);
  OffsetCursor cursor(text);
  return find_all_units(matcher, units_of(cps), cps.size(), [&cursor](std::size_t i) { return cursor.to_byte(i); });
}

tl::expected<std::vector<Span>, SearchError> Pattern::find_all_starting_in(const Haystack& text,
                                                                          const std::vector<StartRange>& starts,
                                                                          Work* work) const {
  Metered metered(program_->limits, text.text().size(), work);
  engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
  switch (program_->code->width()) {
    case engine::Width::Bytes:
      return find_all_bytes(matcher, text.text());  // not offered for byte mode: the whole text
    case engine::Width::Utf8:
      return find_all_utf8_in(matcher, *program_->code, text.text(), starts);
    case engine::Width::Utf32:
      break;
  }
  // The ranges in characters: a first byte inside a character starts at the
  // next one, a last byte inside one ends at the one it belongs to.
  std::vector<StartRange> indices;
  indices.reserve(starts.size());
  const std::string_view bytes = text.text();
  for (const StartRange& r : starts) {
    if (r.first > bytes.size() || r.first > r.last) continue;
    const auto first = HaystackAccess::index_of(text, utf8::ceil_boundary(bytes, r.first));
    const auto last = HaystackAccess::index_of(text, utf8::floor_boundary(bytes, std::min(r.last, bytes.size())));
    if (!first || !last || *first > *last) continue;
    indices.push_back({*first, *last});
  }
  const auto& cps = HaystackAccess::code_points(text);
  OffsetCursor cursor(text);
  return find_all_units_in(matcher, units_of(cps), cps.size(), indices,
                           [&cursor](std::size_t i) { return cursor.to_byte(i); });
}

tl::expected<std::optional<Span>, SearchError> Pattern::find(std::string_view text, std::size_t start,
                                                             Work* work) const {
  switch (program_->code->width()) {
    case engine::Width::Bytes: {
      if (start > text.size()) return tl::unexpected(SearchError::InvalidStart);
      Metered metered(program_->limits, text.size() - start, work);
      engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
      std::size_t s = 0;
      std::size_t e = 0;
      return find_units(matcher, bytes_of(text), text.size(), start, s, e);
    }
    case engine::Width::Utf8: {
      if (!utf8::is_valid(text)) return tl::unexpected(SearchError::InvalidUtf8);
      if (start > text.size()) return tl::unexpected(SearchError::InvalidStart);
      Metered metered(program_->limits, text.size() - start, work);
      engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
      return find_utf8(matcher, *program_->code, text, start);
    }
    case engine::Width::Utf32:
      break;
  }
  auto haystack = Haystack::from_utf8(text);
  if (!haystack) return tl::unexpected(haystack.error());
  return find(*haystack, start, work);
}

tl::expected<std::optional<Span>, SearchError> Pattern::find(const Haystack& text, std::size_t start,
                                                             Work* work) const {
  switch (program_->code->width()) {
    case engine::Width::Bytes:
      return find(text.text(), start, work);
    case engine::Width::Utf8: {
      if (start > text.text().size()) return tl::unexpected(SearchError::InvalidStart);
      Metered metered(program_->limits, text.text().size() - start, work);
      engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
      const StartFilter* filter = program_->code->start_filter();
      return find_utf8(matcher, *program_->code, text.text(), start,
                       filter != nullptr ? HaystackAccess::starts(text, *filter) : nullptr);
    }
    case engine::Width::Utf32:
      break;
  }
  const auto index = HaystackAccess::index_of(text, start);
  if (!index) return tl::unexpected(SearchError::InvalidStart);
  Metered metered(program_->limits, text.text().size() - start, work);
  engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
  const auto& cps = HaystackAccess::code_points(text);
  std::size_t s = 0;
  std::size_t e = 0;
  auto found = find_units(matcher, units_of(cps), cps.size(), *index, s, e);
  if (!found || !*found) return found;
  OffsetCursor cursor(text);
  const std::size_t start_byte = cursor.to_byte(s);
  return std::optional<Span>(Span{start_byte, cursor.to_byte(e)});
}

tl::expected<std::optional<Span>, SearchError> Pattern::match_at(const Haystack& text, std::size_t start,
                                                                 Work* work) const {
  const std::string_view bytes = text.text();
  if (start > bytes.size() || !utf8::is_boundary(bytes, start)) return tl::unexpected(SearchError::InvalidStart);
  Metered metered(program_->limits, bytes.size() - start, work);
  engine::Matcher matcher(*program_->code, program_->limits, metered.meter());
  std::size_t s = 0;
  std::size_t e = 0;
  if (program_->code->width() != engine::Width::Utf32) {
    return find_units(matcher, bytes_of(bytes), bytes.size(), start, s, e, true);
  }
  const auto index = HaystackAccess::index_of(text, start);
  if (!index) return tl::unexpected(SearchError::InvalidStart);
  const auto& cps = HaystackAccess::code_points(text);
  auto found = find_units(matcher, units_of(cps), cps.size(), *index, s, e, true);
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
