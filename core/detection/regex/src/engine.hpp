// PCRE2, behind one small interface: compile, JIT, search once.
//
// Dialect patterns run on the 8-bit library in UTF mode, over the text's own
// UTF-8 bytes, whenever their program fits it. Debian builds PCRE2 with
// 2-byte links, which caps an 8-bit or 16-bit program at 64K code units: too
// small for a dictionary of a few thousand words. Those run on the 32-bit
// library, which always uses 4-byte links, over the text converted to
// UTF-32. Byte-mode patterns run on the 8-bit library without UTF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "start_filter.hpp"

namespace zandrelo::regex::engine {

enum class Width : std::uint8_t {
  Bytes,  // 8-bit, no UTF: byte mode
  Utf8,   // 8-bit, UTF: offsets are bytes, every one a character boundary
  Utf32,  // 32-bit, UTF: offsets are characters
};

struct Failure {
  enum class Kind : std::uint8_t { TooLarge, TooDeep, Other };
  Kind kind = Kind::Other;
  std::size_t offset = 0;  // in the pattern given to PCRE2
  std::string message;     // PCRE2's text
};

struct ByteOptions {
  bool caseless = false;
  bool multi_line = false;
  bool dot_all = false;
  bool extended = false;
  bool ungreedy = false;
  bool any_crlf = false;
};

struct Limits {
  std::uint32_t match;
  std::uint32_t depth;
  std::uint32_t heap_kib;
  std::uint64_t work_per_unit;  // steps per code unit searched
  std::uint64_t work_floor;     // steps every search may take
};

// The work of one whole search, across every call to PCRE2 it makes.
// Programs count at their callouts (see regex.hpp, "Work bound"): each
// callout is one step, plus the characters the match moved over since the
// attempt's previous callout (or since the attempt's start).
struct Meter {
  std::uint64_t budget = UINT64_MAX;
  std::uint64_t used = 0;
  std::size_t attempt = SIZE_MAX;  // where the attempt of the last count started
  std::size_t last = 0;            // where the last count stood
  bool exhausted = false;

  // The budget of a search over `units` code units.
  static Meter for_search(const Limits& limits, std::size_t units) {
    Meter m;
    const std::uint64_t n = units;
    const std::uint64_t per = limits.work_per_unit;
    const std::uint64_t scaled = per != 0 && n > (UINT64_MAX - limits.work_floor) / per ? UINT64_MAX - limits.work_floor
                                                                                         : n * per;
    m.budget = limits.work_floor + scaled;
    return m;
  }

  // Counts one callout; false once the budget is spent.
  bool count(std::size_t attempt_start, std::size_t position) {
    if (attempt_start != attempt) {
      attempt = attempt_start;
      last = attempt_start;
    }
    const std::size_t moved = position > last ? position - last : last - position;
    last = position;
    used = used > UINT64_MAX - 1 - moved ? UINT64_MAX : used + 1 + moved;
    if (used > budget) exhausted = true;
    return !exhausted;
  }
};

// One compiled PCRE2 program; immutable once made, so any number of threads
// may search it at once (PCRE2 guarantees this for compiled and JIT code).
class Program {
 public:
  // `ascii_pattern` is the emitter's text; compiled UTF, UCP and DOTALL.
  // The two widths give the same matches, in their own units.
  [[nodiscard]] static tl::expected<std::unique_ptr<Program>, Failure> compile_utf8(
      std::string_view ascii_pattern, std::uint32_t parens_limit);
  [[nodiscard]] static tl::expected<std::unique_ptr<Program>, Failure> compile_utf32(
      std::string_view ascii_pattern, std::uint32_t parens_limit);
  [[nodiscard]] static tl::expected<std::unique_ptr<Program>, Failure> compile_bytes(
      std::string_view pattern, const ByteOptions& options, std::uint32_t parens_limit);

  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Width width() const { return width_; }
  std::size_t size() const;  // bytes of the compiled program
  // Utf8 only: the bytes a match can start with, when worth skipping to.
  const StartFilter* start_filter() const { return start_filter_ ? &*start_filter_ : nullptr; }

 private:
  friend class Matcher;
  Program() = default;
  bool eight_bit() const { return width_ != Width::Utf32; }
  Width width_ = Width::Utf32;
  void* code_ = nullptr;  // pcre2_code_8 or pcre2_code_32
  std::optional<StartFilter> start_filter_;
};

enum class Outcome : std::uint8_t { Found, NotFound, LimitReached, Failed };

inline constexpr std::size_t kNoOffsetLimit = SIZE_MAX;

// The scratch of one search: match data of its own, the calling thread's
// match context and JIT stack, and the search's meter. Lives on one thread.
class Matcher {
 public:
  Matcher(const Program& program, const Limits& limits, Meter& meter);
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;
  ~Matcher();

  // The leftmost match at or after code unit `start`. `subject` holds
  // `length` code units of the program's width, already checked (valid
  // UTF-8 with `start` on a character boundary, UTF-32 from valid UTF-8, or
  // bytes). `offset_limit` (UTF programs): no match may start after it.
  // `anchored`: only a match starting at `start` is sought.
  Outcome find(const void* subject, std::size_t length, std::size_t start, std::size_t& match_start,
               std::size_t& match_end, std::size_t offset_limit = kNoOffsetLimit, bool anchored = false);

 private:
  const Program& program_;
  Limits limits_;
  Meter& meter_;
  void* match_data_ = nullptr;
};

// Whether PCRE2 knows the property `name` (as in \p{name}): PCRE2 10.42 has
// Unicode 14, so it lacks the scripts that Unicode 15 added.
bool knows_property(const std::string& name);

}  // namespace zandrelo::regex::engine
