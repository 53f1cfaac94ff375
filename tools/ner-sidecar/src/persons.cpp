// Person names.
//
// The strongest evidence is a title or a context word before capitalised
// words ("Avv. Zanichelli", "il paziente Kevin Smith"); then a known first
// name with a surname after it (any capitalised word) or before it (a known
// surname); then a known first name alone. Words that are also ordinary
// Italian words (Serena, Rosa, Gentile, Costa) count only with support.
#include "passes.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxTitles = 4;
constexpr std::size_t kMaxNameParts = 4;
constexpr std::size_t kMaxFirstNames = 3;

// Words that never stand in a name slot.
constexpr std::uint32_t kNotAName = kFunction | kNever | kRole | kStreet | kSaint | kCue | kCompanyForm;

bool is_name_word(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.is_free(i) || s.has(i, kNotAName)) return false;
  // "Dott. Rossi Tribunale..." : an organisation head ends the name, unless
  // it is a surname as well.
  if (s.has(i, kOrgHead) && !s.has(i, kSurname)) return false;
  // Titles end it too, but "Giudice" is also a surname ("Mario Giudice").
  const auto title = s.longest_with(i, kTitle);
  return !title || (title->length() == 1 && s.has(i, kSurname));
}

// A surname particle at i and the token where the rest of the surname
// starts: "De Luca", "D'Amico", "dell'Orto", "De' Medici".
std::optional<std::size_t> after_particle(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i) || !s.has(i, kParticle)) return std::nullopt;
  std::size_t p = i + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) {
    ++p;
    if (!s.joined(p) && !s.spaced(p)) return std::nullopt;
  } else if (!s.spaced(p)) {
    return std::nullopt;
  }
  return p;
}

struct Surname {
  std::size_t end;  // one past the surname's last token
  bool known;       // found in the gazetteer
};

// One surname starting at j (particles, a word, an apostrophe or hyphen
// compound), or nothing.
std::optional<Surname> surname_at(const Scan& s, std::size_t j) {
  if (!s.is_free(j)) return std::nullopt;
  // Known surnames of several tokens first: "De Luca", "Lo Bianco".
  const auto phrase = s.longest(j, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kSurname) != 0 && (capitals & 1u) != 0;
  });
  if (phrase && phrase->length() > 1) return Surname{phrase->end, true};

  std::size_t core = j;
  if (const auto p = after_particle(s, j); p && is_name_word(s, *p)) {
    // "Luca di Milano" is Luca from Milan: a lower-case particle needs a
    // known surname after it.
    if (s.token(j).shape == Shape::Lower && (!s.has(*p, kSurname) || s.has(*p, kMunicipality))) {
      return std::nullopt;
    }
    core = *p;
  } else if (!is_name_word(s, j)) {
    return std::nullopt;
  }
  const bool known = s.has(core, kSurname);
  std::size_t end = core + 1;
  // O'Brien, D'Angelo written as one word with its particle.
  if (s.is_kind(end, TokenKind::Apostrophe) && s.joined(end) && s.joined(end + 1) && is_name_word(s, end + 1)) {
    end += 2;
  }
  // Rossi-Bianchi.
  if (s.is_kind(end, TokenKind::Hyphen) && s.joined(end) && s.joined(end + 1) && is_name_word(s, end + 1)) {
    end += 2;
  }
  return Surname{end, known};
}

// The words of a name after a title or context word: up to four parts,
// each a capitalised word, an initial ("M."), or a particle with its word.
std::optional<TokenSpan> name_parts(const Scan& s, std::size_t j) {
  if (j >= s.size() || s.token(j).gap_before == Gap::Break) return std::nullopt;
  std::size_t k = j;
  std::size_t words = 0;
  for (std::size_t parts = 0; parts < kMaxNameParts && k < s.size(); ++parts) {
    if (k > j && !s.spaced(k)) break;
    if (s.is_single_capital(k) && s.is_free(k) && s.is_kind(k + 1, TokenKind::Period) && s.joined(k + 1) &&
        !s.has(k, kFunction)) {
      k += 2;  // an initial
      continue;
    }
    const auto surname = surname_at(s, k);
    if (!surname) break;
    k = surname->end;
    ++words;
  }
  if (words == 0) return std::nullopt;
  // A trailing initial belongs to the name ("Mario R."), but a name made of
  // initials alone is not one.
  return TokenSpan{j, k};
}

