// Identifiers printed in groups whose separators are not plain blanks: the
// no-break and wide spaces and the other breaks that PDF and DOCX text
// carries (is_printed_separator), or invisible characters between the
// characters. Around each such character that stands between two letters or
// digits, the stretch that may hold an identifier is read again with the
// separators as blanks and the invisible characters left out, by the
// codice fiscale, partita IVA, IBAN, telephone and card rules; a hit that
// takes in such a character is mapped back to the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "rule_search.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/detection/separators.hpp"
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::detection {
namespace {

// How far from such a character an identifier may reach: an IBAN in groups
// is 27 characters and six separators of up to three bytes.
constexpr std::size_t kReach = 64;

enum class Fold { Keep, Blank, Drop };

Fold fold_of(char32_t c) {
  if (is_printed_separator(c)) return Fold::Blank;
  // The general punctuation block, where typographic quotes and dashes
  // stand, is decided here: its default-ignorable code points are the
  // zero-width characters, the directional marks and controls, and the
  // invisible operators.
  if (c >= 0x2000 && c <= 0x206F) {
    const bool ignorable = (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || c >= 0x2060;
    return ignorable ? Fold::Drop : Fold::Keep;
  }
  if (c >= 0x80 && unicode::is_default_ignorable(c)) return Fold::Drop;
  return Fold::Keep;
}

// The bytes that can start a character that is folded: the vertical tab and
// form feed, and the lead bytes of the separators and of the
// default-ignorable code points.
constexpr bool may_start_folded(unsigned char b) {
  switch (b) {
    case 0x0B: case 0x0C: case 0xC2: case 0xCD: case 0xD8: case 0xE1: case 0xE2: case 0xE3: case 0xEF:
    case 0xF3:
      return true;
    default:
      return false;
  }
}

constexpr RuleIdentity kBrokenPartitaIva{"pi_split", placeholder_label(records::EntityCategory::PartitaIva),
                                         records::EntityCategory::PartitaIva};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr bool is_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What an identifier in groups is made of, besides folded characters.
constexpr bool is_identifier_byte(char c) {
  return is_alnum(c) || c == ' ' || c == '+' || c == '-' || c == '.' || c == '/' || c == '(' || c == ')';
}

// The folded character at `pos`, if one starts there: its length.
std::size_t folded_length(std::string_view text, std::size_t pos) {
  if (!may_start_folded(static_cast<unsigned char>(text[pos]))) return 0;
  const utf8::Decoded d = utf8::decode(text, pos);
  return d.valid && fold_of(d.code_point) != Fold::Keep ? d.length : 0;
}

struct Window {
  std::size_t start = 0;
  std::size_t end = 0;
};

// The stretch around the folded run at start..end that an identifier may
// take: identifier bytes and folded characters, at most kReach bytes
// beyond the run on each side.
Window window_around(std::string_view text, std::size_t start, std::size_t end) {
  Window w{start, end};
  while (w.start > 0 && start - w.start < kReach) {
    if (is_identifier_byte(text[w.start - 1])) {
      --w.start;
      continue;
    }
    const utf8::Decoded d = utf8::decode_before(text, w.start);
    if (!d.valid || fold_of(d.code_point) == Fold::Keep) break;
    w.start -= d.length;
  }
  while (w.end < text.size() && w.end - end < kReach) {
    if (is_identifier_byte(text[w.end])) {
      ++w.end;
      continue;
    }
    const std::size_t length = folded_length(text, w.end);
    if (length == 0) break;
    w.end += length;
  }
  return w;
}

// The windows worth reading again, ascending, joined where they meet: only
// where a folded character (or a run of them) stands between two ASCII
// letters or digits, as inside an identifier.
// The first byte at or after `pos` that may start a folded character;
// eight bytes at a time where none of them can (ASCII above the form feed,
// the most of every text).
std::size_t next_candidate(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  while (pos < text.size()) {
    if (pos + 8 <= text.size()) {
      std::uint64_t x;
      std::memcpy(&x, text.data() + pos, 8);
      // No byte below 0x0D and none from 0x80.
      if (((((x - kOnes * 0x0D) & ~x) | x) & kHigh) == 0) {
        pos += 8;
        continue;
      }
    }
    if (may_start_folded(static_cast<unsigned char>(text[pos]))) return pos;
    ++pos;
  }
  return text.size();
}

std::vector<Window> windows_of(std::string_view text) {
  std::vector<Window> windows;
  std::size_t pos = 0;
  while ((pos = next_candidate(text, pos)) < text.size()) {
    // Only between two ASCII letters or digits, as inside an identifier.
    if (pos == 0 || !is_alnum(text[pos - 1])) {
      ++pos;
      continue;
    }
    const std::size_t length = folded_length(text, pos);
    if (length == 0) {
      ++pos;
      continue;
    }
    std::size_t run_end = pos + length;
    while (run_end < text.size()) {
      const std::size_t next = folded_length(text, run_end);
      if (next == 0) break;
      run_end += next;
    }
    if (run_end < text.size() && is_alnum(text[run_end])) {
      const Window w = window_around(text, pos, run_end);
      if (!windows.empty() && w.start <= windows.back().end) {
        windows.back().end = std::max(windows.back().end, w.end);
      } else {
        windows.push_back(w);
      }
    }
    pos = run_end;
  }
  return windows;
}

// A window's bytes with separators as blanks and invisible characters left
// out; offsets[i] is where the character that gave byte i starts in the
// text, and one last entry is the window's end.
struct FoldedWindow {
  std::string text;
  std::vector<std::size_t> offsets;
};

FoldedWindow fold_window(std::string_view text, const Window& w) {
  FoldedWindow out;
  out.text.reserve(w.end - w.start);
  out.offsets.reserve(w.end - w.start + 1);
  std::size_t pos = w.start;
  while (pos < w.end) {
    const utf8::Decoded d = utf8::decode(text, pos);
    const Fold fold = d.valid ? fold_of(d.code_point) : Fold::Keep;
    if (fold == Fold::Blank) {
      out.text.push_back(' ');
      out.offsets.push_back(pos);
    } else if (fold == Fold::Keep) {
      out.text.append(text.substr(pos, d.length));
      out.offsets.insert(out.offsets.end(), d.length, pos);
    }
    pos += d.length;
  }
  out.offsets.push_back(w.end);
  return out;
}

// Eleven digits that a folded character parts, its blanks taken out: a
// partita IVA broken where a line or a field ended. Kept only when its check
// passes, since any digits may stand either side of a break.
void find_broken_partite_iva(std::string_view text, const FoldedWindow& folded, RuleResult& result) {
  const std::string_view t = folded.text;
  std::size_t pos = 0;
  while (pos < t.size()) {
    if (!is_digit(t[pos]) || (pos > 0 && is_digit(t[pos - 1]))) {
      ++pos;
      continue;
    }
    // Digits and at most one blank between two of them.
    std::string digits;
    std::size_t end = pos;
    bool parted = false;
    while (end < t.size() && digits.size() <= 11) {
      if (is_digit(t[end])) {
        digits.push_back(t[end++]);
      } else if (t[end] == ' ' && text[folded.offsets[end]] != ' ' && !parted && end + 1 < t.size() &&
                 is_digit(t[end + 1])) {
        parted = true;
        ++end;
      } else {
        break;
      }
    }
    const bool letter_after = end < t.size() && is_alnum(t[end]);
    const bool letter_before = pos > 0 && is_alnum(t[pos - 1]) && !(t[pos - 1] == 'T' && pos >= 2 && t[pos - 2] == 'I');
    if (parted && digits.size() == 11 && !letter_after && !letter_before && is_valid_partita_iva(digits)) {
      result.entities.push_back(rule_entity(kBrokenPartitaIva, text, folded.offsets[pos], folded.offsets[end],
                                            result.entities.size(), true));
    }
    pos = end;
  }
}

}  // namespace

SeparatedResults detect_across_separators(const RuleText& text, bool groups) {
  SeparatedResults results;
  if (text.haystack() == nullptr) {
    results.groups.incomplete = true;
    results.partite_iva.incomplete = true;
    return results;
  }
  const std::string_view bytes = text.bytes();
  for (const Window& w : windows_of(bytes)) {
    const FoldedWindow folded = fold_window(bytes, w);
    find_broken_partite_iva(bytes, folded, results.partite_iva);
    if (!groups) continue;
    const RuleText read(folded.text);
    RuleResult& result = results.groups;
    const auto take = [&](RuleResult found) {
      result.incomplete = result.incomplete || found.incomplete;
      for (const records::DetectedEntity& e : found.entities) {
        const std::size_t start = folded.offsets[e.start];
        const std::size_t end = folded.offsets[e.end];
        // A hit that takes in no folded character is the plain search's.
        if (bytes.substr(start, end - start) == e.original_value) continue;
        const std::string prefix = e.id.substr(0, e.id.rfind('_')) + "_sep";
        const RuleIdentity rule{prefix, placeholder_label(e.category), e.category};
        result.entities.push_back(
            rule_entity(rule, bytes, start, end, result.entities.size(), e.deterministically_validated));
      }
    };
    take(detect_codice_fiscale(read));
    take(detect_partita_iva(read));
    take(detect_iban(read));
    take(detect_telefono(read));
    take(detect_carta_credito(read));
  }
  return results;
}

RuleResult detect_identifiers_across_separators(std::string_view text) {
  SeparatedResults found = detect_across_separators(RuleText(text), true);
  // One numbering, as a single rule would give.
  RuleResult result = std::move(found.groups);
  for (records::DetectedEntity& e : found.partite_iva.entities) {
    const std::size_t n = result.entities.size();
    e.id = "pi_sep_" + std::to_string(n);
    e.placeholder = "[PARTITA_IVA_" + std::to_string(n + 1) + "]";
    result.entities.push_back(std::move(e));
  }
  result.incomplete = result.incomplete || found.partite_iva.incomplete;
  return result;
}

}  // namespace zandrelo::detection
