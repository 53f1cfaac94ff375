/*
 * Reads JSON text one byte at a time through TextReader, which keeps an index into the text, a
 * nesting depth and a reused key buffer. Callers take the byte that parse_whitespace returns and
 * consume it with eat(). They then call the matching parser: parse_ident for literals, parse_str
 * or parse_string after an opening quote, and parse_number after an optional minus sign.
 * Containers go through enter, then seq_next or map_next_key with parse_object_colon for each
 * element, then leave and end_seq or end_map; skip_value uses the same calls to pass over a whole
 * value without building it. Errors carry a line and column computed from the index at the moment
 * they are raised.
 */
#include "zandrelo/json/reader.hpp"

#include <clocale>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <locale.h>
#include <array>
#include <vector>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::json {
namespace {

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Returns the digit's value, or -1 for any byte that is not a hex digit, which decode_hex_escape
// treats as failure.
int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes that end a run of plain string content: quotation mark, backslash,
// control characters.
constexpr auto kEndsRun = [] {
  // Indexed by unsigned byte; true for 0x00 to 0x1F, '"' and '\\', the only bytes at which
  // scan_plain's byte loop stops.
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

// The C locale, whatever the process locale is: a window toolkit may switch
// LC_NUMERIC to one with a decimal comma.
locale_t c_locale() {
  // Created on the first call and kept for the life of the process; strtod_l parses with it, so
  // "1.5" always reads '.' as the decimal point.
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

TextReader::Position TextReader::position_of(std::size_t i) const {
  const std::string_view before = text_.substr(0, i);
  const std::size_t nl = before.rfind('\n');
  const std::size_t start_of_line = nl == std::string_view::npos ? 0 : nl + 1;
  std::size_t line = 1;
  for (std::size_t k = 0; k < start_of_line; ++k)
    if (text_[k] == '\n') ++line;
  return {line, i - start_of_line};
}

Error TextReader::error(Syntax s) const {
  const Position p = position_of(index_);
  return Error{std::string(syntax_message(s)), p.line, p.column};
}

// Reports the position one past the byte at index_, clamped to the text's end, so an error about a
// byte only peeked at points where error() would point once that byte had been consumed.
Error TextReader::peek_error(Syntax s) const {
  const Position p = position_of(std::min(text_.size(), index_ + 1));
  return Error{std::string(syntax_message(s)), p.line, p.column};
}

// Keeps any position the error already has and fills in the current index only when it has none.
Error TextReader::fix(Error e) const {
  if (!e.has_position()) {
    const Position p = position_of(index_);
    e.line = p.line;
    e.column = p.column;
  }
  return e;
}

std::optional<unsigned char> TextReader::peek() const {
  if (index_ >= text_.size()) return std::nullopt;
  return static_cast<unsigned char>(text_[index_]);
}

// Stops on the first byte that is not one of the four JSON whitespace bytes and returns it without
// consuming it; returns empty at the end of the text.
std::optional<unsigned char> TextReader::parse_whitespace() {
  while (index_ < text_.size()) {
    const char c = text_[index_];
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
    ++index_;
  }
  return std::nullopt;
}

tl::expected<void, Error> TextReader::enter() {
  // Checked before the caller consumes the bracket, so a container one level too deep fails with
  // the limit error and depth_ is left unchanged.
  if (depth_ + 1 > kMaxDepth) return tl::unexpected(peek_error(Syntax::RecursionLimitExceeded));
  ++depth_;
  return {};
}

tl::expected<void, Error> TextReader::parse_ident(std::string_view rest) {
  // Each byte is consumed before it is compared, so a mismatch is reported just past the wrong
  // byte. Example: "nul!" with the 'n' already eaten fails at '!' with ExpectedSomeIdent, while
  // "nu" at the end of the text fails with EofWhileParsingValue.
  for (char expected : rest) {
    if (index_ >= text_.size()) return tl::unexpected(error(Syntax::EofWhileParsingValue));
    const char c = text_[index_++];
    if (c != expected) return tl::unexpected(error(Syntax::ExpectedSomeIdent));
  }
  return {};
}

tl::expected<std::uint16_t, Error> TextReader::decode_hex_escape() {
  // With fewer than four bytes left, index_ jumps to the end so the error points at the end of the
  // text.
  if (index_ + 4 > text_.size()) {
    index_ = text_.size();
    return tl::unexpected(error(Syntax::EofWhileParsingString));
  }
  int value = 0;
  bool ok = true;
  // All four bytes are read before any failure is reported, and index_ moves past them either way.
  // Example: "00e9" gives 0*4096 + 0*256 + 14*16 + 9 = 233.
  for (std::size_t k = 0; k < 4; ++k) {
    const int h = hex_value(static_cast<unsigned char>(text_[index_ + k]));
    if (h < 0) ok = false;
    value = value * 16 + (h < 0 ? 0 : h);
  }
  index_ += 4;
  if (!ok) return tl::unexpected(error(Syntax::InvalidEscape));
  return static_cast<std::uint16_t>(value);
}

tl::expected<void, Error> TextReader::parse_escape(std::string& out) {
  if (index_ >= text_.size()) return tl::unexpected(error(Syntax::EofWhileParsingString));
  const char c = text_[index_++];
  switch (c) {
    case '"': out.push_back('"'); return {};
    case '\\': out.push_back('\\'); return {};
    case '/': out.push_back('/'); return {};
    case 'b': out.push_back('\b'); return {};
    case 'f': out.push_back('\f'); return {};
    case 'n': out.push_back('\n'); return {};
    case 'r': out.push_back('\r'); return {};
    case 't': out.push_back('\t'); return {};
    case 'u': break;
    default: return tl::unexpected(error(Syntax::InvalidEscape));
  }
  auto n = decode_hex_escape();
  if (!n) return tl::unexpected(n.error());
  // A trailing surrogate with no leading one before it is refused; any code unit outside D800 to
  // DFFF is a whole code point and is appended as UTF-8.
  if (*n >= 0xDC00 && *n <= 0xDFFF) return tl::unexpected(error(Syntax::LoneLeadingSurrogateInHexEscape));
  if (*n < 0xD800 || *n > 0xDBFF) {
    utf8::append(out, *n);
    return {};
  }
  // A leading surrogate must be followed at once by a trailing one.
  for (char expected : {'\\', 'u'}) {
    if (index_ >= text_.size()) return tl::unexpected(error(Syntax::EofWhileParsingString));
    if (text_[index_++] != expected) return tl::unexpected(error(Syntax::UnexpectedEndOfHexEscape));
  }
  auto n2 = decode_hex_escape();
  if (!n2) return tl::unexpected(n2.error());
  if (*n2 < 0xDC00 || *n2 > 0xDFFF) return tl::unexpected(error(Syntax::LoneLeadingSurrogateInHexEscape));
  utf8::append(out, ((char32_t(*n - 0xD800) << 10) | char32_t(*n2 - 0xDC00)) + 0x10000);
  return {};
}

// Advances `i` over plain string content (no quotation mark, backslash or
// control character), eight bytes at a time where it can; `high` collects the
// top bits seen, so pure ASCII content skips the UTF-8 check.
std::size_t scan_plain(const unsigned char* p, std::size_t i, std::size_t n, unsigned char& high) {
  // has_zero is nonzero when some byte of v is zero, so XOR with a repeated '"' or '\\' turns
  // those bytes into zeros, and the third term catches bytes below 0x20. A word that sets any term
  // is not skipped; the byte loop then checks it byte by byte against kEndsRun.
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  auto has_zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  std::uint64_t seen = 0;
  while (i + 8 <= n) {
    std::uint64_t x;
    // memcpy reads the eight bytes with no alignment requirement, and i + 8 <= n keeps the read
    // inside the text.
    std::memcpy(&x, p + i, 8);
    const std::uint64_t stop = has_zero(x ^ (kOnes * '"')) | has_zero(x ^ (kOnes * '\\')) | ((x - kOnes * 0x20) & ~x & kHighs);
    if (stop) break;
    seen |= x;
    i += 8;
  }
  // The caller only needs the top bit from the skipped words, so they are folded into one bit; the
  // byte loop ORs whole bytes in.
  if (seen & kHighs) high |= 0x80;
  while (i < n && !kEndsRun[p[i]]) high |= p[i++];
  return i;
}

tl::expected<std::string_view, Error> TextReader::parse_str(std::string& scratch) {
  // Called with index_ just past the opening quote. The returned view points into text_ on the
  // fast path and into scratch otherwise, so scratch must outlive any use of the result.
  const std::size_t start = index_;
  const auto* p = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t n = text_.size();
  unsigned char high = 0;
  index_ = scan_plain(p, index_, n, high);
  if (index_ < n && p[index_] == '"') {
    // No escape: the content is a piece of the text itself.
    const std::string_view content = text_.substr(start, index_ - start);
    ++index_;
    // Validation runs only when a byte with its top bit set was seen, because all-ASCII content is
    // already valid UTF-8.
    if ((high & 0x80) && !utf8::is_valid(content)) return tl::unexpected(error(Syntax::InvalidUnicodeCodePoint));
    return content;
  }
  // On the slow path the run scanned so far is copied, then plain runs and decoded escapes
  // alternate into scratch until the closing quote; high keeps accumulating across all runs.
  scratch.assign(text_.substr(start, index_ - start));
  for (;;) {
    const std::size_t run = index_;
    index_ = scan_plain(p, index_, n, high);
    scratch.append(text_.substr(run, index_ - run));
    // index_ == n means the text ended while the string was still open.
    if (index_ == n) return tl::unexpected(error(Syntax::EofWhileParsingString));
    const unsigned char c = p[index_];
    if (c == '"') {
      ++index_;
      // Escapes only ever add well-formed UTF-8.
      if ((high & 0x80) && !utf8::is_valid(scratch)) return tl::unexpected(error(Syntax::InvalidUnicodeCodePoint));
      return std::string_view(scratch);
    }
    if (c == '\\') {
      ++index_;
      if (auto e = parse_escape(scratch); !e) return tl::unexpected(e.error());
      continue;
    }
    // Only a control byte can be here; index_ moves past it so the error points after it.
    ++index_;
    return tl::unexpected(error(Syntax::ControlCharacterWhileParsingString));
  }
}

// The pointer comparison tells which buffer parse_str used: if it was scratch, scratch is
// returned, otherwise the view into the text is copied into a new string.
tl::expected<std::string, Error> TextReader::parse_string() {
  std::string scratch;
  auto s = parse_str(scratch);
  if (!s) return tl::unexpected(s.error());
  if (s->data() == scratch.data()) return scratch;
  return std::string(*s);
}

// Only checks the fraction and exponent syntax and moves index_ past it; the value comes from
// converting the whole literal from literal_start, sign included, with strtod_l.
tl::expected<double, Error> TextReader::parse_float_tail(bool positive, std::size_t literal_start) {
  (void)positive;
  // Digits before the point or exponent are already consumed.
  if (auto c = peek(); c && *c == '.') {
    eat();
    std::size_t digits = 0;
    while (auto d = peek()) {
      if (!is_digit(*d)) break;
      eat();
      ++digits;
    }
    // A point must be followed by at least one digit, so "1." and "1.e5" are refused.
    if (digits == 0) {
      return tl::unexpected(peek() ? peek_error(Syntax::InvalidNumber) : peek_error(Syntax::EofWhileParsingValue));
    }
  }
  if (auto c = peek(); c && (*c == 'e' || *c == 'E')) {
    eat();
    // The exponent sign is optional, but at least one digit must follow; "1e" and "1e+" fail.
    if (auto s = peek(); s && (*s == '+' || *s == '-')) eat();
    if (index_ >= text_.size()) return tl::unexpected(error(Syntax::EofWhileParsingValue));
    const unsigned char first = static_cast<unsigned char>(text_[index_++]);
    if (!is_digit(first)) return tl::unexpected(error(Syntax::InvalidNumber));
    while (auto d = peek()) {
      if (!is_digit(*d)) break;
      eat();
    }
  }
  const std::string literal(text_.substr(literal_start, index_ - literal_start));
  const double value = strtod_l(literal.c_str(), nullptr, c_locale());
  // Only overflow is refused: "1e400" becomes infinity and fails, while an underflow such as
  // "1e-400" is accepted as whatever strtod_l returns.
  if (std::isinf(value)) return tl::unexpected(error(Syntax::NumberOutOfRange));
  return value;
}

tl::expected<ParsedNumber, Error> TextReader::parse_number(bool positive) {
  // positive means no minus sign was consumed; otherwise the literal starts one byte back, at the
  // '-', so the float path parses the sign too.
  const std::size_t literal_start = positive ? index_ : index_ - 1;
  if (index_ >= text_.size()) return tl::unexpected(error(Syntax::EofWhileParsingValue));
  const unsigned char first = static_cast<unsigned char>(text_[index_++]);
  std::uint64_t significand = 0;
  bool too_long = false;
  if (first == '0') {
    // A leading zero may not be followed by another digit: "0" and "0.5" pass, "01" fails.
    if (auto c = peek(); c && is_digit(*c)) return tl::unexpected(peek_error(Syntax::InvalidNumber));
  } else if (first >= '1' && first <= '9') {
    significand = first - '0';
    while (auto c = peek()) {
      if (!is_digit(*c)) break;
      const std::uint64_t digit = *c - '0';
      // Past 64 bits the literal becomes a double.
      if (!too_long && significand > (UINT64_MAX - digit) / 10) too_long = true;
      if (!too_long) significand = significand * 10 + digit;
      eat();
    }
  } else {
    return tl::unexpected(error(Syntax::InvalidNumber));
  }
  const auto next = peek();
  if (too_long || (next && (*next == '.' || *next == 'e' || *next == 'E'))) {
    auto f = parse_float_tail(positive, literal_start);
    if (!f) return tl::unexpected(f.error());
    return ParsedNumber{ParsedNumber::Kind::F64, 0, 0, *f};
  }
  if (positive) return ParsedNumber{ParsedNumber::Kind::U64, significand, 0, 0.0};
  // "-0" and negatives beyond the 64-bit range are doubles.
  const auto neg = static_cast<std::int64_t>(~significand + 1);
  if (significand == 0 || neg >= 0) return ParsedNumber{ParsedNumber::Kind::F64, 0, 0, -static_cast<double>(significand)};
  return ParsedNumber{ParsedNumber::Kind::I64, 0, neg, 0.0};
}

// first stays true until the first element has been accepted. The method returns false at ']'
// without consuming it, leaving that to end_seq, and returns true with index_ at the start of the
// next element, past any comma.
tl::expected<bool, Error> TextReader::seq_next(bool& first) {
  auto p = parse_whitespace();
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingList));
  if (*p == ']') return false;
  // A comma is required before every element but the first; "[1 2]" fails with
  // ExpectedListCommaOrEnd.
  if (*p == ',' && !first) {
    eat();
    p = parse_whitespace();
  } else if (first) {
    first = false;
  } else {
    return tl::unexpected(peek_error(Syntax::ExpectedListCommaOrEnd));
  }
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingValue));
  // "[1,]" fails here as a trailing comma.
  if (*p == ']') return tl::unexpected(peek_error(Syntax::TrailingComma));
  return true;
}

