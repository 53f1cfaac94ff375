/*
 * Finds the placeholder-shaped texts of an answer, and splits or builds the canonical "[LABEL_n]"
 * form. find_placeholder_forms walks word starts from left to right. At each one, parse_core reads
 * the label words and a number. The scan then looks back over markers and blanks for an opener and
 * forward for a closer, and falls back to a form with words inside its brackets, or to a bare
 * form. The offset `taken`, the end of the last form, keeps forms apart and stops the look back,
 * while the constants bound every window, so each word start costs bounded work.
 */
#include "placeholder_forms.hpp"

#include <array>
#include <charconv>
#include <system_error>

#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::pseudonymization {
namespace {

constexpr std::array<std::string_view, 6> kOpeners = {"[", "<", "(", "{", "\u00AB", "\uFF3B"};
constexpr std::array<std::string_view, 6> kClosers = {"]", ">", ")", "}", "\u00BB", "\uFF3D"};
// Windows that keep the scan linear: no label of the table comes near them.
constexpr std::size_t kMaxWords = 5;
constexpr std::size_t kMaxLabelBytes = 48;
// The separator is at most two bytes ("\_"), and parse_core keeps a label with its inner
// separators under kMaxLabelBytes, so the first digit of any core lies within this many bytes of
// its start.
constexpr std::size_t kMaxCoreBytes = kMaxLabelBytes + 2;  // a label, its separator, then digits
constexpr std::size_t kMaxDigits = 20;  // 64 bits, checked when read
constexpr int kMaxMarkers = 3;
constexpr int kMaxBlanks = 3;
constexpr std::size_t kMaxFilledBytes = 48;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_marker(char c) { return c == '*' || c == '_'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// LF through CR, NEL and the two Unicode separators; blanks exclude them, so a bracketed form
// never spans lines.
bool is_line_break(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Length of the blank (white space other than a line break) at `pos`, or 0.
std::size_t blank_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  const utf8::Decoded d = utf8::decode(text, pos);
  return d.valid && utf8::is_white_space(d.code_point) && !is_line_break(d.code_point) ? d.length : 0;
}

std::size_t blank_before(std::string_view text, std::size_t pos) {
  if (pos == 0) return 0;
  const utf8::Decoded d = utf8::decode_before(text, pos);
  return d.valid && utf8::is_white_space(d.code_point) && !is_line_break(d.code_point) ? d.length : 0;
}

bool ascii_alphanumeric(char c) { return is_letter(c) || is_digit(c); }

bool alphanumeric_at(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return false;
  if (static_cast<unsigned char>(text[pos]) < 0x80) return ascii_alphanumeric(text[pos]);  // most bytes
  const utf8::Decoded d = utf8::decode(text, pos);
  return d.valid && unicode::is_alphanumeric(d.code_point);
}

// The word-boundary test: a letter after an ASCII or Unicode letter or digit starts no core, so
// nothing matches inside "XPERSONA_1".
bool alphanumeric_before(std::string_view text, std::size_t pos) {
  if (pos == 0) return false;
  if (static_cast<unsigned char>(text[pos - 1]) < 0x80) return ascii_alphanumeric(text[pos - 1]);
  const utf8::Decoded d = utf8::decode_before(text, pos);
  return d.valid && unicode::is_alphanumeric(d.code_point);
}

// Start of an opener (with its escaping backslash) that ends at `pos`, or npos.
std::size_t opener_ending_at(std::string_view text, std::size_t pos, std::size_t floor) {
  for (const std::string_view o : kOpeners) {
    // `floor` is the end of the last form, and neither the opener nor its backslash may reach back
    // into it; "\[" ending at 5 with floor 0 starts at 3.
    if (pos < floor + o.size() || text.substr(pos - o.size(), o.size()) != o) continue;
    std::size_t start = pos - o.size();
    if (start > floor && text[start - 1] == '\\') --start;
    return start;
  }
  return std::string_view::npos;
}

// End of a closer (maybe escaped) that starts at `pos`, or npos.
std::size_t closer_at(std::string_view text, std::size_t pos) {
  // Only one backslash is skipped; a backslash with no closer after it gives npos.
  if (pos < text.size() && text[pos] == '\\') ++pos;
  for (const std::string_view c : kClosers) {
    if (text.substr(pos, c.size()) == c) return pos + c.size();
  }
  return std::string_view::npos;
}

bool is_opener_or_closer_at(std::string_view text, std::size_t pos) {
  for (const std::string_view o : kOpeners) {
    if (text.substr(pos, o.size()) == o) return true;
  }
  // A backslash at `pos` does not count: the scan that reaches it steps on one byte, where
  // closer_at gives the same end.
  return closer_at(text, pos) != std::string_view::npos && text[pos] != '\\';
}

// A label and number from `start`: label words joined by "_" in capitals.
struct Core {
  std::size_t end = 0;
  std::string label;
  std::uint64_t number = 0;
  bool plain = true;  // only "_" (or "\_") between its parts: a bare form may stand alone
};

// For "persona 2" it sets label "PERSONA", number 2 and plain false (because of the blank), while
// "Persona\_2" stays plain. It fails with no letter, more than five words, a label too long, or a
// separator followed by neither a letter nor a digit.
bool parse_core(std::string_view text, std::size_t start, Core& core) {
  std::size_t pos = start;
  core.label.clear();
  core.plain = true;
  for (std::size_t words = 1;; ++words) {
    const std::size_t word = pos;
    while (pos < text.size() && is_letter(text[pos]) && pos - start < kMaxLabelBytes) core.label += upper(text[pos++]);
    if (pos == word || words > kMaxWords || pos - start >= kMaxLabelBytes) return false;
    if (pos < text.size() && is_digit(text[pos])) {
      core.plain = false;  // "PERSONA2"
      break;
    }
    std::size_t separator = 0;
    if (pos < text.size() && text[pos] == '_') {
      separator = 1;
    } else if (pos + 1 < text.size() && text[pos] == '\\' && text[pos + 1] == '_') {
      separator = 2;
    } else if (pos < text.size() && (text[pos] == ' ' || text[pos] == '-')) {
      separator = 1;
      core.plain = false;
    } else {
      return false;
    }
    pos += separator;
    if (pos < text.size() && is_digit(text[pos])) break;
    if (pos >= text.size() || !is_letter(text[pos])) return false;
    core.label += '_';
  }
  const std::size_t digits = pos;
  while (pos < text.size() && is_digit(text[pos])) ++pos;
  if (pos - digits > kMaxDigits) return false;
  // Leading zeros are read, so "PERSONA_02" gives number 2 and the canonical "[PERSONA_2]"; a
  // number above 2^64-1 fails here.
  if (std::from_chars(text.data() + digits, text.data() + pos, core.number).ec != std::errc{}) return false;
  core.end = pos;
  return true;
}

// Whether a placeholder-like core starts anywhere in text[from, to).
bool holds_a_core(std::string_view text, std::size_t from, std::size_t to,
                  const std::unordered_set<std::string>& labels) {
  Core core;
  for (std::size_t p = from; p < to; ++p) {
    // Keeps a filled form from swallowing another placeholder: in "[PERSONA_1 e PERSONA_2]" the
    // first gets no filled form, both are taken as bare, and the brackets stay.
    if (is_letter(text[p]) && !alphanumeric_before(text, p) && parse_core(text, p, core) && labels.contains(core.label))
      return true;
  }
  return false;
}

}  // namespace

// "[A_1]" is the shortest text accepted. rfind lets the label hold underscores, but the label must
// be capital ASCII words joined by single underscores, and the digits may not start with 0, so
// canonical_placeholder of the parts gives back the input exactly. "[A__1]" fails because its
// label "A_" ends with an underscore.
bool split_placeholder(std::string_view placeholder, PlaceholderParts& parts) {
  if (placeholder.size() < 5 || placeholder.front() != '[' || placeholder.back() != ']') return false;
  const std::string_view inner = placeholder.substr(1, placeholder.size() - 2);
  const std::size_t underscore = inner.rfind('_');
  if (underscore == std::string_view::npos || underscore == 0) return false;
  const std::string_view label = inner.substr(0, underscore);
  const std::string_view digits = inner.substr(underscore + 1);
  if (digits.empty() || digits.size() > kMaxDigits || (digits.size() > 1 && digits[0] == '0')) return false;
  for (const char c : digits) {
    if (!is_digit(c)) return false;
  }
  bool after_underscore = true;
  for (const char c : label) {
    if (c == '_') {
      if (after_underscore) return false;
      after_underscore = true;
    } else if (c >= 'A' && c <= 'Z') {
      after_underscore = false;
    } else {
      return false;
    }
  }
  if (after_underscore) return false;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), parts.number).ec != std::errc{}) return false;
  parts.label = label;
  return true;
}

