// A PDF page's lines joined back into its paragraphs. The extractor gives
// one line per printed line and a blank line between the blocks it finds
// (columns, spaced paragraphs); a paragraph's lines are its own wrapping,
// and a name or number wrapped at the end of a line ("avv. Sergio" then
// "Marino") must reach detection whole.
//
// A line is joined to the next, with one space, when it does not end a
// sentence (".", "!", "?", ":" or ";", before any closing quote or
// bracket; the dot of a title or abbreviation such as "avv." or "tel." ends
// none), neither line reads as a heading (capitals, no lower-case letter,
// more letters than digits twice over),
// and the next one begins with a letter or a digit. A line ending in a
// letter and a hyphen before a lower-case letter is one word cut by the
// wrap: the hyphen goes and the halves join.
#include <zandrelo/utf8/utf8.hpp>

#include "readers.hpp"

namespace zandrelo::extraction {

namespace {

bool is_lower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
bool is_upper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
bool is_letter(char32_t c) { return is_lower(c) || is_upper(c) || c > 0xFF; }

char32_t first_char(std::string_view line) { return utf8::decode(line, 0).code_point; }

// Abbreviations that stand before a name or a number.
constexpr std::string_view kAbbreviations[] = {"avv", "sig", "sigg", "sig.ra", "sig.na", "dott", "dott.ssa", "prof",
                                               "prof.ssa", "ing", "geom", "rag", "arch", "notaio", "tel", "cell",
                                               "fax", "n", "nr", "art", "artt", "c.f", "p.iva", "spett.le", "egr", "gent"};

bool ends_in_abbreviation(std::string_view line) {
  if (line.empty() || line.back() != '.') return false;
  line.remove_suffix(1);
  // The word: the ASCII letters and dots before the final dot ("dall'avv."
  // gives "avv").
  std::size_t begin = line.size();
  while (begin > 0) {
    const char c = line[begin - 1];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.')) break;
    --begin;
  }
  std::string word(line.substr(begin));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  for (const std::string_view a : kAbbreviations) {
    if (word == a) return true;
  }
  return false;
}

bool ends_sentence(std::string_view line) {
  if (ends_in_abbreviation(line)) return false;
  while (!line.empty()) {
    const utf8::Decoded last = utf8::decode_before(line, line.size());
    const char32_t c = last.code_point;
    if (c == ')' || c == ']' || c == '"' || c == '\'' || c == 0x201D || c == 0x2019 || c == 0xBB) {
      line.remove_suffix(last.length);
      continue;
    }
    return c == '.' || c == '!' || c == '?' || c == ':' || c == ';';
  }
  return false;
}

bool reads_as_heading(std::string_view line) {
  std::size_t upper = 0;
  std::size_t digits = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const utf8::Decoded d = utf8::decode(line, pos);
    if (is_lower(d.code_point)) return false;
    if (is_upper(d.code_point)) ++upper;
    if (d.code_point >= '0' && d.code_point <= '9') ++digits;
    pos += d.length;
  }
  return upper >= 2 && upper >= 2 * digits;
}

bool hyphenated(std::string_view line) {
  if (line.size() < 2 || line.back() != '-') return false;
  return is_letter(utf8::decode_before(line, line.size() - 1).code_point);
}

// The line's last word: after its last space.
std::string_view last_word(std::string_view line) {
  const std::size_t space = line.find_last_of(" \t");
  return space == std::string_view::npos ? line : line.substr(space + 1);
}

// Whether a capital or a digit at the start of the next line goes on
// from this line's last word.
bool leads_on(std::string_view line) {
  if (ends_in_abbreviation(line)) return true;
  const std::string_view word = last_word(line);
  if (word.empty()) return false;
  if (is_upper(first_char(word))) return true;
  std::size_t letters = 0;
  for (std::size_t pos = 0; pos < word.size();) {
    const utf8::Decoded d = utf8::decode(word, pos);
    if (!is_lower(d.code_point) && d.code_point != '\'') return false;
    ++letters;
    pos += d.length;
  }
  return letters <= 3;
}

bool continues(std::string_view line, std::string_view next) {
  if (line.empty() || next.empty() || ends_sentence(line)) return false;
  if (reads_as_heading(line) || reads_as_heading(next)) return false;
  const char32_t c = first_char(next);
  if (is_lower(c)) return true;
  return (is_letter(c) || (c >= '0' && c <= '9')) && leads_on(line);
}

}  // namespace

std::string join_pdf_lines(std::string_view page) {
  std::string out;
  std::string paragraph;
  const auto flush = [&] {
    if (paragraph.empty()) return;
    if (!out.empty()) out += "\n\n";
    out += paragraph;
    paragraph.clear();
  };
  std::size_t start = 0;
  while (start <= page.size()) {
    const std::size_t feed = page.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? page.size() : feed;
    const std::string_view line = utf8::trim(page.substr(start, end - start));
    if (line.empty()) {
      flush();
    } else if (paragraph.empty()) {
      paragraph = line;
    } else if (continues(paragraph, line)) {
      if (hyphenated(paragraph) && is_lower(first_char(line))) {
        paragraph.pop_back();
      } else {
        paragraph += ' ';
      }
      paragraph += line;
    } else {
      flush();
      paragraph = line;
    }
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  flush();
  return out;
}

}  // namespace zandrelo::extraction