// Follows the same comma rules as seq_next. The returned key may point into key_scratch_, which a
// later key containing an escape overwrites, so callers copy it before parsing the member's value.
tl::expected<std::optional<std::string_view>, Error> TextReader::map_next_key(bool& first) {
  auto p = parse_whitespace();
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingObject));
  if (*p == '}') return std::optional<std::string_view>();
  if (*p == ',' && !first) {
    eat();
    p = parse_whitespace();
  } else if (first) {
    first = false;
  } else {
    return tl::unexpected(peek_error(Syntax::ExpectedObjectCommaOrEnd));
  }
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingValue));
  if (*p == '"') {
    eat();
    auto key = parse_str(key_scratch_);
    if (!key) return tl::unexpected(key.error());
    return std::optional<std::string_view>(*key);
  }
  // After a comma, '}' is a trailing comma; any other byte is a key that is not a string.
  if (*p == '}') return tl::unexpected(peek_error(Syntax::TrailingComma));
  return tl::unexpected(peek_error(Syntax::KeyMustBeAString));
}

tl::expected<void, Error> TextReader::parse_object_colon() {
  auto p = parse_whitespace();
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingObject));
  if (*p != ':') return tl::unexpected(peek_error(Syntax::ExpectedColon));
  eat();
  return {};
}

