// PCRE2, behind one small interface: compile, JIT, search once.
//
// Dialect patterns run on the 32-bit library over UTF-32 text. Debian builds
// PCRE2 with 2-byte links, which caps an 8-bit or 16-bit program at 64K code
// units: too small for a dictionary of a few thousand words. The 32-bit
// library always uses 4-byte links. Byte-mode patterns are small and run on
// the 8-bit library over the text's own bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::regex::engine {

enum class Width : std::uint8_t { Bytes, Utf32 };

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
};

// One compiled PCRE2 program; immutable once made, so any number of threads
// may search it at once (PCRE2 guarantees this for compiled and JIT code).
class Program {
 public:
  // `ascii_pattern` is the emitter's text; compiled UTF, UCP and DOTALL.
  [[nodiscard]] static tl::expected<std::unique_ptr<Program>, Failure> compile_utf32(
      std::string_view ascii_pattern, std::uint32_t parens_limit);
  [[nodiscard]] static tl::expected<std::unique_ptr<Program>, Failure> compile_bytes(
      std::string_view pattern, const ByteOptions& options, std::uint32_t parens_limit);

  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  Width width() const { return width_; }
  std::size_t size() const;  // bytes of the compiled program

 private:
  friend class Matcher;
  Program() = default;
  Width width_ = Width::Utf32;
  void* code_ = nullptr;  // pcre2_code_8 or pcre2_code_32
};

enum class Outcome : std::uint8_t { Found, NotFound, LimitReached, Failed };

// The scratch of one search: match data of its own, and the calling
// thread's match context and JIT stack. Lives on one thread.
class Matcher {
 public:
  Matcher(const Program& program, const Limits& limits);
  Matcher(const Matcher&) = delete;
  Matcher& operator=(const Matcher&) = delete;
  ~Matcher();

  // The leftmost match at or after code unit `start`. `subject` holds
  // `length` code units of the program's width, already checked (UTF-32
  // from valid UTF-8, or bytes).
  Outcome find(const void* subject, std::size_t length, std::size_t start, std::size_t& match_start,
               std::size_t& match_end);

 private:
  const Program& program_;
  Limits limits_;
  void* match_data_ = nullptr;
};

// Whether PCRE2 knows the property `name` (as in \p{name}): PCRE2 10.42 has
// Unicode 14, so it lacks the scripts that Unicode 15 added.
bool knows_property(const std::string& name);

}  // namespace zandrelo::regex::engine
