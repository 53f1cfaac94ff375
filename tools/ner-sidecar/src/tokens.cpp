/*
 * Cuts a text into tokens in one forward pass, keeping a pending gap that push stamps onto the
 * next token and then clears. ASCII blanks, line breaks and marks are handled byte by byte.
 * Everything else is decoded as UTF-8 and becomes white space, a word, a digit run, or a single
 * mark or ill-formed byte. Words are lower-cased into the shared keys buffer while their case is
 * tallied into a shape. Only words with both capitals and small letters after the first letter are
 * decoded again by case_mix_of.
 */
#include "tokens.hpp"

#include "letter_case.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner_sidecar {
namespace {

bool is_line_break(char32_t c) {
  // Vertical tab, form feed, next line and the line and paragraph separators count as breaks too,
  // so a name stops at any of them as it does at a newline.
  return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool is_apostrophe(char32_t c) {
  // The backtick and the acute accent count as apostrophes; each is keyed as "'" so a phrase
  // matches whichever one was typed.
  return c == '\'' || c == 0x2019 || c == 0x02BC || c == 0xB4 || c == '`';
}

bool is_ascii_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool is_hyphen(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2011; }

// A hump is a capital after two small letters, with two small letters after it ("InfoJobs",
// not "MyLab", "MotoGP", "RiBa"); or two capitals before three small letters ("BTicino",
// not an acronym's plural, "CDs", nor "TASKalfa"). Any other capital after a small letter
// is an abbreviation's mix ("SdI").
CaseMix case_mix_of(std::string_view word) {
  // In "InfoJobs", "J" follows three small letters, which sets hump, and the "o" and "b" after it
  // make run_lower 2, giving Humps. In "BTicino" the third small letter arrives with two leading
  // capitals and cased at 4, which also gives Humps. "SdI" only sets mixed.
  std::size_t cased = 0, leading_capitals = 0, lowers = 0, run_lower = 0;
  bool hump = false, humps = false, mixed = false;
  for (std::size_t pos = 0; pos < word.size();) {
    const auto d = utf8::decode(word, pos);
    pos += d.length;
    if (!d.valid || !has_case(d.code_point)) continue;
    if (is_upper(d.code_point)) {
      mixed = mixed || lowers > 0;
      hump = run_lower >= 2;
      run_lower = 0;
      if (leading_capitals == cased) ++leading_capitals;
    } else {
      ++run_lower;
      if (hump && run_lower >= 2) humps = true;
      if (++lowers == 3 && leading_capitals == 2 && cased == 4) humps = true;
    }
    ++cased;
  }
  return humps ? CaseMix::Humps : mixed ? CaseMix::Mixed : CaseMix::None;
}

// "D" has one cased letter and is Capitalised, not Upper; "NATO" is Upper; "McKay" is Capitalised
// because of its later small letters; "iPhone" is Lower by its first letter alone.
Shape shape_of(bool first_cased_upper, bool any_cased, bool later_lower, std::size_t cased) {
  if (!any_cased) return Shape::Caseless;
  if (!first_cased_upper) return Shape::Lower;
  if (later_lower || cased < 2) return Shape::Capitalised;
  return Shape::Upper;
}

}  // namespace

Tokens tokenise(std::string_view text) {
  Tokens out;
  // Texts run about four bytes a token; room for two keeps a long text from
  // being copied as the list grows (pages never written cost nothing).
  out.list.reserve(text.size() / 2 + 1);
  out.keys.reserve(text.size());
  Gap gap = Gap::Break;
  std::size_t pos = 0;

  auto push = [&](std::size_t start, std::size_t end, std::size_t key_start, TokenKind kind, Shape shape,
                  CaseMix case_mix = CaseMix::None) {
    out.list.push_back(Token{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end),
                             static_cast<std::uint32_t>(key_start),
                             static_cast<std::uint32_t>(out.keys.size()), kind, shape, gap, case_mix});
    // key_end is read from the size of keys, so every branch appends its key before calling push.
    // Clearing gap means only the first token after white space gets Space or Break.
    gap = Gap::None;
  };