tl::expected<void, Error> TextReader::end_seq() {
  // After seq_next returns false the byte is ']' and is consumed; the other branches only pick the
  // error, reporting a comma followed by ']' as a trailing comma and anything else as trailing
  // characters.
  auto p = parse_whitespace();
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingList));
  if (*p == ']') {
    eat();
    return {};
  }
  if (*p == ',') {
    eat();
    auto q = parse_whitespace();
    if (q && *q == ']') return tl::unexpected(peek_error(Syntax::TrailingComma));
  }
  return tl::unexpected(peek_error(Syntax::TrailingCharacters));
}

tl::expected<void, Error> TextReader::end_map() {
  auto p = parse_whitespace();
  if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingObject));
  if (*p == '}') {
    eat();
    return {};
  }
  if (*p == ',') return tl::unexpected(peek_error(Syntax::TrailingComma));
  return tl::unexpected(peek_error(Syntax::TrailingCharacters));
}

tl::expected<void, Error> TextReader::end() {
  // Any non-whitespace byte after the top-level value is an error; whitespace or nothing passes.
  if (parse_whitespace()) return tl::unexpected(peek_error(Syntax::TrailingCharacters));
  return {};
}

tl::expected<void, Error> TextReader::skip_value() {
  // Iterative, so a deep value costs heap, not stack; the depth limit holds too.
  struct Open {
    bool is_array;
    bool first;
  };
  std::vector<Open> open;
  for (;;) {
    auto p = parse_whitespace();
    if (!p) return tl::unexpected(peek_error(Syntax::EofWhileParsingValue));
    switch (*p) {
      case 'n': eat(); if (auto r = parse_ident("ull"); !r) return r; break;
      case 't': eat(); if (auto r = parse_ident("rue"); !r) return r; break;
      case 'f': eat(); if (auto r = parse_ident("alse"); !r) return r; break;
      case '-': {
        eat();
        if (auto r = parse_number(false); !r) return tl::unexpected(r.error());
        break;
      }
      case '"': {
        eat();
        // The string is fully checked, escapes and UTF-8 included, and the decoded copy is then
        // discarded.
        std::string scratch;
        if (auto r = parse_str(scratch); !r) return tl::unexpected(r.error());
        break;
      }
      case '[':
      case '{': {
        // enter() runs before the bracket is consumed, so the depth check happens once for each
        // opening bracket; the matching leave() comes when the container closes below.
        if (auto r = enter(); !r) return r;
        eat();
        open.push_back({*p == '[', true});
        break;
      }
      default:
        if (is_digit(*p)) {
          if (auto r = parse_number(true); !r) return tl::unexpected(r.error());
          break;
        }
        return tl::unexpected(peek_error(Syntax::ExpectedSomeValue));
    }
    // Find where the next value starts, closing finished containers.
    for (;;) {
      if (open.empty()) return {};
      Open& top = open.back();
      if (top.is_array) {
        auto more = seq_next(top.first);
        if (!more) return tl::unexpected(more.error());
        if (*more) break;
        if (auto r = end_seq(); !r) return r;
      } else {
        auto key = map_next_key(top.first);
        if (!key) return tl::unexpected(key.error());
        if (*key) {
          if (auto r = parse_object_colon(); !r) return r;
          break;
        }
        if (auto r = end_map(); !r) return r;
      }
      leave();
      open.pop_back();
    }
  }
}

