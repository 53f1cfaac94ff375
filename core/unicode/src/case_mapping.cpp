// Full lower-case mapping, one code point at a time, with the root locale.
//
// u_strToLower is given a single code point so that ICU has no context to
// apply (Final_Sigma, the Lithuanian dot rules), and the locale "" (root)
// rather than nullptr, which would mean ICU's default locale and so follow
// LANG: under tr_TR, "I" would become dotless "ı".
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::unicode {
namespace {

constexpr char kRootLocale[] = "";

bool is_scalar_value(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

void append_lower_full(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    const char c = static_cast<char>(code_point);
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return;
  }
  if (!is_scalar_value(code_point)) {
    utf8::append(out, code_point);
    return;
  }
  UChar src[2];
  int32_t src_len = 0;
  U16_APPEND_UNSAFE(src, src_len, static_cast<UChar32>(code_point));  // a scalar value: always fits
  // No single code point lower-cases to more than three UTF-16 units.
  UChar dst[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t dst_len = u_strToLower(dst, 8, src, src_len, kRootLocale, &status);
  if (U_FAILURE(status) || dst_len > 8) {
    // Believed unreachable; keep the character rather than lose it.
    utf8::append(out, code_point);
    return;
  }
  for (int32_t i = 0; i < dst_len;) {
    UChar32 c;
    U16_NEXT(dst, i, dst_len, c);
    utf8::append(out, static_cast<char32_t>(c));
  }
}

std::string to_lower_full(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    append_lower_full(out, d.code_point);
    pos += d.length;
  }
  return out;
}

}  // namespace zandrelo::unicode