// A person found with a surname; `name` is the part whose words may name
// the person again later (all of it but an initial).
PersonMatch full_name(const Scan& s, TokenSpan span, TokenSpan name, bool known_surname) {
  PersonMatch match{.span = span, .lone_first_name = false, .known_surname = known_surname, .parts = {}};
  for (std::size_t k = name.first; k < name.end; ++k) {
    if (s.is_capitalised(k) && !s.has(k, kParticle) && !s.is_single_capital(k)) match.parts.push_back({k, k + 1});
  }
  match.parts.push_back(name);
  return match;
}

bool ends_in_vowel(std::string_view key) {
  if (key.empty()) return false;
  const char last = key.back();
  if (last == 'a' || last == 'e' || last == 'i' || last == 'o' || last == 'u') return true;
  // à è é ì ò ù: two bytes, C3 then A0 A8 A9 AC B2 B9.
  if (key.size() < 2 || static_cast<unsigned char>(key[key.size() - 2]) != 0xC3) return false;
  const auto c = static_cast<unsigned char>(last);
  return c == 0xA0 || c == 0xA8 || c == 0xA9 || c == 0xAC || c == 0xB2 || c == 0xB9;
}

bool after_saint(const Scan& s, std::size_t i) {
  if (i == 0) return false;
  if (s.spaced(i) && s.has(i - 1, kSaint)) return true;  // San Giovanni
  if (s.joined(i) && s.is_kind(i - 1, TokenKind::Apostrophe) && i >= 2 && s.has(i - 2, kSaint)) return true;
  // S. Anna
  return s.spaced(i) && s.is_kind(i - 1, TokenKind::Period) && i >= 2 && s.key(i - 2) == "s" &&
         s.is_single_capital(i - 2);
}

}  // namespace

std::optional<PersonMatch> match_titled_person(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i)) return std::nullopt;
  std::size_t j = i;
  std::size_t titles = 0;
  bool cue = false;
  while (titles < kMaxTitles) {
    const auto title = s.longest_with(j, kTitle);
    if (!title) break;
    ++titles;
    j = title->end;
    // "Dott.Rossi" happens; "Dott\nRossi" is two lines.
    if (j < s.size() && s.token(j).gap_before == Gap::Break) return std::nullopt;
  }
  bool form_field = false;
  if (titles == 0) {
    const auto context = s.longest_with(i, kCue | kFormLabel);
    if (!context) return std::nullopt;
    cue = true;
    j = context->end;
    // "Cognome: ROSSI", "Paziente: Mario Bianchi": a form's field.
    if (s.is_mark(j, ":") && s.joined(j)) {
      const Entry* label = s.phrase_entry(*context);
      form_field = label != nullptr && (label->flags & kFormLabel) != 0;
      ++j;
    }
    if (!s.spaced(j)) return std::nullopt;
  }
  const auto name = name_parts(s, j);
  if (!name) return std::nullopt;
  if (cue) {
    // After a context word, one word is a name only when it is a known one
    // ("la paziente Rossi"); two or more capitalised words are.
    std::size_t words = 0;
    for (std::size_t k = name->first; k < name->end; ++k) words += s.is_capitalised(k) && !s.has(k, kParticle);
    const bool known = s.has(name->first, kFirstName | kSurname) && !s.has(name->first, kCommon);
    // In a form's name field an unknown word is a name too, unless a place or an ordinary word.
    const bool field = form_field && !s.has(name->first, kCommon | kMunicipality | kOrgHead | kKnownOrg);
    if (words < 2 && !known && !field) return std::nullopt;
  }
  return full_name(s, *name, *name, false);
}

