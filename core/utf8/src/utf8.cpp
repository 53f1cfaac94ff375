/*
 * Validates, decodes and encodes UTF-8 held as byte strings, and builds trimming, boundary and
 * quoting helpers on that decoding. lead_of classifies a first byte and bounds its second byte.
 * decode reads either one character or the longest ill-formed prefix at a byte offset.
 * first_invalid, to_valid_lossy, trim_start and debug_quoted step forward by each result's length,
 * while decode_before and trim_end walk back over continuation bytes and decode forward again to
 * confirm that a character ends at the offset. No state is shared; every function works only on
 * the view it is given.
 */
#include "zandrelo/utf8/utf8.hpp"

#include <cstdint>
#include <cstdio>

namespace zandrelo::utf8 {
namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bounds of the second byte for a lead byte (table 3-7); the third and fourth
// bytes are always 80..BF.
struct Lead {
  // Total bytes in the sequence this byte starts: 1 for ASCII, 2 to 4 for a multi-byte lead.
  int length;  // 0: the byte cannot start a sequence
  // This is the inclusive range allowed for the second byte. It is narrower than 80..BF only for
  // E0, ED, F0 and F4, where it excludes overlong forms, surrogates and values above U+10FFFF.
  unsigned char second_lo;
  unsigned char second_hi;
};

// For example, E0 allows only A0..BF next, since E0 80..9F would encode a code point below U+0800
// that fits in two bytes; the bytes F5..FF fall through to length 0.
Lead lead_of(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b < 0xC2) return {0, 0, 0};  // continuation bytes, overlong C0/C1
  if (b < 0xE0) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (b < 0xF0) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b < 0xF4) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0};
}

}  // namespace

Decoded decode(std::string_view text, std::size_t pos) {
  // At or past the end the length is 0. Every other path returns at least 1, which the forward
  // loops rely on to make progress.
  if (pos >= text.size()) return {kReplacement, 0, false};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  const std::size_t left = text.size() - pos;
  const Lead lead = lead_of(p[0]);
  if (lead.length == 1) return {p[0], 1, true};
  if (lead.length == 0) return {kReplacement, 1, false};
  // Walk as far as the bytes stay a prefix of a well-formed sequence.
  std::size_t n = 1;
  // A bad or missing second byte makes the lead alone a subpart of one byte, so the next call
  // decodes the second byte on its own.
  if (left < 2 || p[1] < lead.second_lo || p[1] > lead.second_hi) return {kReplacement, n, false};
  n = 2;
  for (int i = 2; i < lead.length; ++i) {
    // The length reports the maximal well-formed prefix. For E2 82 41 the loop stops at i=2 with
    // n=2, so the A is decoded separately.
    if (static_cast<std::size_t>(i) >= left || !is_continuation(p[i])) return {kReplacement, n, false};
    ++n;
  }
  char32_t cp = 0;
  switch (lead.length) {
    // Lead payload bits are 5, 4 or 3 wide; C3 A8 gives (0x03<<6)|0x28 = 0xE8.
    case 2: cp = (char32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F); break;
    case 3: cp = (char32_t(p[0] & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F); break;
    default:
      cp = (char32_t(p[0] & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) |
           (p[3] & 0x3F);
      break;
  }
  return {cp, n, true};
}

std::optional<std::size_t> first_invalid(std::string_view text) {
  std::size_t i = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  while (i < text.size()) {
    // ASCII runs dominate real texts: skip them eight bytes at a time.
    while (i + 8 <= text.size()) {
      std::uint64_t chunk;
      __builtin_memcpy(&chunk, p + i, 8);
      if (chunk & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= text.size()) break;
    // A tail shorter than eight bytes, or ASCII after a multi-byte character, advances one byte at
    // a time.
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    // Two-byte characters (accented Latin letters) dominate the rest: a
    // lead byte C2..DF and one continuation byte is always well formed.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < text.size() && (p[i + 1] & 0xC0) == 0x80) {
      i += 2;
      continue;
    }
    // Here the length is at least 1. An invalid result returns the offset of the ill-formed part's
    // first byte, e.g. 16 for a lone C3 after sixteen ASCII bytes.
    const Decoded d = decode(text, i);
    if (!d.valid) return i;
    i += d.length;
  }
  return std::nullopt;
}

std::string to_valid_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Each maximal ill-formed subpart becomes one U+FFFD. E2 82 41 gives a replacement then A, and
    // ED A0 80 gives three, because after ED only 80..9F is allowed.
    const Decoded d = decode(text, i);
    if (d.valid) {
      out.append(text.substr(i, d.length));
    } else {
      append(out, kReplacement);
    }
    i += d.length;
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  // Surrogates and values above U+10FFFF have no UTF-8 form, so they are written as the
  // replacement character.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // For example, 0x20AC gives E2, then 0x80|0x02 = 82, then 0x80|0x2C = AC.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool is_boundary(std::string_view text, std::size_t pos) {
  // Both ends are boundaries. Only the byte at pos is examined, so the bytes before it need not be
  // well formed.
  if (pos == 0 || pos == text.size()) return true;
  if (pos > text.size()) return false;
  return !is_continuation(static_cast<unsigned char>(text[pos]));
}

Decoded decode_before(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos > text.size()) return {kReplacement, 0, false};
  std::size_t start = pos - 1;
  while (start > 0 && pos - start < 4 && is_continuation(static_cast<unsigned char>(text[start]))) --start;
  const Decoded d = decode(text, start);
  // The character found must end exactly at pos. In a C3 A8 with pos 2 the walk stops at C3, whose
  // character ends at 3, so the result is invalid with length 1.
  if (d.valid && start + d.length == pos) return d;
  return {kReplacement, 1, false};
}

std::size_t floor_boundary(std::string_view text, std::size_t pos) {
  // Offsets at or past the end clamp to the size. In a C3 A8 F0 9F 98 80 z, offset 5 floors to 3
  // and ceils to 7.
  if (pos >= text.size()) return text.size();
  while (pos > 0 && !is_boundary(text, pos)) --pos;
  return pos;
}

std::size_t ceil_boundary(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  while (pos < text.size() && !is_boundary(text, pos)) ++pos;
  return pos;
}

bool is_white_space(char32_t c) {
  // The 25 code points listed form the White_Space set the tests check; zero-width space and
  // U+180E are not in it.
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
    case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return false;
  }
}

std::string_view trim_start(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Decoded d = decode(text, i);
    // An ill-formed byte stops trimming, so it is never removed.
    if (!d.valid || !is_white_space(d.code_point)) break;
    i += d.length;
  }
  return text.substr(i);
}

std::string_view trim_end(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    const Decoded d = decode_before(text, end);
    // decode_before reports a lone trailing A0 as invalid, so an ill-formed tail is kept instead
    // of being stepped over.
    if (!d.valid || !is_white_space(d.code_point)) break;
    end -= d.length;
  }
  return text.substr(0, end);
}

// Trims the start first, then trim_end works on the shorter view; both return views into text.
std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto d = decode(text, i);
    const char32_t c = d.code_point;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
          out += buf;
        } else {
          out.append(text.substr(i, d.length));
        }
    }
    i += d.length;
  }
  out += '"';
  return out;
}

}  // namespace zandrelo::utf8
