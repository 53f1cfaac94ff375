// A text file's encoding, decided from its bytes alone and in this order:
// a UTF-8 byte-order mark or bytes that are valid UTF-8 give UTF-8; a
// UTF-16 byte-order mark gives UTF-16; anything else is read as
// Windows-1252, still what most Italian office programs write, and a
// superset of ISO-8859-1's letters. Each byte of Windows-1252 is a
// character, so that last choice never fails: "citt\xE0" is "città", where a
// lossy UTF-8 read made it "citt\uFFFD" and the name beside it unfindable.
//
// The byte-order mark is dropped: it is no character of the text, and left
// in it shifted every offset the user sees by three bytes.
//
// A file that holds NUL characters, or whose characters are mostly
// controls, is refused: it is a binary file or a UTF-16 one without its
// mark, and its "text" would be noise sent to detection.
#include <zandrelo/utf8/utf8.hpp>

#include "error_texts.hpp"
#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Windows-1252's 0x80-0x9F; the five bytes it leaves undefined keep the C1
// control of the same number, as ISO-8859-1 has it.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string from_windows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      utf8::append(out, kWindows1252High[b - 0x80]);
    } else {
      utf8::append(out, b);
    }
  }
  return out;
}

// Unpaired surrogates and an odd final byte become U+FFFD.
std::string from_utf16(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char16_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        utf8::append(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    utf8::append(out, (u >= 0xD800 && u <= 0xDFFF) ? utf8::kReplacement : static_cast<char32_t>(u));
  }
  if (i < bytes.size()) utf8::append(out, utf8::kReplacement);
  return out;
}

bool is_control(char32_t c) {
  if (c == '\t' || c == '\n' || c == '\r' || c == '\f') return false;
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Why the decoded text is no text, or nothing when it is one.
std::optional<std::string_view> not_text_reason(std::string_view text) {
  std::size_t characters = 0;
  std::size_t controls = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const utf8::Decoded d = utf8::decode(text, pos);
    if (d.code_point == 0) return kNulCharactersText;
    ++characters;
    if (is_control(d.code_point)) ++controls;
    pos += d.length;
  }
  // More than a quarter: a real text has a few stray controls at most.
  if (controls * 4 > characters) return kMostlyControlsText;
  return std::nullopt;
}

}  // namespace

tl::expected<RawText, ExtractionError> read_txt_text(std::string_view bytes) {
  RawText raw;
  if (bytes.substr(0, 3) == kUtf8Bom) {
    raw.text = utf8::to_valid_lossy(bytes.substr(3));
    raw.encoding = "UTF-8";
  } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    const bool big_endian = bytes[0] == '\xFE';
    raw.text = from_utf16(bytes.substr(2), big_endian);
    raw.encoding = big_endian ? "UTF-16BE" : "UTF-16LE";
  } else if (utf8::is_valid(bytes)) {
    raw.text = std::string(bytes);
    raw.encoding = "UTF-8";
  } else {
    raw.text = from_windows1252(bytes);
    raw.encoding = "Windows-1252";
  }
  if (const auto reason = not_text_reason(raw.text)) {
    return fail(ExtractionError::Code::NotText, std::string(*reason));
  }
  return raw;
}

}  // namespace zandrelo::extraction