  while (pos < text.size()) {
    // ASCII blanks and marks, the bulk of a text's non-letters, without decoding.
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == ' ' || byte == '\t') {
      // A pending Break outlasts later blanks: in "a\n  b" the token "b" still has Break.
      if (gap != Gap::Break) gap = Gap::Space;
      ++pos;
      continue;
    }
    if (byte == '\n' || byte == '\r') {
      gap = Gap::Break;
      ++pos;
      continue;
    }
    // A printable ASCII mark is one token of its own; control bytes other than tab and line
    // breaks, and 0x7F, go on to the decoder.
    if (byte < 0x80 && !is_ascii_letter(byte) && !(byte >= '0' && byte <= '9') && byte > ' ' && byte != 0x7F) {
      const std::size_t start = pos++;
      const std::size_t key_start = out.keys.size();
      const TokenKind kind = byte == '\'' || byte == '`' ? TokenKind::Apostrophe
                             : byte == '-'                ? TokenKind::Hyphen
                             : byte == '.'                ? TokenKind::Period
                                                          : TokenKind::Other;
      out.keys.push_back(byte == '`' ? '\'' : static_cast<char>(byte));
      push(start, pos, key_start, kind, Shape::Caseless);
      continue;
    }
    const auto d = utf8::decode(text, pos);
    const char32_t c = d.code_point;
    if (d.valid && utf8::is_white_space(c)) {
      gap = is_line_break(c) || gap == Gap::Break ? Gap::Break : Gap::Space;
      pos += d.length;
      continue;
    }
    const std::size_t start = pos;
    const std::size_t key_start = out.keys.size();
    if (d.valid && is_word_character(c)) {
      bool any_cased = false, first_upper = false, later_lower = false, later_upper = false;
      std::size_t cased = 0;
      while (pos < text.size()) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
          // Any ASCII non-letter ends the word, so "IME18" gives the word "ime" and then the
          // number "18".
          if (!is_ascii_letter(b)) break;
          const bool upper = b <= 'Z';
          if (!any_cased) first_upper = upper;
          else if (!upper) later_lower = true;
          else later_upper = true;
          any_cased = true;
          ++cased;
          out.keys.push_back(static_cast<char>(upper ? b + ('a' - 'A') : b));
          ++pos;
          continue;
        }
        const auto w = utf8::decode(text, pos);
        if (!w.valid || !is_word_character(w.code_point)) break;
        if (has_case(w.code_point)) {
          const bool upper = is_upper(w.code_point);
          if (!any_cased) first_upper = upper;
          else if (!upper) later_lower = true;
          else later_upper = true;
          any_cased = true;
          // Uncased word characters such as combining marks still go into the key below, but they
          // are not counted in cased.
          ++cased;
        }
        utf8::append(out.keys, to_lower(w.code_point));
        pos += w.length;
      }
      // Only a word with capitals and small letters after its first letter is read again.
      push(start, pos, key_start, TokenKind::Word, shape_of(first_upper, any_cased, later_lower, cased),
           later_upper && later_lower ? case_mix_of(text.substr(start, pos - start)) : CaseMix::None);
    } else if (c >= '0' && c <= '9') {
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
      out.keys.append(text.substr(start, pos - start));
      push(start, pos, key_start, TokenKind::Number, Shape::Caseless);
    } else {
      pos += d.length;
      TokenKind kind = TokenKind::Other;
      if (!d.valid) {
        // An ill-formed byte keeps its raw bytes as its key and stays kind Other.
        out.keys.append(text.substr(start, pos - start));
      } else if (is_apostrophe(c)) {
        kind = TokenKind::Apostrophe;
        // Typographic apostrophes and hyphens get the same ASCII keys as the ASCII ones above.
        out.keys.push_back('\'');
      } else if (is_hyphen(c)) {
        kind = TokenKind::Hyphen;
        out.keys.push_back('-');
      } else {
        kind = c == '.' ? TokenKind::Period : TokenKind::Other;
        out.keys.append(text.substr(start, pos - start));
      }
      push(start, pos, key_start, kind, Shape::Caseless);
    }
  }
  return out;
}

}  // namespace zandrelo::ner_sidecar
