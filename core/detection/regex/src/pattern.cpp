// Where a pattern enters the layer, and a map of the layer.
//
// Compiling: dialect text -> parse tree (parser.cpp) -> translated tree
// (translator.cpp: flags applied, classes made sets from unicode_sets.cpp,
// case folding) -> PCRE2 text with the work-bound counts (emitter.cpp) ->
// PCRE2 program (engine.cpp). In byte mode the PCRE2 text as given goes to
// the 8-bit library without UTF (Width::Bytes).
//
// Which program (below): a dialect pattern is first compiled for the 8-bit
// library in UTF mode (Width::Utf8) and kept when it compiles and takes at
// most a quarter of size_limit: its 32-bit twin is never more than four
// times larger, so the twin would be accepted too. Otherwise the 32-bit
// library (Width::Utf32) decides: its refusals and its size against
// size_limit are the pattern's; once it accepts, the 8-bit program is still
// the one kept when there is one. So the 32-bit program runs only where the
// 8-bit library refused, above all a program past the 64K code units that
// Debian's 2-byte links allow (a dictionary of thousands of words).
//
// Haystack forms (search.cpp, haystack.cpp): an 8-bit program searches the
// text's own bytes, so its offsets are the caller's. A 32-bit program
// searches the Haystack's UTF-32 form, made once on the first such search
// and shared by copies; character indices go back to byte offsets through a
// checkpoint every 64 characters (OffsetCursor). A std::string_view given
// to a 32-bit pattern is made into a Haystack first.
//
// The start filter (start_filter.cpp): an 8-bit UTF program without a first
// code unit of its own takes PCRE2's start bitmap as a StartFilter, unless
// the set holds bytes common in prose (ASCII letters, blanks, 0xC3). The
// search then finds the next byte a match can start with, sixteen bytes at
// a time, and asks PCRE2 only for a match starting from there up to a
// window later (PCRE2_USE_OFFSET_LIMIT): 32 bytes, doubling up to 4096
// while possible starts follow one another; after a stretch without a
// match the filter goes on just past it. The leftmost match is the one an
// unbounded search finds, and the work meter runs across all the calls of
// a search.
#include <algorithm>
#include <utility>

#include "emitter.hpp"
#include "parser.hpp"
#include "pattern_access.hpp"
#include "program.hpp"
#include "translator.hpp"

namespace zandrelo::regex {
namespace {

// Deeper nesting would let PCRE2's own compiler, which recurses on groups,
// run out of machine stack.
constexpr std::uint32_t kMaxNestLimit = 1000;
// The PCRE2 text nests at most a few groups per dialect level (a repeated or
// alternated item, a boundary's look-around) and 64 prefix-tree levels.
constexpr std::uint32_t kEmittedParensLimit = 4 * kMaxNestLimit + 100;

CompileError too_large() { return CompileError{Error::TooLarge, 0, {}, {}}; }

CompileError from_engine(const engine::Failure& f, bool offset_is_the_callers) {
  switch (f.kind) {
    case engine::Failure::Kind::TooLarge: return too_large();
    case engine::Failure::Kind::TooDeep: return CompileError{Error::NestTooDeep, 0, {}, {}};
    case engine::Failure::Kind::Other: break;
  }
  return CompileError{Error::Engine, offset_is_the_callers ? f.offset : 0, {}, f.message};
}

}  // namespace

Pattern::~Pattern() = default;

const std::string& Pattern::source() const { return program_->source; }
Syntax Pattern::syntax() const { return program_->syntax; }

tl::expected<Pattern, CompileError> Pattern::compile(std::string_view pattern, const CompileOptions& options) {
  return PatternAccess::compile(pattern, options, WidthChoice::Narrowest);
}

engine::Width PatternAccess::width(const Pattern& p) { return p.program_->code->width(); }
std::size_t PatternAccess::program_size(const Pattern& p) { return p.program_->code->size(); }

tl::expected<Pattern, CompileError> PatternAccess::compile(std::string_view pattern, const CompileOptions& options,
                                                           WidthChoice width) {
  const std::uint32_t nest_limit = std::min(options.nest_limit, kMaxNestLimit);
  auto program = std::make_shared<Pattern::Program>();
  program->source = std::string(pattern);
  program->syntax = options.syntax;
  program->options = options;
  program->limits = {options.match_limit, options.depth_limit, options.heap_limit_kib, options.work_per_byte,
                     options.work_floor};

  if (options.syntax == Syntax::PcreBytes) {
    engine::ByteOptions bytes;
    bytes.caseless = options.case_insensitive;
    bytes.multi_line = options.multi_line;
    bytes.dot_all = options.dot_matches_new_line;
    bytes.extended = options.ignore_whitespace;
    bytes.ungreedy = options.swap_greed;
    bytes.any_crlf = options.crlf;
    auto code = engine::Program::compile_bytes(pattern, bytes, nest_limit);
    if (!code) {
      CompileError e = from_engine(code.error(), true);
      if (e.code == Error::Engine && e.offset <= pattern.size()) {
        e.fragment = std::string(pattern.substr(e.offset, 32));
      }
      return tl::unexpected(std::move(e));
    }
    program->code = std::move(*code);
  } else {
    // Every literal character costs at least 8 bytes of program, so a longer
    // text cannot fit; refusing it first bounds the memory parsing takes.
    if (pattern.size() > options.size_limit / 8) return tl::unexpected(too_large());
    auto tree = parse(pattern, options.ignore_whitespace, nest_limit);
    if (!tree) return tl::unexpected(std::move(tree.error()));
    auto translated = translate(*tree, initial_flags(options));
    if (!translated) return tl::unexpected(std::move(translated.error()));
    const Emission emission = emit(*translated);
    // Measured before PCRE2 is asked, so a huge program is never built.
    if (emission.size > options.size_limit) return tl::unexpected(too_large());
    // The 8-bit program searches the text's own bytes, with no conversion;
    // it serves whenever the 32-bit program would be accepted too. Its
    // 32-bit twin is never larger than four times its size (each code unit
    // of the 8-bit program becomes at most one of the 32-bit one), so only a
    // size limit below that bound needs the twin compiled to be decided.
    std::unique_ptr<engine::Program> narrow;
    if (width == WidthChoice::Narrowest) {
      if (auto code = engine::Program::compile_utf8(emission.pattern, kEmittedParensLimit)) narrow = std::move(*code);
    }
    if (narrow && narrow->size() <= options.size_limit / 4) {
      program->code = std::move(narrow);
      return Pattern(std::move(program));
    }
    // Everything else is decided as the 32-bit library decides: a program
    // above 64K code units, PCRE2's own refusals, and the size limit.
    auto code = engine::Program::compile_utf32(emission.pattern, kEmittedParensLimit);
    if (!code) return tl::unexpected(from_engine(code.error(), false));
    if ((*code)->size() > options.size_limit) return tl::unexpected(too_large());
    program->code = narrow ? std::move(narrow) : std::move(*code);
    return Pattern(std::move(program));
  }
  if (program->code->size() > options.size_limit) return tl::unexpected(too_large());
  return Pattern(std::move(program));
}

}  // namespace zandrelo::regex
