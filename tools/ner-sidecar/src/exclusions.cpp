// The tokens that never belong to a name, blocked before any name is taken.
//
// Placeholders matter most: the final check runs this recogniser over the
// protected text, and a placeholder tagged as a name would be reported as a
// leak of the very name it replaced.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// Marks that make a word part of a code rather than a name when they touch it.
bool is_code_mark(const Scan& s, std::size_t i) {
  if (i >= s.size()) return false;
  if (s.is_kind(i, TokenKind::Number)) return true;
  const std::string_view k = s.key(i);
  return s.token(i).kind == TokenKind::Other &&
         (k == "_" || k == "@" || k == "#" || k == "\\" || k == "=" || k == "|" || k == "~" ||
          k == "^" || k == "{" || k == "}");
}

// [PERSONA_1], [ CITTA ], <AZIENDA_2>, [Persona_1]: one run of letters,
// digits and underscores between brackets, blanks allowed only inside the
// brackets' edges.
void block_placeholders(Scan& s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    const bool square = s.is_mark(i, "[");
    if (!square && !s.is_mark(i, "<")) continue;
    const std::string_view closer = square ? "]" : ">";
    std::size_t j = i + 1;
    if (s.token(j).gap_before == Gap::Break) continue;
    for (; j < s.size() && j - i <= 32; ++j) {
      if (j > i + 1 && s.token(j).gap_before != Gap::None) break;
      const bool inner = s.is_word(j) || s.is_kind(j, TokenKind::Number) || s.is_mark(j, "_");
      if (!inner) break;
    }
    if (j == i + 1 || !s.is_mark(j, closer) || s.token(j).gap_before == Gap::Break) continue;
    for (std::size_t k = i + 1; k < j; ++k) s.block(k);
    i = j;
  }
}

// Words touching digits or code marks (PERSONA_1, RSSMRA80A01H501U, Rossi2).
void block_codes(Scan& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_word(i)) continue;
    if ((s.joined(i) && is_code_mark(s, i - 1)) || (s.joined(i + 1) && is_code_mark(s, i + 1))) {
      s.block(i);
    }
  }
}

// E-mail and web addresses: every word of a blank-free run that holds "@",
// "://" or starts with "www.".
void block_addresses(Scan& s) {
  std::size_t first = 0;
  while (first < s.size()) {
    std::size_t end = first + 1;
    while (end < s.size() && s.joined(end)) ++end;
    bool address = s.key(first) == "www" && s.is_kind(first + 1, TokenKind::Period) && first + 1 < end;
    for (std::size_t k = first; k < end && !address; ++k) {
      address = s.is_mark(k, "@") ||
                (s.is_mark(k, ":") && k + 2 < end && s.is_mark(k + 1, "/") && s.is_mark(k + 2, "/"));
    }
    if (address) {
      for (std::size_t k = first; k < end; ++k) {
        if (s.is_word(k)) s.block(k);
      }
    }
    first = end;
  }
}

// Street words that name a street even in lower case ("abito in via
// Nizza"); the others ("Galleria", "Salita", "Località") only when written
// with a capital.
bool is_street_word_in_lower_case(std::string_view key) {
  for (const std::string_view word : {"via", "viale", "v.le", "piazza", "p.za", "p.zza", "piazzale", "p.le",
                                      "piazzetta", "corso", "c.so", "largo", "vicolo", "vico", "strada",
                                      "contrada", "c.da", "lungomare", "lungotevere", "lungarno", "calle"}) {
    if (key == word) return true;
  }
  return false;
}

// A street is one place with its street word: "Via Giuseppe Verdi",
// "piazza della Repubblica", "corso Italia", "via XX Settembre", "via 4
// Novembre". Its words are never a person or a town of their own. Where
// the street word may be an ordinary noun ("il corso di Laurea", "una
// salita Ripida") the name is only kept out of other names.
void take_street_names(Scan& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.is_free(i)) continue;
    const auto street = s.longest_with(i, kStreet);
    if (!street) continue;
    std::size_t k = street->end;
    if (!s.spaced(k)) continue;
    // A day number before the month of a date-named street.
    if (s.is_kind(k, TokenKind::Number) && s.is_free(k) && s.spaced(k + 1) && s.is_capitalised(k + 1)) ++k;
    const std::size_t name_first = k;
    std::size_t count = 0;
    std::size_t last = k;  // one past the street's last token
    while (k < s.size() && s.token(k).gap_before != Gap::Break && count < 8 && s.is_free(k)) {
      if (s.is_capitalised(k)) {
        last = ++k;
      } else if (s.is_word(k) && s.token(k).shape == Shape::Lower && s.has(k, kConnector | kParticle) &&
                 s.key(k) != "e" && s.key(k) != "ed" && (s.is_capitalised(k + 1) || s.is_kind(k + 1, TokenKind::Apostrophe))) {
        ++k;
      } else if (s.is_kind(k, TokenKind::Apostrophe) && s.joined(k) && s.joined(k + 1) && s.is_word(k + 1)) {
        ++k;
      } else {
        break;
      }
      ++count;
    }
    if (last == name_first) continue;
    const std::string word = s.phrase_key(*street);
    const bool named = (s.is_capitalised(i) || is_street_word_in_lower_case(word)) &&
                       !(word == "corso" && s.key(street->end) == "di");
    if (named) {
      s.take(TokenSpan{i, last}, NameLabel::LOC);
    } else {
      for (std::size_t j = street->end; j < last; ++j) s.block(j);
    }
    i = last - 1;
  }
}

// A form's "NATO A: ...", "NATA IL", "NATO/A A": the word for born, never the
// alliance, whatever its case.
void block_birth_words(Scan& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (!s.is_word(i)) continue;
    const std::string_view k = s.key(i);
    if (k != "nato" && k != "nata" && k != "nati" && k != "nate") continue;
    std::size_t next = i + 1;
    if (s.is_mark(next, "/") && s.joined(next) && s.is_word(next + 1) && s.joined(next + 1)) next += 2;  // NATO/A
    if (s.is_mark(next, ":") && s.joined(next)) {
      s.block(i);
      continue;
    }
    if (!s.spaced(next) || !s.is_word(next)) continue;
    const std::string_view after = s.key(next);
    if (after == "a" || after == "ad" || after == "il" || after == "in" || after == "l" || after == "nel") s.block(i);
  }
}

}  // namespace

void block_non_names(Scan& s) {
  block_placeholders(s);
  block_birth_words(s);
  block_codes(s);
  block_addresses(s);
  take_street_names(s);
}

}  // namespace zandrelo::ner_sidecar
