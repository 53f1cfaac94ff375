/*
 * Builds the failure texts of the JSON readers: the display text of an Error, the message of each
 * Syntax value, and the "invalid type" family of messages that name a found value. A number is
 * named through describe_number, which takes its floating point form from float_text, and a string
 * is quoted through the UTF-8 helper. Every builder here ends in `custom`, so its Error carries no
 * position; `fix` in the reader can give it one.
 */
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::json {
namespace {

// Shortest digits that read back to the same double, laid out as a fixed
// decimal up to 16 integer digits and as d.ddde±x beyond: "1.5", "3.0",
// "1e300", "1.5e-7", "0.0001".
std::string float_text(double d) {
  // Zero is handled apart, because scientific output for it would come back as "0e+00".
  // std::signbit keeps the minus of a negative zero.
  if (d == 0.0) return std::signbit(d) ? "-0.0" : "0.0";
  char buf[64];
  // Scientific form with no precision gives the shortest digits that read back to the same double,
  // for example 1.5 becomes "1.5e+00".
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  std::string out;
  if (sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // std::from_chars does not accept a leading '+', so the sign is stepped over before the exponent
  // is read.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  const int length = static_cast<int>(digits.size());
  // kk is the number of digits before the decimal point, and k is how many zeros must follow the
  // significant digits to reach it. For 1.5 the digits are "15" and the exponent is 0, so kk is 1
  // and k is -1. That takes the second branch and gives "1.5".
  const int kk = exponent + 1;  // 10^(kk-1) <= |d| < 10^kk
  const int k = kk - length;
  // For 3.0 the text is "3e+00": the digits are "3", kk is 1 and k is 0. The first branch then
  // gives "3", no padding zeros, and ".0", which is "3.0".
  if (0 <= k && kk <= 16) {
    out += digits;
    out.append(static_cast<std::size_t>(k), '0');
    out += ".0";
  } else if (0 < kk && kk <= 16) {
    out += digits.substr(0, static_cast<std::size_t>(kk));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(kk));
  } else if (-5 < kk && kk <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-kk), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (length > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out += std::to_string(kk - 1);
  }
  return out;
}

}  // namespace

std::string Error::text() const {
  // A line of 0 marks an Error with no position, so only the bare message is shown.
  if (!has_position()) return message;
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string_view syntax_message(Syntax s) {
  switch (s) {
    case Syntax::EofWhileParsingList: return "EOF while parsing a list";
    case Syntax::EofWhileParsingObject: return "EOF while parsing an object";
    case Syntax::EofWhileParsingString: return "EOF while parsing a string";
    case Syntax::EofWhileParsingValue: return "EOF while parsing a value";
    case Syntax::ExpectedColon: return "expected `:`";
    case Syntax::ExpectedListCommaOrEnd: return "expected `,` or `]`";
    case Syntax::ExpectedObjectCommaOrEnd: return "expected `,` or `}`";
    case Syntax::ExpectedSomeIdent: return "expected ident";
    case Syntax::ExpectedSomeValue: return "expected value";
    case Syntax::InvalidEscape: return "invalid escape";
    case Syntax::InvalidNumber: return "invalid number";
    case Syntax::NumberOutOfRange: return "number out of range";
    case Syntax::InvalidUnicodeCodePoint: return "invalid unicode code point";
    case Syntax::ControlCharacterWhileParsingString:
      return "control character (\\u0000-\\u001F) found while parsing a string";
    case Syntax::KeyMustBeAString: return "key must be a string";
    case Syntax::LoneLeadingSurrogateInHexEscape: return "lone leading surrogate in hex escape";
    case Syntax::TrailingComma: return "trailing comma";
    case Syntax::TrailingCharacters: return "trailing characters";
    case Syntax::UnexpectedEndOfHexEscape: return "unexpected end of hex escape";
    case Syntax::RecursionLimitExceeded: return "recursion limit exceeded";
  }
  // A value outside the listed enumerators falls out of the switch and gets an empty message.
  return "";
}

std::string describe_number(const ParsedNumber& n) {
  switch (n.kind) {
    case ParsedNumber::Kind::U64: return "integer `" + std::to_string(n.u) + "`";
    case ParsedNumber::Kind::I64: return "integer `" + std::to_string(n.i) + "`";
    case ParsedNumber::Kind::F64: return "floating point `" + float_text(n.f) + "`";
  }
  return "";
}

std::string describe_string(std::string_view s) { return "string " + utf8::debug_quoted(s); }

Error invalid_type(std::string_view found, std::string_view expected) {
  return custom("invalid type: " + std::string(found) + ", expected " + std::string(expected));
}
Error invalid_value(std::string_view found, std::string_view expected) {
  return custom("invalid value: " + std::string(found) + ", expected " + std::string(expected));
}
Error invalid_length(std::size_t length, std::string_view expected) {
  return custom("invalid length " + std::to_string(length) + ", expected " + std::string(expected));
}
Error missing_field(std::string_view name) { return custom("missing field `" + std::string(name) + "`"); }
Error duplicate_field(std::string_view name) { return custom("duplicate field `" + std::string(name) + "`"); }
// Line and column 0 mean no position, so has_position() is false until a text reader places the
// Error.
Error custom(std::string message) { return Error{std::move(message), 0, 0}; }

}  // namespace zandrelo::json