// 24 bytes leave room for the three punctuation bytes and up to 20 digits.
std::string canonical_placeholder(std::string_view label, std::uint64_t number) {
  std::string out;
  out.reserve(label.size() + 24);
  out += '[';
  out += label;
  out += '_';
  out += std::to_string(number);
  out += ']';
  return out;
}

std::vector<PlaceholderForm> find_placeholder_forms(std::string_view text,
                                                    const std::unordered_set<std::string>& labels) {
  std::vector<PlaceholderForm> forms;
  std::size_t taken = 0;  // end of the last form
  Core core;
  // It is recomputed only once pos has passed it, so the search for digits crosses the text once
  // over the whole scan.
  std::size_t next_digit = 0;  // the first digit at or after pos, or the text's size
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // A core starts a word: inside a run of letters nothing is tried.
    if (!is_letter(text[pos]) || alphanumeric_before(text, pos)) continue;
    // Its number is near: most words of prose have no digit in reach.
    if (next_digit < pos) {
      next_digit = pos;
      while (next_digit < text.size() && !is_digit(text[next_digit])) ++next_digit;
    }
    if (next_digit - pos > kMaxCoreBytes) continue;
    if (!parse_core(text, pos, core) || !labels.contains(core.label)) continue;

    std::size_t open = std::string_view::npos;
    {
      std::size_t j = pos;
      // Markers sit next to the word and blanks outside them, so "[ **Persona_2** ]" finds its
      // opener while "[** Persona_2]" does not. Neither walk crosses `taken`.
      for (int m = 0; m < kMaxMarkers && j > taken && is_marker(text[j - 1]); ++m) --j;
      for (int b = 0; b < kMaxBlanks; ++b) {
        const std::size_t n = blank_before(text, j);
        if (n == 0 || j - n < taken) break;
        j -= n;
      }
      open = opener_ending_at(text, j, taken);
    }
    std::size_t close = std::string_view::npos;
    std::size_t filled_close = std::string_view::npos;
    {
      std::size_t k = core.end;
      for (int m = 0; m < kMaxMarkers && k < text.size() && is_marker(text[k]); ++m) ++k;
      for (int b = 0; b < kMaxBlanks; ++b) {
        const std::size_t n = blank_at(text, k);
        if (n == 0) break;
        k += n;
      }
      close = closer_at(text, k);
      // This is tried only with an opener and no closer, and only when the core is not followed by
      // a letter or digit. The scan stops at a line break, after kMaxFilledBytes, or at the first
      // opener or closer; only a closer with no other core before it gives a form.
      if (open != std::string_view::npos && close == std::string_view::npos && core.end < text.size() &&
          !alphanumeric_at(text, core.end)) {
        // Words put inside the brackets, on the same line, up to a closer.
        for (std::size_t f = core.end; f < text.size() && f - core.end <= kMaxFilledBytes;) {
          const utf8::Decoded d = utf8::decode(text, f);
          if (d.valid && is_line_break(d.code_point)) break;
          if (is_opener_or_closer_at(text, f)) {
            const std::size_t end = closer_at(text, f);
            if (end != std::string_view::npos && !holds_a_core(text, core.end, f, labels)) filled_close = end;
            break;
          }
          f += d.length;
        }
      }
    }

    PlaceholderForm form;
    form.canonical = canonical_placeholder(core.label, core.number);
    // Bracketed: the opener, markers, blanks and closer all give way to the value.
    if (open != std::string_view::npos && close != std::string_view::npos) {
      form.start = form.shown_start = open;
      form.end = form.shown_end = close;
    } else if (filled_close != std::string_view::npos) {
      form.start = pos;
      form.end = core.end;
      form.shown_start = open;
      form.shown_end = filled_close;
    } else if (core.plain && !alphanumeric_at(text, core.end)) {
      form.start = form.shown_start = pos;
      form.end = form.shown_end = core.end;
    } else {
      // No form: `taken` stays where it was, so later starts may still look back across this word.
      continue;
    }
    // The loop's increment resumes at `taken`, and `taken` now keeps later looks back from reusing
    // this form's opener.
    taken = form.shown_end;
    pos = taken - 1;
    forms.push_back(std::move(form));
  }
  return forms;
}

}  // namespace zandrelo::pseudonymization