std::optional<PersonMatch> match_person(const Scan& s, std::size_t i) {
  // Chat leaves names in lower case after a greeting: "ciao giulia".
  if (s.is_word(i) && s.token(i).shape == Shape::Lower) {
    if (i > 0 && s.spaced(i) && s.has(i - 1, kGreeting) && s.is_free(i) && s.has(i, kFirstName) &&
        !s.has(i, kFunction | kNever | kCommon | kCue | kTitle | kGreeting | kMunicipality) && s.key(i).size() >= 3) {
      return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
    }
    return std::nullopt;
  }
  // An initial before a known surname: "M. Rossi".
  if (s.is_single_capital(i) && s.is_free(i) && s.is_kind(i + 1, TokenKind::Period) && s.joined(i + 1) &&
      !after_saint(s, i + 2)) {
    if (const auto surname = surname_at(s, s.spaced(i + 2) ? i + 2 : s.size()); surname && surname->known) {
      return full_name(s, {i, surname->end}, {i + 2, surname->end}, true);
    }
  }
  // A surname with its particle says it is one even alone: "D'Amico",
  // "Dell'Acqua", "De Santis" (not at a sentence's start, where "Di" and
  // "Del" open sentences, nor before a town: "Di Milano").
  if (s.token(i).shape == Shape::Capitalised && s.is_free(i) && s.has(i, kParticle)) {
    const std::string_view particle = s.key(i);
    const bool elided = particle == "d" || particle == "dell" || particle == "dall";
    const bool marked = elided || particle == "de" || particle == "di" || particle == "del" || particle == "della";
    if (marked && (elided ? s.is_kind(i + 1, TokenKind::Apostrophe) : !s.sentence_start(i))) {
      if (const auto surname = surname_at(s, i); surname && surname->end > i + 1) {
        const std::size_t core = surname->end - 1;
        if (elided || !s.has(core, kMunicipality | kFunction | kNever)) {
          return full_name(s, {i, surname->end}, {i, surname->end}, surname->known);
        }
      }
    }
  }

  if (!is_name_word(s, i) || after_saint(s, i)) return std::nullopt;

  // A known first name, perhaps more than one, then the surname.
  if (s.has(i, kFirstName)) {
    const bool ambiguous = s.has(i, kCommon);
    std::size_t chain = i + 1;
    for (std::size_t names = 1; names < kMaxFirstNames; ++names) {
      if (!s.spaced(chain) || !is_name_word(s, chain) || !s.has(chain, kFirstName)) break;
      ++chain;
    }
    if (const auto surname = surname_at(s, s.spaced(chain) ? chain : s.size());
        surname && (!ambiguous || surname->known)) {
      return full_name(s, {i, surname->end}, {i, surname->end}, surname->known);
    }
    if (chain - i >= 2 && (!ambiguous || !s.has(chain - 1, kCommon))) {
      // "Luca Marino": the last first name is the surname.
      return full_name(s, {i, chain}, {i, chain}, s.has(chain - 1, kSurname));
    }
    if (!ambiguous) {
      return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
    }
  }

  // A known surname, then known first names: "ROSSI Mario", "De Luca Anna".
  if (const auto surname = s.longest(i, [](const Entry& e, std::uint32_t) {
        return (e.flags & kSurname) != 0 && (e.flags & kCommon) == 0;
      })) {
    std::size_t k = surname->end;
    std::size_t names = 0;
    while (names < 2 && s.spaced(k) && is_name_word(s, k) && s.has(k, kFirstName) && !s.has(k, kCommon)) {
      ++k;
      ++names;
    }
    if (names > 0) {
      return full_name(s, {i, k}, {i, k}, true);
    }
  }

  // A first name that is also a word names a person when it is greeted:
  // "Ciao Serena", "Caro Felice".
  if (s.has(i, kFirstName) && s.has(i, kCommon) && i > 0 && s.spaced(i) && s.has(i - 1, kGreeting) &&
      !s.has(i, kFunction | kNever)) {
    return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
  }

  // A first name the gazetteer lacks before a surname it knows: "Rosalba
  // Moretti". Italian first names end in a vowel; a word that opens a
  // sentence or is a place or a known word of another kind is left alone.
  if (s.token(i).shape == Shape::Capitalised && !s.has(i, kFirstName | kSurname | kMunicipality | kCommon | kOrgHead) &&
      ends_in_vowel(s.key(i)) && !s.sentence_start(i) && !(s.spaced(i) && s.is_capitalised(i - 1))) {
    if (const auto surname = surname_at(s, s.spaced(i + 1) ? i + 1 : s.size());
        surname && surname->known && !s.has(i + 1, kCommon | kMunicipality)) {
      return full_name(s, {i, surname->end}, {i, surname->end}, true);
    }
  }
  return std::nullopt;
}

}  // namespace zandrelo::ner_sidecar