// Builds an error describing the value at index_ for a caller that expected another type. Scalars
// are consumed so they can be described, and a malformed scalar yields its own syntax error
// instead; '[' and '{' are not consumed.
Error TextReader::invalid_type_here(std::string_view expected) {
  const auto p = peek();
  std::string found;
  if (!p) return peek_error(Syntax::ExpectedSomeValue);
  switch (*p) {
    case 'n':
      eat();
      if (auto r = parse_ident("ull"); !r) return r.error();
      found = "null";
      break;
    case 't':
      eat();
      if (auto r = parse_ident("rue"); !r) return r.error();
      found = "boolean `true`";
      break;
    case 'f':
      eat();
      if (auto r = parse_ident("alse"); !r) return r.error();
      found = "boolean `false`";
      break;
    case '-': {
      eat();
      auto n = parse_number(false);
      if (!n) return n.error();
      found = describe_number(*n);
      break;
    }
    case '"': {
      eat();
      auto s = parse_string();
      if (!s) return s.error();
      found = describe_string(*s);
      break;
    }
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default: {
      if (!is_digit(*p)) return peek_error(Syntax::ExpectedSomeValue);
      auto n = parse_number(true);
      if (!n) return n.error();
      found = describe_number(*n);
    }
  }
  // fix supplies the current position when invalid_type gives the error none.
  return fix(invalid_type(found, expected));
}

}  // namespace zandrelo::json
