#include "engine.hpp"

#include <map>
#include <mutex>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

namespace zandrelo::regex::engine {
namespace {

static_assert(kNoOffsetLimit == PCRE2_UNSET);

// The JIT stack of each thread: reserved up to this size, committed as used.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 64 * 1024 * 1024;

pcre2_code_8* code8(void* p) { return static_cast<pcre2_code_8*>(p); }
pcre2_code_32* code32(void* p) { return static_cast<pcre2_code_32*>(p); }

Failure failure_from(int code, std::size_t offset, bool wide) {
  Failure f;
  f.offset = offset;
  if (code == PCRE2_ERROR_PATTERN_TOO_LARGE || code == PCRE2_ERROR_HEAP_FAILED) {
    f.kind = Failure::Kind::TooLarge;
  } else if (code == PCRE2_ERROR_PARENTHESES_NEST_TOO_DEEP || code == PCRE2_ERROR_PARENTHESES_STACK_CHECK) {
    f.kind = Failure::Kind::TooDeep;
  }
  if (wide) {
    PCRE2_UCHAR32 buf[256];
    const int n = pcre2_get_error_message_32(code, buf, 256);
    for (int i = 0; i < n; ++i) f.message.push_back(buf[i] < 0x80 ? static_cast<char>(buf[i]) : '?');
  } else {
    PCRE2_UCHAR8 buf[256];
    const int n = pcre2_get_error_message_8(code, buf, 256);
    if (n > 0) f.message.assign(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
  }
  return f;
}

// The calling thread's match contexts, each with its own JIT stack.
struct ThreadScratch {
  pcre2_match_context_8* context8 = nullptr;
  pcre2_jit_stack_8* stack8 = nullptr;
  pcre2_match_context_32* context32 = nullptr;
  pcre2_jit_stack_32* stack32 = nullptr;

  ThreadScratch() = default;
  ThreadScratch(const ThreadScratch&) = delete;
  ThreadScratch& operator=(const ThreadScratch&) = delete;
  ~ThreadScratch() {
    pcre2_match_context_free_8(context8);
    pcre2_jit_stack_free_8(stack8);
    pcre2_match_context_free_32(context32);
    pcre2_jit_stack_free_32(stack32);
  }

  pcre2_match_context_8* narrow() {
    if (context8 == nullptr) {
      context8 = pcre2_match_context_create_8(nullptr);
      stack8 = pcre2_jit_stack_create_8(kJitStackStart, kJitStackMax, nullptr);
      // Without a stack of its own, JIT falls back to 32 KiB of machine stack.
      if (context8 != nullptr && stack8 != nullptr) pcre2_jit_stack_assign_8(context8, nullptr, stack8);
    }
    return context8;
  }

  pcre2_match_context_32* wide() {
    if (context32 == nullptr) {
      context32 = pcre2_match_context_create_32(nullptr);
      stack32 = pcre2_jit_stack_create_32(kJitStackStart, kJitStackMax, nullptr);
      if (context32 != nullptr && stack32 != nullptr) pcre2_jit_stack_assign_32(context32, nullptr, stack32);
    }
    return context32;
  }
};

thread_local ThreadScratch scratch;

// A callout counts; once the meter is spent it ends the match, which PCRE2
// then reports as the callout's own error.
int count_work_8(pcre2_callout_block_8* block, void* data) {
  return static_cast<Meter*>(data)->count(block->start_match, block->current_position) ? 0 : PCRE2_ERROR_CALLOUT;
}

int count_work_32(pcre2_callout_block_32* block, void* data) {
  return static_cast<Meter*>(data)->count(block->start_match, block->current_position) ? 0 : PCRE2_ERROR_CALLOUT;
}

Outcome outcome_of(int rc) {
  if (rc >= 0) return Outcome::Found;  // 0: more groups than ovector pairs, still a match
  switch (rc) {
    case PCRE2_ERROR_NOMATCH:
      return Outcome::NotFound;
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
    case PCRE2_ERROR_CALLOUT:
      return Outcome::LimitReached;
    default:
      return Outcome::Failed;
  }
}

}  // namespace

// NO_AUTO_CAPTURE: nothing captures; NEVER_BACKSLASH_C: \C could split a
// character (the emitter never writes it, this makes sure). The emitter's
// text is ASCII, so it needs no UTF check.
constexpr uint32_t kDialectOptions =
    PCRE2_UTF | PCRE2_UCP | PCRE2_DOTALL | PCRE2_NO_AUTO_CAPTURE | PCRE2_NEVER_BACKSLASH_C | PCRE2_NO_UTF_CHECK;

tl::expected<std::unique_ptr<Program>, Failure> Program::compile_utf8(std::string_view ascii_pattern,
                                                                       std::uint32_t parens_limit) {
  pcre2_compile_context_8* cc = pcre2_compile_context_create_8(nullptr);
  if (cc == nullptr) return tl::unexpected(Failure{Failure::Kind::TooLarge, 0, "out of memory"});
  pcre2_set_parens_nest_limit_8(cc, parens_limit);
  pcre2_set_newline_8(cc, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE offset = 0;
  const std::string text(ascii_pattern);  // never a null pointer, even when empty
  // USE_OFFSET_LIMIT: the start filter bounds each search to a stretch.
  pcre2_code_8* code = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(text.c_str()), text.size(),
                                       kDialectOptions | PCRE2_USE_OFFSET_LIMIT, &error, &offset, cc);
  pcre2_compile_context_free_8(cc);
  if (code == nullptr) return tl::unexpected(failure_from(error, offset, false));
  pcre2_jit_compile_8(code, PCRE2_JIT_COMPLETE);
  std::unique_ptr<Program> p(new Program());
  p->width_ = Width::Utf8;
  p->code_ = code;
  // A pattern with a first code unit of its own is already found quickly
  // (PCRE2 searches for that byte with memchr-like code).
  uint32_t first_code_type = 0;
  const uint8_t* bitmap = nullptr;
  if (pcre2_pattern_info_8(code, PCRE2_INFO_FIRSTCODETYPE, &first_code_type) == 0 && first_code_type == 0 &&
      pcre2_pattern_info_8(code, PCRE2_INFO_FIRSTBITMAP, &bitmap) == 0) {
    p->start_filter_ = StartFilter::from_bitmap(bitmap);
  }
  return p;
}

tl::expected<std::unique_ptr<Program>, Failure> Program::compile_utf32(std::string_view ascii_pattern,
                                                                        std::uint32_t parens_limit) {
  // The empty pattern too needs a pointer: PCRE2 10.42 refuses a null one.
  std::vector<PCRE2_UCHAR32> wide(ascii_pattern.begin(), ascii_pattern.end());
  wide.push_back(0);
  pcre2_compile_context_32* cc = pcre2_compile_context_create_32(nullptr);
  if (cc == nullptr) return tl::unexpected(Failure{Failure::Kind::TooLarge, 0, "out of memory"});
  pcre2_set_parens_nest_limit_32(cc, parens_limit);
  pcre2_set_newline_32(cc, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_32* code =
      pcre2_compile_32(wide.data(), ascii_pattern.size(), kDialectOptions | PCRE2_USE_OFFSET_LIMIT, &error, &offset, cc);
  pcre2_compile_context_free_32(cc);
  if (code == nullptr) return tl::unexpected(failure_from(error, offset, true));
  // Without JIT the interpreter serves, within the same limits.
  pcre2_jit_compile_32(code, PCRE2_JIT_COMPLETE);
  std::unique_ptr<Program> p(new Program());
  p->width_ = Width::Utf32;
  p->code_ = code;
  return p;
}

tl::expected<std::unique_ptr<Program>, Failure> Program::compile_bytes(std::string_view pattern,
                                                                        const ByteOptions& o,
                                                                        std::uint32_t parens_limit) {
  pcre2_compile_context_8* cc = pcre2_compile_context_create_8(nullptr);
  if (cc == nullptr) return tl::unexpected(Failure{Failure::Kind::TooLarge, 0, "out of memory"});
  pcre2_set_parens_nest_limit_8(cc, parens_limit);
  pcre2_set_newline_8(cc, o.any_crlf ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_LF);
  // Our own PCRE2 text carries no callouts of its own: PCRE2 puts one
  // before every item, so the meter counts each step.
  uint32_t options = PCRE2_NEVER_UTF | PCRE2_NEVER_UCP | PCRE2_DOLLAR_ENDONLY | PCRE2_AUTO_CALLOUT;
  if (o.caseless) options |= PCRE2_CASELESS;
  if (o.multi_line) options |= PCRE2_MULTILINE;
  if (o.dot_all) options |= PCRE2_DOTALL;
  if (o.extended) options |= PCRE2_EXTENDED;
  if (o.ungreedy) options |= PCRE2_UNGREEDY;
  int error = 0;
  PCRE2_SIZE offset = 0;
  const std::string text(pattern);  // never a null pointer, even when empty
  pcre2_code_8* code = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(text.c_str()), text.size(), options,
                                       &error, &offset, cc);
  pcre2_compile_context_free_8(cc);
  if (code == nullptr) return tl::unexpected(failure_from(error, offset, false));
  pcre2_jit_compile_8(code, PCRE2_JIT_COMPLETE);
  std::unique_ptr<Program> p(new Program());
  p->width_ = Width::Bytes;
  p->code_ = code;
  return p;
}

Program::~Program() {
  if (eight_bit()) {
    pcre2_code_free_8(code8(code_));
  } else {
    pcre2_code_free_32(code32(code_));
  }
}

std::size_t Program::size() const {
  std::size_t size = 0;
  if (eight_bit()) {
    pcre2_pattern_info_8(code8(code_), PCRE2_INFO_SIZE, &size);
  } else {
    pcre2_pattern_info_32(code32(code_), PCRE2_INFO_SIZE, &size);
  }
  return size;
}

Matcher::Matcher(const Program& program, const Limits& limits, Meter& meter)
    : program_(program), limits_(limits), meter_(meter) {
  if (program.eight_bit()) {
    match_data_ = pcre2_match_data_create_8(1, nullptr);
  } else {
    match_data_ = pcre2_match_data_create_32(1, nullptr);
  }
}

Matcher::~Matcher() {
  if (program_.eight_bit()) {
    pcre2_match_data_free_8(static_cast<pcre2_match_data_8*>(match_data_));
  } else {
    pcre2_match_data_free_32(static_cast<pcre2_match_data_32*>(match_data_));
  }
}

Outcome Matcher::find(const void* subject, std::size_t length, std::size_t start, std::size_t& match_start,
                      std::size_t& match_end, std::size_t offset_limit, bool anchored) {
  const uint32_t anchor = anchored ? PCRE2_ANCHORED : 0;
  if (match_data_ == nullptr) return Outcome::Failed;
  if (meter_.exhausted) return Outcome::LimitReached;
  int rc = 0;
  const PCRE2_SIZE* ovector = nullptr;
  if (program_.eight_bit()) {
    pcre2_match_context_8* context = scratch.narrow();
    if (context == nullptr) return Outcome::Failed;
    pcre2_set_match_limit_8(context, limits_.match);
    pcre2_set_depth_limit_8(context, limits_.depth);
    pcre2_set_heap_limit_8(context, limits_.heap_kib);
    pcre2_set_callout_8(context, count_work_8, &meter_);
    // PCRE2 refuses a set limit for a program compiled without it (byte mode).
    pcre2_set_offset_limit_8(context, program_.width_ == Width::Utf8 ? offset_limit : PCRE2_UNSET);
    auto* data = static_cast<pcre2_match_data_8*>(match_data_);
    // UTF-8 was checked once for the whole text: PCRE2 checking it again at
    // every start would make find-all quadratic.
    const uint32_t options = (program_.width_ == Width::Utf8 ? PCRE2_NO_UTF_CHECK : 0) | anchor;
    rc = pcre2_match_8(code8(program_.code_), static_cast<PCRE2_SPTR8>(subject), length, start, options, data,
                       context);
    ovector = pcre2_get_ovector_pointer_8(data);
  } else {
    pcre2_match_context_32* context = scratch.wide();
    if (context == nullptr) return Outcome::Failed;
    pcre2_set_match_limit_32(context, limits_.match);
    pcre2_set_depth_limit_32(context, limits_.depth);
    pcre2_set_heap_limit_32(context, limits_.heap_kib);
    pcre2_set_callout_32(context, count_work_32, &meter_);
    pcre2_set_offset_limit_32(context, offset_limit);
    auto* data = static_cast<pcre2_match_data_32*>(match_data_);
    // The text was checked once when it was converted; PCRE2 checking it
    // again at every start would make find-all quadratic.
    rc = pcre2_match_32(code32(program_.code_), static_cast<PCRE2_SPTR32>(subject), length, start,
                        PCRE2_NO_UTF_CHECK | anchor, data, context);
    ovector = pcre2_get_ovector_pointer_32(data);
  }
  const Outcome outcome = outcome_of(rc);
  if (outcome != Outcome::Found) return outcome;
  match_start = ovector[0];
  match_end = ovector[1];
  // \K in a byte-mode look-ahead could report a start after the end.
  if (match_start > match_end) return Outcome::Failed;
  return Outcome::Found;
}

bool knows_property(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, bool> known;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  const std::string item = "\\p{" + name + "}";
  std::vector<PCRE2_UCHAR32> wide(item.begin(), item.end());
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_32* code = pcre2_compile_32(wide.data(), wide.size(), PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
  pcre2_code_free_32(code);
  return known.emplace(name, code != nullptr).first->second;
}

}  // namespace zandrelo::regex::engine
