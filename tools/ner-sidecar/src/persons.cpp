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
constexpr Flags kNotAName = kFunction | kNever | kRole | kStreet | kSaint | kCue | kCompanyForm;

bool is_name_word(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.is_free(i) || s.has(i, kNotAName)) return false;
  // A heading in capitals: an ordinary word that no name list holds.
  if (s.token(i).shape == Shape::Upper && s.has(i, kWord) && !s.has(i, kFirstName | kSurname)) return false;
  // "Dott. Rossi Tribunale..." : an organisation head ends the name, unless
  // it is a surname as well.
  if (s.has(i, kOrgHead) && !s.has(i, kSurname)) return false;
  // Titles end it too, but "Giudice" is also a surname ("Mario Giudice").
  const auto title = s.longest_with(i, kTitle);
  return !title || (title->length() == 1 && s.has(i, kSurname));
}

// Token i follows the one before after a single blank: wider gaps part the
// columns of a form ("Noemi Santoro     Ruolo: ...").
bool near(const Scan& s, std::size_t i) {
  return s.spaced(i) && s.token(i).start - s.token(i - 1).end == 1;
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

// "Dal Santo", "De Santis": after a capitalised particle a saint's word is a surname's.
bool saint_after_particle(const Scan& s, std::size_t p) {
  return s.is_capitalised(p) && s.is_free(p) && s.has(p, kSaint) && s.key(p).size() > 2 && !s.has(p, kFunction | kNever) &&
         !(s.spaced(p + 1) && s.is_capitalised(p + 1));
}

// "Da Col", "Da Rif", "De Min": the short surnames of the Alps, small words of
// their own, after a capitalised particle and at the name's end.
bool small_word_after_particle(const Scan& s, std::size_t particle, std::size_t p) {
  const std::string_view k = s.key(particle);
  if (k != "da" && k != "dal" && k != "de" && k != "del" && k != "di") return false;
  return s.token(p).shape == Shape::Capitalised && s.is_free(p) && s.has(p, kFunction | kNever) &&
         !s.has(p, kTitle | kStreet | kOrgHead | kCue | kMunicipality | kSaint) && s.key(p).size() <= 4 &&
         !(s.spaced(p + 1) && s.is_capitalised(p + 1));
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
  bool particle = false;
  if (const auto p = after_particle(s, j);
      p && (is_name_word(s, *p) ||
            (s.is_capitalised(j) && (saint_after_particle(s, *p) || small_word_after_particle(s, j, *p))))) {
    // "Luca di Milano" is Luca from Milan: a lower-case particle needs a
    // known surname after it.
    // Nor is one that is an office's, a title or an ordinary word: "Presidente del Consiglio", "Giudice di
    // Pace", "in persona del Giudice".
    if (s.token(j).shape == Shape::Lower &&
        (!s.has(*p, kSurname) || s.has(*p, kMunicipality | kOrgHead | kWord | kCommon | kTitle))) {
      return std::nullopt;
    }
    core = *p;
    particle = s.is_capitalised(j);
  } else if (!is_name_word(s, j)) {
    return std::nullopt;
  }
  // A capitalised particle marks a surname as surely as the list does: "Serena Dal Maso".
  const bool known = s.has(core, kSurname) || particle;
  std::size_t end = core + 1;
  // "Stefania R.": an initial for the surname keeps its period.
  if (!particle && s.is_single_capital(core) && s.is_kind(end, TokenKind::Period) && s.joined(end)) {
    return Surname{end + 1, false};
  }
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

std::optional<PersonMatch> surname_first_name(const Scan& s, std::size_t i);

// The words of a name after a title or context word: up to four parts,
// each a capitalised word, an initial ("M."), or a particle with its word.
std::optional<TokenSpan> name_parts(const Scan& s, std::size_t j) {
  if (j >= s.size() || s.token(j).gap_before == Gap::Break) return std::nullopt;
  // "sig. Wang Lei": a surname written first keeps its given name, even one that is a small word.
  if (const auto foreign = surname_first_name(s, j)) return foreign->span;
  std::size_t k = j;
  std::size_t words = 0;
  for (std::size_t parts = 0; parts < kMaxNameParts && k < s.size(); ++parts) {
    if (k > j && !near(s, k)) break;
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

// A name found in lower case: its words name the person again only in lower case.
PersonMatch full_name_in_lower_case(const Scan& s, TokenSpan span) {
  PersonMatch match{.span = span, .lone_first_name = false, .known_surname = s.has(span.first, kSurname), .parts = {}};
  match.parts.push_back(span);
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

// Endings of Italian derived nouns and adjectives (Effettivo, Informatico,
// Reale, Vendite, Anonimo) and of a few English ones (Premium): a word the
// lexicon lacks that ends so is taken for an ordinary word, not a surname.
bool has_word_ending(std::string_view key) {
  static constexpr std::string_view kEndings[] = {
      "ivo", "iva", "ivi", "ive", "ico", "ica", "ici", "iche", "ale", "ali", "ario", "aria", "ari", "arie",
      "ente", "enti", "ante", "anti", "oso", "osa", "osi", "ose", "ile", "ili", "zione", "zioni", "mento",
      "menti", "ità", "ismo", "ista", "isti", "tore", "tori", "trice", "trici", "ura", "ure", "ezza", "enza",
      "anza", "ite", "imo", "ima", "imi", "ime", "um", "ing", "ion", "ment",
      // Medical and other specialists and their fields: Neurologo, Biologa, Urologia, Pediatra.
      "logo", "loga", "logi", "loghe", "logia", "iatra", "iatria"};
  for (const std::string_view ending : kEndings) {
    if (key.size() > ending.size() + 2 && key.substr(key.size() - ending.size()) == ending) return true;
  }
  return false;
}

// A word in capitals read as an acronym, not a name: short, or with few vowels (HR, CTU, INPS,
// ASST); a surname has two or more, at least one in four letters (SALAH, HOFFMANN).
bool looks_like_acronym(const Scan& s, std::size_t k) {
  if (!s.is_upper(k)) return false;
  const std::string_view key = s.key(k);
  std::size_t vowels = 0;
  for (const char c : key) vowels += c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
  return key.size() < 4 || vowels < 2 || vowels * 4 < key.size();
}

// A capitalised word with no capitalised word beside it: not part of a
// heading or of a longer proper name.
bool stands_alone(const Scan& s, std::size_t i) {
  if (i > 0 && s.spaced(i) && s.is_capitalised(i - 1) && !s.sentence_start(i)) return false;
  return !(s.spaced(i + 1) && s.is_capitalised(i + 1));
}

// "la Pedrotti", "con la Marcelli": a woman named by her surname with the
// article, as Italian does; a surname shaped as a plural after "la" is no
// noun (the few feminine nouns in -i are words of the lexicon).
bool female_before_surname(const Scan& s, std::size_t i) {
  const std::string_view key = s.key(i);
  return i > 0 && s.key(i - 1) == "la" && s.token(i - 1).shape == Shape::Lower && !key.empty() && key.back() == 'i' &&
         !s.has(i, kWord | kMunicipality | kKnownOrg);
}

// A surname that is also an ordinary word, right after "di", "da" or "del":
// the word, capitalised as formal texts do ("la festa di Carnevale").
bool word_after_small_word(const Scan& s, std::size_t i) {
  return s.has(i, kWord) && i > 0 && s.spaced(i) && s.is_word(i - 1) && s.token(i - 1).shape == Shape::Lower &&
         s.has(i - 1, kPlacePreposition | kParticle);
}

// A word opening a sentence followed by a verb or a clitic, as a subject is,
// or opening a list of names ("Presenti: Fortunato, Fiore, Marchetti").
bool subject_of_sentence(const Scan& s, std::size_t i) {
  if (s.spaced(i + 1) && s.is_word(i + 1) && s.token(i + 1).shape == Shape::Lower && s.has(i + 1, kNameVerb)) return true;
  if (s.is_mark(i + 1, ",") && s.joined(i + 1) && s.spaced(i + 2) && s.is_capitalised(i + 2) &&
      s.has(i + 2, kFirstName | kSurname)) {
    return true;
  }
  // "Rosa e Claudio" signing a letter: paired with a first name that is no word.
  return s.spaced(i + 1) && s.is_word(i + 1) && s.key(i + 1) == "e" && near(s, i + 2) &&
         s.token(i + 2).shape == Shape::Capitalised && s.has(i + 2, kFirstName) &&
         !s.has(i + 2, kCommon | kWord | kFunction | kNever | kMunicipality) && !(s.spaced(i + 3) && s.is_capitalised(i + 3));
}

// Whether token k is a capitalised ordinary word of the lexicon, or a weekday, that no name list holds:
// "Ognissanti", "Ferragosto", "Sabato".
bool calendar_or_word_item(const Scan& s, std::size_t k) {
  if (s.token(k).shape != Shape::Capitalised) return false;
  if (s.key(k) == "sabato" || s.key(k) == "domenica") return true;
  return s.has(k, kWord | kNever) && !s.has(k, kFirstName | kSurname | kFunction);
}

// Whether a first name that is also a word stands in a list of such words, up to three items away:
// "Festività: Ognissanti, Immacolata, Natale", "nelle giornate di Sabato e Domenica".
bool in_list_of_words(const Scan& s, std::size_t i) {
  constexpr std::size_t kItems = 3;
  const auto separator = [&s](std::size_t k) {
    return (s.is_mark(k, ",") && s.joined(k)) || (s.is_word(k) && s.key(k) == "e" && s.token(k).shape == Shape::Lower && s.spaced(k));
  };
  std::size_t k = i;
  for (std::size_t n = 0; n < kItems && k >= 2 && s.spaced(k) && separator(k - 1) && s.is_word(k - 2); ++n) {
    k -= 2;
    if (calendar_or_word_item(s, k)) return true;
    if (!s.is_capitalised(k)) break;
  }
  k = i;
  for (std::size_t n = 0; n < kItems && separator(k + 1) && s.spaced(k + 2) && s.is_word(k + 2); ++n) {
    k += 2;
    if (calendar_or_word_item(s, k)) return true;
    if (!s.is_capitalised(k)) break;
  }
  return false;
}

// A lower-case word after a surname opening a sentence, and no small word
// or ordinary word of the lexicon: most likely its verb ("Sandri preferisce").
bool before_a_verb(const Scan& s, std::size_t i) {
  return s.spaced(i + 1) && s.is_word(i + 1) && s.token(i + 1).shape == Shape::Lower &&
         !s.has(i + 1, kFunction | kWord | kNever | kCommon | kConnector | kParticle) && !s.has(i, kMunicipality);
}

// How far, in tokens on each side, the letter case of a line is read.
constexpr std::size_t kRegisterWindow = 32;

// A word that opens a sentence or the line; a period after a title or an
// initial ("avv. d'amico", "M. Rossi") opens none.
bool opens_sentence(const Scan& s, std::size_t k) {
  if (!s.is_word(k)) return false;
  if (s.token(k).gap_before == Gap::Break) return true;
  if (!s.sentence_start(k)) {
    // The line's first word after an emoji or a mark: "😂 ok".
    std::size_t b = k;
    while (b > 0 && s.token(b).gap_before != Gap::Break && !s.is_word(b - 1) && !s.is_kind(b - 1, TokenKind::Number)) --b;
    return s.token(b).gap_before == Gap::Break;
  }
  if (k >= 2 && s.is_kind(k - 1, TokenKind::Period) && (s.has(k - 2, kTitle) || s.is_single_capital(k - 2))) return false;
  return true;
}

// Whether token i stands where the text is written in lower case, as chat
// is: near it on its line some word opens a sentence, and none of them is
// capitalised. Only a bounded window is read, so a long line costs no more.
bool chat_register(const Scan& s, std::size_t i) {
  std::size_t first = i;
  for (std::size_t n = 0; n < kRegisterWindow && first > 0 && s.token(first).gap_before != Gap::Break; ++n) --first;
  std::size_t last = i;
  for (std::size_t n = 0; n < kRegisterWindow && last + 1 < s.size() && s.token(last + 1).gap_before != Gap::Break; ++n) {
    ++last;
  }
  bool opener = false;
  for (std::size_t k = first; k <= last; ++k) {
    // A chat's writer before a colon is written as a name is ("Byron: si sono a casa"): its message opens after it.
    // A form's label is no writer ("Descrizione: durante lo spostamento...").
    const bool writer = s.token(k).gap_before == Gap::Break && s.is_mark(k + 1, ":") && s.joined(k + 1) &&
                        s.is_word(k) && !s.has(k, kWord | kNotAName | kFormLabel | kTitle | kOrgHead);
    if (writer) {
      if (s.spaced(k + 2) && s.is_word(k + 2) && s.token(k + 2).shape == Shape::Lower) opener = true;
      continue;
    }
    if (!opens_sentence(s, k)) continue;
    if (s.token(k).shape == Shape::Capitalised) return false;
    opener = opener || s.token(k).shape == Shape::Lower;
  }
  return opener;
}

// Words that never stand for a name in lower case.
constexpr Flags kNeverLowerName = kFunction | kNever | kCue | kTitle | kGreeting | kStreet | kSaint | kMajorPlace |
                                  kOrgHead | kKnownOrg | kRole | kCompanyForm;
// Words that in lower case are more often an ordinary word than a name.
constexpr Flags kWordInLowerCase = kWord | kCommon | kLowerWord;

// What follows a name called out at the start of a chat line: "vale, ...",
// "ale hai visto", "vale ma tu".
bool called_out(const Scan& s, std::size_t i) {
  if (!opens_sentence(s, i)) return false;
  if ((s.is_mark(i + 1, ",") || s.is_mark(i + 1, "!") || s.is_mark(i + 1, "?") || s.is_mark(i + 1, ":")) &&
      s.joined(i + 1)) {
    return true;
  }
  if (!s.spaced(i + 1) || !s.is_word(i + 1) || s.token(i + 1).shape != Shape::Lower) return false;
  static constexpr std::string_view kAfterCall[] = {"ma", "hai", "sei", "ho", "tu", "ti", "mi", "ci", "dove", "quando",
                                                    "scusa", "sai", "puoi", "vieni", "passi", "domani", "stasera",
                                                    "allora", "come", "senti", "guarda", "ascolta"};
  const std::string_view next = s.key(i + 1);
  for (const std::string_view word : kAfterCall) {
    if (next == word) return true;
  }
  return false;
}

// A lower-case surname after a lower-case first name: "ciro esposito",
// "angelo d'angelo". Only a listed surname that is no ordinary word.
// A surname of several tokens in lower case is one with an elided particle
// ("d'amico"); "di matteo" in chat is of Matteo.
std::optional<TokenSpan> lower_elided_surname(const Scan& s, std::size_t j, Flags refused) {
  if (!s.is_kind(j + 1, TokenKind::Apostrophe) || !s.joined(j + 1)) return std::nullopt;
  const auto phrase = s.longest(j, [refused](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kSurname) != 0 && capitals == 0 && (e.flags & refused) == 0;
  });
  if (!phrase || phrase->length() < 3 || !s.is_word(phrase->end - 1)) return std::nullopt;
  return phrase;
}

// A lower-case surname after a lower-case first name: "ciro esposito",
// "riccardo bruno", "angelo d'angelo". After a first name even a surname
// that is also a word is one, but not a verb ("gianni porta le birre").
std::optional<std::size_t> lower_surname_after(const Scan& s, std::size_t j) {
  if (!s.spaced(j) || !s.is_word(j) || s.token(j).shape != Shape::Lower || !s.is_free(j)) return std::nullopt;
  if (const auto phrase = lower_elided_surname(s, j, kNeverLowerName)) return phrase->end;
  if (!s.has(j, kSurname) || s.has(j, kNeverLowerName | kNameVerb | kFirstName | kLowerWord)) {
    return std::nullopt;
  }
  return j + 1;
}

// A lower-case name word inside a street, a saint's or a town's name, or an
// organisation's: "viale aldo moro", "san vito", "castel goffredo", "caffè d'angelo".
bool inside_other_name(const Scan& s, std::size_t i) {
  // "mc donald's": a brand's English possessive.
  if (s.is_kind(i + 1, TokenKind::Apostrophe) && s.joined(i + 1) && s.joined(i + 2) && s.key(i + 2) == "s") return true;
  for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
    const std::size_t k = i - back;
    if (s.token(k + 1).gap_before == Gap::Break) break;
    if (s.has(k, kStreet | kSaint)) return true;
    // "caffè d'angelo"; "bar da pippo" is Pippo's.
    if (s.has(k, kOrgHead) && (back == 1 || s.is_kind(k + 2, TokenKind::Apostrophe))) return true;
    if (const auto town = s.longest_with(k, kMunicipality); town && town->end > i) return true;
    const bool name_like = s.is_word(k) && (s.has(k, kFirstName | kSurname | kParticle | kConnector));
    if (!name_like && !s.is_kind(k, TokenKind::Apostrophe)) break;
  }
  return false;
}

// A surname in lower case after an article, a demonstrative or "da", in
// chat: "la rinaldi", "quel d'alessandro", "passi da d'urso". A plural-shaped
// surname ("rinaldi", "mancini") or one with an elided particle, that no
// list holds as a word: "la costa" is a coast.
std::optional<TokenSpan> lower_surname_after_article(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.has(i, kSurname | kParticle) || s.token(i - 1).shape != Shape::Lower) {
    return std::nullopt;
  }
  static constexpr std::string_view kBefore[] = {"il", "la", "quel", "quella", "dal", "dalla", "col", "da"};
  const std::string_view before = s.key(i - 1);
  bool article = false;
  for (const std::string_view word : kBefore) article = article || before == word;
  if (!article) return std::nullopt;
  std::optional<TokenSpan> surname = lower_elided_surname(s, i, kNeverLowerName | kWord);
  if (!surname && before != "da" && s.has(i, kSurname) && s.key(i).size() > 4 && s.key(i).back() == 'i' &&
      !s.has(i, kNeverLowerName | kWordInLowerCase | kFirstName | kMunicipality | kNameVerb)) {
    surname = TokenSpan{i, i + 1};
  }
  if (!surname || !chat_register(s, i)) return std::nullopt;
  return surname;
}

// A listed surname of two words opened by "de", in lower case: "de luca", "de santis".
std::optional<TokenSpan> lower_de_surname(const Scan& s, std::size_t i) {
  if (s.key(i) != "de" || s.token(i).shape != Shape::Lower || !s.spaced(i + 1) || !s.is_free(i + 1)) return std::nullopt;
  const auto phrase = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kSurname) != 0 && capitals == 0;
  });
  if (!phrase || phrase->length() != 2) return std::nullopt;
  return phrase;
}

// Days and feasts that are first names too.
bool is_day_name(std::string_view key) {
  return key == "domenica" || key == "sabato" || key == "natale" || key == "pasqua";
}

// A first name written in lower case in chat: "andiamo da gigi", "matteo
// hai visto", "ciro esposito", "chen jie". A name that is also a word needs
// a greeting before it, a call at the line's start or a verb after it.
std::optional<PersonMatch> lower_case_person(const Scan& s, std::size_t i) {
  // Most lower-case words are of no name list: one lookup sends them away.
  if (!s.has(i, kFirstName | kSurname | kParticle) || !s.is_free(i)) return std::nullopt;
  // "quel d'alessandro", "la rinaldi": a surname after an article or "da" in chat.
  if (const auto surname = lower_surname_after_article(s, i)) return full_name_in_lower_case(s, *surname);
  // "i de luca", "chiama de rosa": "de" is no Italian preposition, so in lower case it opens a listed surname.
  if (const auto surname = lower_de_surname(s, i)) return full_name_in_lower_case(s, *surname);
  if (s.key(i).size() < 2) return std::nullopt;
  // The first name inside such a surname is none: "de luca".
  if (i > 0 && s.spaced(i) && s.key(i - 1) == "de" && s.token(i - 1).shape == Shape::Lower) return std::nullopt;
  const bool greeted = i > 0 && s.spaced(i) && s.has(i - 1, kGreeting);
  // "chen jie", "hu wei": a surname written first, then a given name no list holds as a word.
  if (s.has(i, kSurnameFirst) && !s.has(i, kNeverLowerName | kWordInLowerCase) && s.spaced(i + 1) &&
      s.is_word(i + 1) && s.token(i + 1).shape == Shape::Lower && s.is_free(i + 1) &&
      (s.entry(i + 1) == nullptr || (s.has(i + 1, kFirstName) && !s.has(i + 1, kNeverLowerName | kWordInLowerCase))) &&
      s.key(i + 1).size() >= 2 && chat_register(s, i)) {
    return full_name(s, {i, i + 2}, {i, i + 2}, true);
  }
  // "d'alessandro" is no Alessandro.
  if (s.is_kind(i - 1, TokenKind::Apostrophe) && s.joined(i)) return std::nullopt;
  // "ciao chen!", "grazie rossi": a greeted surname no list holds as a word.
  if (greeted && !s.has(i, kFirstName) && s.has(i, kSurname) && !s.has(i, kNeverLowerName | kWordInLowerCase) &&
      s.key(i).size() >= 3) {
    return full_name_in_lower_case(s, {i, i + 1});
  }
  if (!s.has(i, kFirstName) || s.has(i, kNeverLowerName) || s.key(i).size() < 3 || inside_other_name(s, i)) {
    return std::nullopt;
  }
  // "in fede": no person follows "in".
  if (i > 0 && s.spaced(i) && s.key(i - 1) == "in") return std::nullopt;
  // A small town of the same name after a preposition is the town.
  // Not so after a verb of telling: "scrivo anche a marta".
  if (s.has(i, kMunicipality) && i > 0 && s.has(i - 1, kPlacePreposition) && !after_telling_verb(s, i - 1)) {
    return std::nullopt;
  }
  // "domenica pranzo dalla nonna", "buona domenica": in lower case a day's name is the day.
  if (is_day_name(s.key(i))) return std::nullopt;
  const bool word = s.has(i, kWordInLowerCase);
  if (word) {
    // "ciao serena", "vale ma tu...", "felice mi ha detto".
    const bool subject = opens_sentence(s, i) && s.spaced(i + 1) && s.is_word(i + 1) &&
                         s.token(i + 1).shape == Shape::Lower && s.has(i + 1, kNameVerb) && !s.has(i, kWord);
    // "a jacopo e asia": beside a first name that is no word.
    const bool paired = i >= 2 && s.spaced(i) && s.key(i - 1) == "e" && s.spaced(i - 1) && s.is_word(i - 2) &&
                        s.token(i - 2).shape == Shape::Lower && s.has(i - 2, kFirstName) &&
                        !s.has(i - 2, kNeverLowerName | kWordInLowerCase) && !s.has(i, kWord);
    const bool supported =
        (greeted && !s.has(i, kWord)) || ((called_out(s, i) || subject || paired) && chat_register(s, i));
    if (!supported) return std::nullopt;
    return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
  }
  if (!greeted && !chat_register(s, i)) return std::nullopt;
  if (const auto end = lower_surname_after(s, i + 1)) return full_name(s, {i, *end}, {i, *end}, true);
  return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
}

// The name after a title or a context word written in lower case in chat:
// "il dott. pucci", "la signora ruggeri", "mio cugino angelo d'angelo".
// A listed first name or surname; after an abbreviated title or right after
// a context word, also a word no list holds ("dott. lanzillotta", "zia carmen").
std::optional<TokenSpan> lower_name_parts(const Scan& s, std::size_t j, bool abbreviated, bool after_cue, bool titled) {
  if (!s.spaced(j) || !s.is_word(j) || s.token(j).shape != Shape::Lower || !s.is_free(j) || !chat_register(s, j)) {
    return std::nullopt;
  }
  // A surname with an elided particle: "d'amico", "d'urso".
  if (const auto phrase = lower_elided_surname(s, j, kNeverLowerName | kWord)) return phrase;
  // After a title a listed surname is the name even where it is also a plural word: "la dottoressa pellegrini",
  // "il dottor grassi"; not one that is mostly an adjective or a noun ("il signore gentile", "la dottoressa sala").
  if (titled && s.key(j).size() >= 4 && s.has(j, kSurname) && !s.has(j, kNeverLowerName | kCommon | kFirstName | kNameVerb) &&
      s.key(j).back() == 'i') {
    return TokenSpan{j, j + 1};
  }
  // "dal signor hu": a short surname of the families that write it first, after a title.
  if (titled && s.key(j).size() == 2 && s.has(j, kSurnameFirst) && !s.has(j, kNeverLowerName | kWord)) {
    return TokenSpan{j, j + 1};
  }
  if (s.key(j).size() < 3 || s.has(j, kNeverLowerName | kWord)) return std::nullopt;
  const bool listed = s.has(j, kFirstName | kSurname);
  // Right after a kinship or role word a word no list holds is a name too ("cugino shakil"), but not a
  // verb with its object ("zia premi la graffetta").
  const bool object_after = s.spaced(j + 1) && s.has(j + 1, kArticle);
  const bool unknown = s.entry(j) == nullptr && !s.has(j, kBroadWord) && (abbreviated || (after_cue && !object_after)) &&
                       !has_word_ending(s.key(j)) &&
                       !(s.spaced(j + 1) && s.is_word(j + 1) && s.token(j + 1).shape == Shape::Lower && s.entry(j + 1) == nullptr);
  if (!listed && !unknown) return std::nullopt;
  if (s.has(j, kFirstName)) {
    if (const auto end = lower_surname_after(s, j + 1)) return TokenSpan{j, *end};
  }
  return TokenSpan{j, j + 1};
}

// A surname of the families that write it first, then one or two given
// names that are no ordinary word: "Hu Wei", "Nguyen Van Minh", "ZHANG Li".
std::optional<PersonMatch> surname_first_name(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.is_free(i) || !s.has(i, kSurnameFirst) || s.has(i, kFunction | kWord | kNever)) {
    return std::nullopt;
  }
  std::size_t k = i + 1;
  for (std::size_t given = 0; given < 2 && s.spaced(k) && s.is_capitalised(k) && s.is_free(k); ++given, ++k) {
    // A short word capitalised there is a given name even where it is also a small Italian word or a
    // town ("Zhang Li", "Wang Lei").
    const bool short_given = given == 0 && s.key(k).size() <= 3;
    if (s.has(k, kNever | kStreet | kOrgHead | kTitle | kCue)) break;
    if (!short_given && s.has(k, kWord | kCommon | kMunicipality)) break;
    if (s.has(k, kFunction) && (given > 0 || s.key(k).size() > 3)) break;
    if (s.has(k, kSurnameFirst) && !s.has(k, kFirstName) && given > 0) break;
  }
  if (k == i + 1) return std::nullopt;
  return full_name(s, {i, k}, {i, k}, true);
}

// One or two given names after a surname written first, in the surname's
// case: "D'ALESSANDRO GIULIA", "De Luca Anna". Known first names that are no
// ordinary word, and nothing capitalised after them.
std::size_t given_names_after(const Scan& s, std::size_t end, bool upper) {
  std::size_t k = end;
  // In capitals the surname before is the support a name that is also a word needs: "MIGLIETTA ADDOLORATA".
  for (std::size_t names = 0; names < 2 && s.spaced(k) && is_name_word(s, k) && s.has(k, kFirstName) &&
                              (upper || !s.has(k, kCommon)) && s.is_upper(k) == upper;
       ++names) {
    ++k;
  }
  // A capitalised word after a wide gap is the next column of a form: "BERTOLA FRANCESCA   ASSICURATO: ...".
  if (k > end && near(s, k) && s.is_capitalised(k)) return end;
  return k;
}

// A second surname after the first, in the same case: a listed surname, or a
// word no list holds that reads as a name; never a first name or a word.
bool second_surname_word(const Scan& s, std::size_t k, bool upper) {
  if (!s.is_free(k) || !s.is_capitalised(k) || s.is_upper(k) != upper) return false;
  if (s.has(k, kFirstName | kWord | kCommon | kMunicipality | kKnownOrg | kNotAName | kOrgHead | kTitle)) return false;
  if (s.has(k, kSurname)) return true;
  return s.entry(k) == nullptr && !has_word_ending(s.key(k)) && s.key(k).size() >= 4 && !looks_like_acronym(s, k);
}

// A form in capitals writes the surname first: "DI GIROLAMO MARCO",
// "EL KHATTABI YOUSSEF", "MIGLIETTA ADDOLORATA". The surname is a listed one,
// one with a particle, or a word no list holds; the given names are listed;
// the run of capitals holds only them.
std::optional<PersonMatch> surname_then_name_in_capitals(const Scan& s, std::size_t i) {
  if (!s.is_upper(i) || !s.is_free(i)) return std::nullopt;
  if (i > 0 && s.spaced(i) && s.is_upper(i - 1) && !s.has(i - 1, kFormLabel | kTitle | kCue)) return std::nullopt;
  const auto surname = surname_at(s, i);
  if (!surname) return std::nullopt;
  const std::size_t core = surname->end - 1;
  const bool particle = core > i;
  if (!particle && !surname->known &&
      (s.entry(core) != nullptr || has_word_ending(s.key(core)) || s.key(core).size() < 4)) {
    return std::nullopt;
  }
  if (!particle && s.has(core, kFirstName | kWord | kCommon | kMunicipality | kKnownOrg)) return std::nullopt;
  std::size_t surname_end = surname->end;
  // Spanish and Portuguese names carry two surnames: "GOMEZ RAMIREZ LUIS ALBERTO".
  if (near(s, surname_end) && second_surname_word(s, surname_end, true) &&
      given_names_after(s, surname_end + 1, true) > surname_end + 1) {
    ++surname_end;
  }
  const std::size_t end = given_names_after(s, surname_end, true);
  if (end == surname_end) return std::nullopt;
  return full_name(s, {i, end}, {i, end}, true);
}

// An upper-case word that may be a surname's, or one of its particles, in a
// form's "ZANOTTO Luigi": no ordinary word, office or place of the lists, and
// a word no list holds only when it reads as a word, not an acronym.
bool surname_word_in_capitals(const Scan& s, std::size_t k) {
  if (!s.is_upper(k) || !s.is_free(k)) return false;
  if (s.has(k, kParticle)) return true;
  if (s.has(k, kNotAName | kOrgHead | kOrgComplete | kKnownOrg | kTitle | kFormLabel | kProvinceCode | kMajorPlace |
                   kTradeWord | kNamedHead | kGreeting)) {
    return false;
  }
  if (s.has(k, kSurname)) return true;
  // A first name in capitals before a given name in ordinary case is the surname it also is: "BERNARD Camille".
  if (s.has(k, kWord | kCommon | kMunicipality)) return false;
  if (s.has(k, kFirstName)) return true;
  return !looks_like_acronym(s, k);
}

// Forms write the surname first in capitals and the given names as usual:
// "ZANOTTO Luigi", "DE PASCALIS Antonio", "QUISPE MAMANI Luis Alberto",
// "BERNARD Camille Hélène". Up to three words in capitals, not a particle
// last, then a known first name in ordinary case; after it a further given
// name may be one the lists lack, when it reads as a name and ends the run.
std::optional<PersonMatch> surname_in_capitals_then_given_names(const Scan& s, std::size_t i) {
  if (!surname_word_in_capitals(s, i)) return std::nullopt;
  // Inside a heading in capitals the run would start earlier.
  if (i > 0 && s.spaced(i) && s.is_upper(i - 1) && !s.has(i - 1, kFormLabel | kTitle | kCue)) return std::nullopt;
  std::size_t k = i + 1;
  while (k - i < 3 && near(s, k) && surname_word_in_capitals(s, k)) ++k;
  if (s.has(k - 1, kParticle) && !s.has(k - 1, kSurname)) return std::nullopt;
  // Every word a particle but one that reads as a word: "DI Mario" is no surname.
  bool core = false;
  for (std::size_t j = i; j < k; ++j) core = core || !s.has(j, kParticle) || s.has(j, kSurname);
  if (!core) return std::nullopt;
  if (!near(s, k) || s.token(k).shape != Shape::Capitalised || !is_name_word(s, k) || !s.has(k, kFirstName)) {
    return std::nullopt;
  }
  std::size_t end = k + 1;
  for (std::size_t names = 1; names < kMaxFirstNames && near(s, end) && s.token(end).shape == Shape::Capitalised &&
                              is_name_word(s, end);
       ++names) {
    const bool listed = s.has(end, kFirstName);
    const bool unknown = s.entry(end) == nullptr && !has_word_ending(s.key(end)) && ends_in_vowel(s.key(end)) &&
                         !(s.spaced(end + 1) && s.is_capitalised(end + 1));
    if (!listed && !unknown) break;
    ++end;
  }
  return full_name(s, {i, end}, {i, end}, true);
}

// Whether token k opens an item of a list: the line's start, or after a colon, a comma or a semicolon.
bool opens_list_item(const Scan& s, std::size_t k) {
  if (k == 0 || s.token(k).gap_before == Gap::Break) return true;
  return s.spaced(k) && (s.is_mark(k - 1, ":") || s.is_mark(k - 1, ",") || s.is_mark(k - 1, ";"));
}

// Whether token k closes an item of a list: the line's end, a comma, a semicolon, a bracket, a period or a dash.
bool closes_list_item(const Scan& s, std::size_t k) {
  if (k >= s.size() || s.token(k).gap_before == Gap::Break) return true;
  return s.is_mark(k, ",") || s.is_mark(k, ";") || s.is_mark(k, "(") || s.is_mark(k, ")") ||
         s.is_kind(k, TokenKind::Period) || s.is_mark(k, "\u2013") || s.is_mark(k, "\u2014");
}

// Lists of attendees, owners and parties write the surname first, as one item:
// "Presenti: Marchegiani Paolo (int. 5), Hoxha Arben", "REYES Maricel, nata a".
// A surname no list holds (no ordinary word, place or acronym) before a known
// first name that is no word; or a listed surname in capitals before a given
// name no list holds. The pair fills the item: nothing else stands in it.
std::optional<PersonMatch> surname_then_given_name_in_list(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.is_free(i) || !opens_list_item(s, i) || !near(s, i + 1)) return std::nullopt;
  // "Vasquez Torres Jorge": two surnames, then the given name.
  const bool two = s.token(i).shape == Shape::Capitalised && second_surname_word(s, i + 1, false) && near(s, i + 2) &&
                   s.token(i + 2).shape == Shape::Capitalised && s.has(i + 2, kFirstName);
  const std::size_t given = two ? i + 2 : i + 1;
  if (s.token(given).shape != Shape::Capitalised || !is_name_word(s, given) || !closes_list_item(s, given + 1)) {
    return std::nullopt;
  }
  const std::string_view key = s.key(i);
  const bool unknown_surname = s.token(i).shape == Shape::Capitalised && s.entry(i) == nullptr && !has_word_ending(key) &&
                               key.size() >= 4 && s.has(given, kFirstName) && !s.has(given, kCommon | kSurname);
  const bool listed_in_capitals = s.is_upper(i) && s.has(i, kSurname) && !s.has(i, kNotAName | kWord | kCommon | kMunicipality) &&
                                  s.entry(given) == nullptr && !has_word_ending(s.key(given)) && s.key(given).size() >= 3;
  const bool known_pair = two && s.has(i, kSurname) && !s.has(i, kFirstName | kWord | kCommon | kMunicipality) &&
                          s.has(given, kFirstName) && !s.has(given, kCommon);
  if (!unknown_surname && !listed_in_capitals && !known_pair) return std::nullopt;
  return full_name(s, {i, given + 1}, {i, given + 1}, listed_in_capitals || known_pair);
}

// A line opened by a listed first name and a colon, as a chat's writer is
// shown: "Jessica: byron sei arrivato?", "usman: porta zeeshan".
bool opens_with_named_writer(const Scan& s, std::size_t b) {
  if (!s.is_word(b) || s.token(b).shape == Shape::Upper) return false;
  if (!s.is_mark(b + 1, ":") || !s.joined(b + 1)) return false;
  return s.has(b, kFirstName) && !s.has(b, kNotAName | kFormLabel | kTitle | kWord);
}

// Whether the lines near token i's line say a chat's writer opens it: one of
// the two lines before or after opens with a listed first name and a colon,
// or one of the four opens with the same word and a colon, as a writer comes
// back and a form's label does not. Only a bounded stretch of tokens is read.
bool beside_named_writer(const Scan& s, std::size_t i) {
  constexpr std::size_t kReach = 256;
  constexpr std::size_t kLines = 4;
  const auto supports = [&s, i](std::size_t b, std::size_t lines) {
    if (lines < 2 && opens_with_named_writer(s, b)) return true;
    return s.is_word(b) && s.key(b) == s.key(i) && s.is_mark(b + 1, ":") && s.joined(b + 1);
  };
  std::size_t b = i;
  for (std::size_t lines = 0; lines < kLines && b > 0; ++lines) {
    std::size_t n = 0;
    do {
      --b;
    } while (b > 0 && s.token(b).gap_before != Gap::Break && ++n < kReach);
    if (s.token(b).gap_before != Gap::Break && b > 0) break;
    if (supports(b, lines)) return true;
  }
  std::size_t f = i;
  for (std::size_t lines = 0; lines < kLines && f < s.size(); ++lines) {
    std::size_t n = 0;
    do {
      ++f;
    } while (f < s.size() && s.token(f).gap_before != Gap::Break && ++n < kReach);
    if (f >= s.size() || s.token(f).gap_before != Gap::Break) break;
    if (supports(f, lines)) return true;
  }
  return false;
}

// A chat transcript opens each line with who writes: "Kasun: ragazzi qualcuno
// ha gli appunti?", "Bacci: domattina si esce", "efis: eja!". One word, a colon,
// and a message in chat's lower case (or a greeting); the word is a name of
// the lists or one no list holds, never a form's label, an ordinary word or a
// place; and a line near it is opened by a listed first name, so the text is a
// chat and not a form ("Lingue: inglese" in a CV).
std::optional<PersonMatch> chat_speaker(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || s.token(i).shape == Shape::Upper || !s.is_free(i) || (i > 0 && s.token(i).gap_before != Gap::Break)) {
    return std::nullopt;
  }
  // "luca b: io ci sono": a group tells two of a name apart by the surname's initial.
  const bool initial = near(s, i + 1) && s.is_word(i + 1) && s.key(i + 1).size() == 1 && s.is_mark(i + 2, ":") &&
                       s.joined(i + 2) && s.has(i, kFirstName);
  const std::size_t end = initial ? i + 2 : i + 1;  // one past the writer's name
  if (!s.is_mark(end, ":") || !s.joined(end) || !s.spaced(end + 1) || !s.is_word(end + 1)) return std::nullopt;
  const bool message = s.token(end + 1).shape == Shape::Lower || s.has(end + 1, kGreeting);
  if (!message || s.key(i).size() < 3) return std::nullopt;
  constexpr Flags kLabel = kNotAName | kOrgHead | kOrgComplete | kKnownOrg | kTitle | kFormLabel | kMunicipality |
                           kMajorPlace | kTradeWord | kNamedHead | kGreeting | kProvinceCode;
  if (s.has(i, kLabel) || (s.token(i).shape == Shape::Lower && s.has(i, kNeverLowerName))) return std::nullopt;
  const bool listed = s.has(i, kFirstName | kSurname);
  const bool unknown = s.entry(i) == nullptr && !has_word_ending(s.key(i));
  if ((!listed && !unknown) || !beside_named_writer(s, i)) return std::nullopt;
  return full_name(s, {i, end}, {i, end}, s.has(i, kSurname));
}

// A double surname joined by a small particle, after a first name and a
// surname: "Anna Maria Scotto di Carlo", "João Pedro Moreira da Silva". The
// word after it is a name, listed or no word of the lists, and ends the run.
std::size_t lower_particle_surname(const Scan& s, std::size_t end) {
  if (!near(s, end) || !s.is_word(end) || s.token(end).shape != Shape::Lower || !s.has(end, kParticle) || !s.is_free(end)) {
    return end;
  }
  const std::string_view k = s.key(end);
  if (k != "di" && k != "da" && k != "de" && k != "dos" && k != "das" && k != "del" && k != "della") return end;
  const std::size_t p = end + 1;
  if (!near(s, p)) return end;
  const bool name = s.has(p, kFirstName | kSurname) || (s.entry(p) == nullptr && !has_word_ending(s.key(p)));
  if (!near(s, p) || s.token(p).shape != Shape::Capitalised || !is_name_word(s, p) || !name ||
      s.has(p, kMunicipality | kMajorPlace | kWord | kCommon | kKnownOrg) || (s.spaced(p + 1) && s.is_capitalised(p + 1))) {
    return end;
  }
  return p + 1;
}

}  // namespace

namespace {

// The first word of a name past its particles: "De" of "De Luca" says nothing.
std::size_t name_core(const Scan& s, TokenSpan name) {
  std::size_t k = name.first;
  while (k + 1 < name.end && (s.has(k, kParticle) || s.is_kind(k, TokenKind::Apostrophe))) ++k;
  return k;
}

// A context word in capitals after a word in capitals on its line: a word of
// a heading ("CERTIFICATO MEDICO", "DISPOSITIVO MEDICO"), not a role before a name.
bool cue_in_capitals_heading(const Scan& s, std::size_t cue) {
  return s.is_upper(cue) && cue > 0 && s.spaced(cue) && s.is_upper(cue - 1);
}

// What may follow a word of an office after a title: the name's known first
// name, or a further word of the office ("Ufficiale Giudiziario Rita").
bool office_word_before_name(const Scan& s, std::size_t k) {
  return s.is_word(k) && (s.has(k, kFirstName | kRole) || has_word_ending(s.key(k)));
}

// A capitalised word that a first name in its own case follows, and nothing capitalised after it:
// a surname written first, even where a firm or a hospital has its name ("CARDARELLI ORNELLA").
bool surname_before_given_name(const Scan& s, std::size_t j) {
  const std::size_t given = j + 1;
  if (!s.is_capitalised(j) || !near(s, given) || !s.is_capitalised(given) || s.is_upper(given) != s.is_upper(j)) return false;
  if (!s.has(given, kFirstName) || s.has(given, kCommon | kNotAName)) return false;
  return !(near(s, given + 1) && s.is_capitalised(given + 1));
}

// A dash with blanks on both sides: "–", "—" or "-".
bool is_spaced_dash(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || !s.spaced(k + 1)) return false;
  return s.is_kind(k, TokenKind::Hyphen) || s.is_mark(k, "\u2013") || s.is_mark(k, "\u2014");
}

// A name signed after a title and a dash: two capitalised words or more, one a
// listed first name, ending the line or the sentence.
bool signed_name(const Scan& s, TokenSpan name) {
  std::size_t words = 0;
  bool first = false;
  for (std::size_t k = name.first; k < name.end; ++k) {
    words += s.is_capitalised(k) && !s.has(k, kParticle);
    first = first || s.has(k, kFirstName);
  }
  const std::size_t after = name.end;
  const bool ends = after >= s.size() || s.token(after).gap_before == Gap::Break || s.is_mark(after, ",") ||
                    s.is_kind(after, TokenKind::Period);
  return words >= 2 && first && ends;
}

// After a title, "del Consiglio", "della Giunta", "dell'Ordine": a small word
// and an office's or an ordinary word, and then a known first name near it.
// Returns where the name starts, or j when no body stands there.
std::size_t past_body_of_office(const Scan& s, std::size_t j) {
  if (!s.is_word(j) || s.token(j).shape != Shape::Lower || !s.has(j, kConnector) || !s.spaced(j)) return j;
  const auto next = s.next_after(j);
  if (!next) return j;
  const std::size_t k = *next;
  if (!s.is_capitalised(k) || !s.is_free(k) || !s.has(k, kOrgHead | kWord) || s.has(k, kFirstName)) return j;
  const std::size_t name = k + 1;
  if (!near(s, name) || s.token(name).shape != Shape::Capitalised || !s.has(name, kFirstName) || s.has(name, kCommon)) {
    return j;
  }
  return name;
}

// Whether the field of a surname at label, holding name, stands beside a field of a given name that holds a
// listed first name, on the same line: "Nome: Ludovica   Cognome: Bianco", "Cognome: Bianco Nome: Ludovica".
bool beside_given_name_field(const Scan& s, std::size_t label, TokenSpan name) {
  if (s.key(label) != "cognome" || !s.is_mark(label + 1, ":") || name.length() != 1) return false;
  const auto given_name_field = [&s](std::size_t k) {
    return s.is_word(k) && s.key(k) == "nome" && s.is_mark(k + 1, ":") && s.joined(k + 1) && s.is_word(k + 2) &&
           s.token(k + 2).gap_before != Gap::Break && s.has(k + 2, kFirstName);
  };
  if (label >= 3 && s.token(label).gap_before != Gap::Break && given_name_field(label - 3)) return true;
  return s.spaced(name.end) && given_name_field(name.end);
}

// Offices that take a title's place before a name but, written out with a capital, also open the
// name of the office itself: "Il Presidente Uscente", "Al Giudice Fallimentare".
bool is_office_title(std::string_view key) {
  for (const std::string_view office :
       {"presidente", "vicepresidente", "sindaco", "vicesindaco", "assessore", "giudice", "magistrato", "consigliere",
        "commissario", "direttore", "direttrice", "funzionario", "funzionaria", "ufficiale", "cancelliere",
        "cancelliera", "primario", "ispettore", "agente"}) {
    if (key == office) return true;
  }
  return false;
}

// Whether the capitalised words of a name are all ordinary words, of the lexicon or of the broad
// list, and one at least only of the broad list: no name list holds any of them.
bool only_ordinary_name_words(const Scan& s, TokenSpan name) {
  bool broad = false;
  for (std::size_t k = name.first; k < name.end; ++k) {
    if (!s.is_capitalised(k) || s.has(k, kParticle)) continue;
    if (s.has(k, kFirstName | kSurname | kMunicipality | kKnownOrg) || !s.has(k, kWord | kBroadWord | kRole)) return false;
    broad = broad || s.has(k, kBroadWord);
  }
  return broad;
}

// The words a letter opens with, which greet a firm as they greet a person.
bool is_salutation(std::string_view key) {
  return key == "gentile" || key == "gentili" || key == "egregio" || key == "egregi" || key == "spett" ||
         key == "spettabile" || key == "spett.le";
}

}  // namespace

std::optional<PersonMatch> match_titled_person(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i)) return std::nullopt;
  std::size_t j = i;
  std::size_t titles = 0;
  bool cue = false;
  bool naming = false;
  bool capitalised_office = false;  // the last title is an office written out with a capital: "Il Presidente"
  bool capitalised_title = false;   // the last title is a word written out with a capital: "un Ingegnere"
  while (titles < kMaxTitles) {
    const auto title = s.longest_with(j, kTitle);
    if (!title) break;
    ++titles;
    capitalised_title = title->length() == 1 && s.token(title->first).shape == Shape::Capitalised &&
                        s.token(title->first).end - s.token(title->first).start > 4 && !s.is_kind(title->end, TokenKind::Period);
    capitalised_office = capitalised_title && is_office_title(s.key(title->first));
    j = title->end;
    // "Dott.Rossi" happens; "Dott\nRossi" is two lines.
    if (j < s.size() && s.token(j).gap_before == Gap::Break) return std::nullopt;
  }
  // A signature: "L'Agente – Marina Tomasella", "Il Presidente - Mario Rossi".
  const bool after_dash = titles > 0 && is_spaced_dash(s, j);
  if (after_dash) ++j;
  bool form_field = false;
  bool after_comma = false;  // "Operaio, Livello C3": the word after a comma need not be the cue's
  std::size_t context_end = 0;  // where the context word ends, when one opened the name
  // "dott. pucci", "prof martello": an abbreviated title, after which a word no list holds is a name.
  const bool abbreviated = titles > 0 && j > 0 && (s.is_kind(j - 1, TokenKind::Period) || s.key(j - 1).size() <= 4);
  if (titles == 0) {
    const auto context = s.longest_with(i, kCue | kFormLabel);
    if (!context) return std::nullopt;
    // A capitalised context word right after a name word is a word of a longer name: "Ali Baba Kebab"; a
    // form's next field is not ("Nome: Ludovica   Cognome: Bianco").
    if (!s.is_mark(context->end, ":") && s.token(i).shape == Shape::Capitalised && i > 0 && s.spaced(i) && s.token(i - 1).shape == Shape::Capitalised &&
        !s.is_blocked(i - 1) && !s.has(i - 1, kNotAName | kGreeting | kTitle | kCue | kFormLabel | kOrgHead)) {
      return std::nullopt;
    }
    cue = true;
    const Entry* cue_entry = s.phrase_entry(*context);
    naming = cue_entry != nullptr && (cue_entry->flags & kNamingCue) != 0;
    j = context->end;
    context_end = j;
    // "Cognome: ROSSI", "Paziente: Mario Bianchi": a form's field.
    if (s.is_mark(j, ":") && s.joined(j)) {
      const Entry* label = s.phrase_entry(*context);
      form_field = label != nullptr && (label->flags & kFormLabel) != 0;
      ++j;
    } else if (s.is_mark(j, ",") && s.joined(j)) {
      ++j;  // "il referente, Cattaneo, ..."
      after_comma = true;
    }
    // A form's label without its colon is an ordinary word: "IN NOME DEL POPOLO".
    if (!form_field) {
      const Entry* label = s.phrase_entry(*context);
      if (label == nullptr || (label->flags & kCue) == 0) return std::nullopt;
    }
    if (!s.spaced(j)) return std::nullopt;
  }
  // "la mamma di Leo": after a context word a small "di" says whose, and the name follows it alone.
  if (cue && s.is_word(j) && s.token(j).shape == Shape::Lower && s.has(j, kParticle)) return std::nullopt;
  // "Destinatario: Pro Loco Sacile": an organisation fills the field.
  // Not so a one-word name of the lists before a given name: "la nonna CARDARELLI ORNELLA".
  if (cue && (match_public_body(s, j) || match_known_organisation(s, j)) && !surname_before_given_name(s, j)) {
    return std::nullopt;
  }
  // "Ufficiale Giudiziario Rita Di Pietrantonio": a word of the office between the title and the name.
  // A word no list holds is taken for the office's only before a known first name or another such
  // word: "Sig.ra Esperanza Quispe Mamani" is the name itself.
  for (std::size_t skipped = 0; skipped < 2 && titles > 0 && s.is_capitalised(j) && !s.has(j, kFirstName | kSurname) &&
                                (s.has(j, kRole) || (has_word_ending(s.key(j)) && office_word_before_name(s, j + 1))) &&
                                near(s, j + 1) && s.is_capitalised(j + 1);
       ++skipped) {
    ++j;
  }
  // "Il Tecnico Incaricato Bertolini": after a capitalised context word, a word of the broad list
  // before a listed name is the office's, not the name's.
  if (cue && !form_field && s.is_capitalised(i) && s.is_capitalised(j) && s.has(j, kBroadWord) && near(s, j + 1) &&
      s.is_capitalised(j + 1) && s.has(j + 1, kFirstName | kSurname)) {
    ++j;
  }
  // "il Presidente del Consiglio Michele Lamorte": the body the office is of, then a known first name.
  if (titles > 0) j = past_body_of_office(s, j);
  const auto name = name_parts(s, j);
  // After the dash, a first name and a surname that end the line.
  if (after_dash && (!name || !signed_name(s, *name))) return std::nullopt;
  if (!name) {
    // Chat writes the name after a title or a kinship word in lower case too.
    if (form_field || !s.is_word(i) || s.token(i).shape != Shape::Lower) return std::nullopt;
    // "farmacia dr. ricci": a title after a shop's word is of the shop's name.
    const bool titled = titles > 0 && !(i > 0 && s.spaced(i) && s.has(i - 1, kOrgHead));
    const auto lower = lower_name_parts(s, j, abbreviated, cue && j == context_end, titled);
    if (!lower) return std::nullopt;
    return full_name_in_lower_case(s, *lower);
  }
  // "Gentile Europ Assistance": a listed organisation is written to as a person is, and stays the
  // organisation when no word of it is a person's name; after a person's own title ("il sig.
  // Lavazza") it is the person.
  if (const Entry* e = is_salutation(s.key(i)) ? s.phrase_entry(*name) : nullptr;
      e != nullptr && (e->flags & kKnownOrg) != 0 && (e->flags & (kFirstName | kSurname)) == 0) {
    bool person_word = false;
    for (std::size_t k = name->first; k < name->end; ++k) person_word = person_word || s.has(k, kFirstName | kSurname);
    if (!person_word) return std::nullopt;
  }
  // "Giudice Istruttore dott. ...": after a title, one unknown word shaped like an ordinary one is an office.
  // "Gentile Servizio Clienti": so is an ordinary word of the lexicon that no name list holds.
  // "Il Presidente Uscente": so is a word of the broad list after an office written out with a capital.
  if (!cue && name->length() == 1 && !s.has(name->first, kFirstName | kSurname) &&
      (has_word_ending(s.key(name->first)) || s.has(name->first, kWord) ||
       (capitalised_office && s.has(name->first, kBroadWord)))) {
    return std::nullopt;
  }
  // "un Ingegnere Sperimentazione Telaio": after a title written out with a capital, ordinary words
  // only are the post's.
  if (!cue && capitalised_title && name->length() >= 2 && only_ordinary_name_words(s, *name)) return std::nullopt;
  if (cue) {
    // After a context word, one word is a name only when it is a known one
    // ("la paziente Rossi"); two or more capitalised words are.
    std::size_t words = 0;
    for (std::size_t k = name->first; k < name->end; ++k) words += s.is_capitalised(k) && !s.has(k, kParticle);
    // A capitalised name word after a context word ("zia Nella", "il
    // consulente Marchetti", "citofono Bruni") is a name when it is a known
    // one, also one that is a word as well, or when it is no ordinary word,
    // place or organisation of the lists.
    // The word after a surname's particle says what the name is: "CERTIFICATO MEDICO DI INFORTUNIO".
    const std::size_t first = name_core(s, *name);
    // "il paziente Stabile" may be a stable patient; "zia Nella" is a first name.
    const bool known = (s.has(first, kFirstName | kSurname) &&
                        (naming || !s.has(first, kCommon) || s.has(first, kFirstName))) ||
                       (first > name->first && s.has(first, kSurname));
    // An unknown word is a name only when it does not look like an ordinary
    // one and is no label of its own ("Responsabile Vendite: ..."), nor an
    // acronym ("La Responsabile HR"); nor after a comma ("Operaio, Livello C3").
    const bool unknown_shape = !s.has(first, kWord | kCommon | kMunicipality | kOrgHead | kKnownOrg | kTradeWord) &&
                               !has_word_ending(s.key(first)) && !(s.is_mark(first + 1, ":") && s.joined(first + 1)) &&
                               !looks_like_acronym(s, first) && !after_comma;
    // After a capitalised context word ("Il Responsabile Reggente", a heading) the capital tells
    // nothing, so a word of the broad list is read as a word; a form's field still takes it.
    const bool unknown_name = unknown_shape && !(s.has(first, kBroadWord) && s.is_capitalised(i));
    // In a heading in capitals the cue is a word of the phrase ("DISPOSITIVO MEDICO TERMOMETRO
    // DIGITALE"): only a known name follows it as one.
    if (cue_in_capitals_heading(s, i) && !known) return std::nullopt;
    // "Il Responsabile Risorse Umane, Cristina Bonomelli": the office's field, then the name.
    bool listed_word = false;
    for (std::size_t k = name->first; k < name->end; ++k) listed_word = listed_word || s.has(k, kFirstName | kSurname);
    if (!listed_word && s.is_mark(name->end, ",") && s.joined(name->end) && s.spaced(name->end + 1) &&
        s.token(name->end + 1).shape == Shape::Capitalised && s.has(name->end + 1, kFirstName)) {
      return std::nullopt;
    }
    // A surname's field beside a given name's takes a listed surname even where it is also a word:
    // "Nome: Ludovica   Cognome: Bianco".
    const bool field = form_field && (known || unknown_shape || (s.has(first, kSurname) && beside_given_name_field(s, i, *name)));
    const bool named = naming && !s.has(first, kOrgHead | kKnownOrg) && (known || !has_word_ending(s.key(first)));
    if (words < 2 && !known && !unknown_name && !field && !named) return std::nullopt;
    // "Contraente: Assicurato Convenzionato", "il socio Fondo Italiano": two words or more of the lexicon
    // and of the broad list only, one of the latter at least, with no first name or surname among them,
    // are the office's, the field's or a body's words: a person's name holds a listed word.
    if (words >= 2 && !naming && only_ordinary_name_words(s, *name)) return std::nullopt;
  }
  // "avv. Scotto di Santolo": after a title a surname alone may be the first of two joined by "di".
  if (name->length() >= 2 || titles > 0) {
    const TokenSpan longer{name->first, lower_particle_surname(s, name->end)};
    return full_name(s, longer, longer, false);
  }
  return full_name(s, *name, *name, false);
}

namespace {

bool is_quote(const Scan& s, std::size_t i) {
  return s.is_mark(i, "\"") || s.is_mark(i, "\u201C") || s.is_mark(i, "\u201D") || s.is_mark(i, "\u00AB") ||
         s.is_mark(i, "\u00BB");
}

// A name in quotes right after a capitalised word or an abbreviation names
// the school, hospital or work called after the person: Istituto Comprensivo
// "Dante Alighieri", I.C. "Anna Frank", Liceo Statale "Terenzio Mamiani".
bool names_an_institution(const Scan& s, TokenSpan span) {
  const std::size_t open = span.first;
  if (open < 2 || !is_quote(s, open - 1) || !s.joined(open) || !s.spaced(open - 1)) return false;
  if (!is_quote(s, span.end) || !s.joined(span.end)) return false;
  const std::size_t before = open - 2;
  // A product's or a menu's name: modello "Bianca", linea "Sofia", menù "Gonzaga".
  static constexpr std::string_view kProductWords[] = {"modello", "linea", "collezione", "menù", "menu", "versione",
                                                      "variante", "serie", "gusto", "formula", "pacchetto", "progetto"};
  for (const std::string_view word : kProductWords) {
    if (s.is_word(before) && s.key(before) == word) return true;
  }
  if (s.is_kind(before, TokenKind::Period)) return before > 0 && s.is_single_capital(before - 1);
  return s.is_capitalised(before) && !s.has(before, kTitle | kCue | kGreeting | kFormLabel);
}

std::optional<PersonMatch> find_person(const Scan& s, std::size_t i);

// A surname or a word alone right before a colon inside a line labels the
// field after it: "Candidato: Arjun Mehta – Tesi: ...". A chat's writer opens
// the line and is read apart (chat_speaker); a first name there is a writer
// too ("Mamma di Leo: ciao").
bool labels_a_field(const Scan& s, TokenSpan span) {
  if (!s.is_mark(span.end, ":") || !s.joined(span.end) || s.token(span.first).gap_before == Gap::Break) return false;
  // After a lower-case word the colon opens what the person says: "Ho parlato con Ferri: la consegna slitta".
  const std::size_t before = span.first - 1;
  return !s.is_kind(before, TokenKind::Period) && !(s.is_word(before) && s.token(before).shape == Shape::Lower);
}

// A plural article before a first name alone makes it a plural noun: "iscritti negli Albi di Ravenna"
// (before a surname it names a family: "dai Rossi").
bool after_plural_article(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1) || s.token(i - 1).shape != Shape::Lower) return false;
  static constexpr std::string_view kPlural[] = {"i", "gli", "negli", "nei", "degli", "dei", "agli", "ai",
                                                 "sugli", "sui", "dagli", "dai", "coi", "cogli"};
  const std::string_view before = s.key(i - 1);
  for (const std::string_view article : kPlural) {
    if (before == article) return true;
  }
  return false;
}

// A first name right after "pizza" names the pizza: "PIZZA MARGHERITA", "una pizza capricciosa".
bool names_a_pizza(const Scan& s, std::size_t i) {
  return i > 0 && s.spaced(i) && s.is_word(i - 1) && (s.key(i - 1) == "pizza" || s.key(i - 1) == "pizze");
}

// "f.lli de luca": the brothers' abbreviation names their firm, whatever the case.
bool after_brothers_abbreviation(const Scan& s, std::size_t i) {
  return i >= 3 && s.spaced(i) && s.key(i - 1) == "lli" && s.is_kind(i - 2, TokenKind::Period) && s.joined(i - 1) &&
         s.joined(i - 2) && s.key(i - 3) == "f";
}

}  // namespace

std::optional<PersonMatch> match_person(const Scan& s, std::size_t i) {
  if (names_a_pizza(s, i) || after_brothers_abbreviation(s, i)) return std::nullopt;
  auto person = find_person(s, i);
  if (person && names_an_institution(s, person->span)) return std::nullopt;
  if (person && person->span.length() == 1 &&
      (person->lone_first_name ? after_plural_article(s, i) : labels_a_field(s, person->span))) {
    return std::nullopt;
  }
  return person;
}

namespace {

std::optional<PersonMatch> find_person(const Scan& s, std::size_t i) {
  // Chat leaves names in lower case after a greeting ("ciao giulia"), and
  // in a line written all in lower case after a few small words too ("ho
  // parlato con enzo", "sono dani").
  if (const auto speaker = chat_speaker(s, i)) return speaker;
  if (s.is_word(i) && s.token(i).shape == Shape::Lower) return lower_case_person(s, i);
  // A surname written first, then the given name: "Hu Wei", "Nguyen Van Minh".
  if (const auto foreign = surname_first_name(s, i)) return foreign;
  if (const auto form = surname_then_name_in_capitals(s, i)) return form;
  if (const auto form = surname_in_capitals_then_given_names(s, i)) return form;
  if (const auto listed = surname_then_given_name_in_list(s, i)) return listed;
  // An initial before a known surname: "M. Rossi".
  // "S. Anna" is a saint, "S. Vella" a surname no first name or word shares.
  if (s.is_single_capital(i) && s.is_free(i) && s.is_kind(i + 1, TokenKind::Period) && s.joined(i + 1) &&
      (!after_saint(s, i + 2) || !s.has(i + 2, kFirstName | kWord | kCommon | kMunicipality | kFunction | kNever))) {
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
    // Opening a sentence or a list it is a surname when a given name follows: "Presenti: Di Battista Loredana".
    const bool opening = !elided && s.sentence_start(i);
    if (marked && (!elided || s.is_kind(i + 1, TokenKind::Apostrophe))) {
      if (const auto surname = surname_at(s, i); surname && surname->end > i + 1) {
        const std::size_t core = surname->end - 1;
        // In a heading in capitals an unlisted word after D' is the heading's: "NIDO D'INFANZIA", "VALLE D'AOSTA".
        const Entry* phrase = s.phrase_entry({i, surname->end});
        const bool listed = s.has(core, kSurname) || (phrase != nullptr && (phrase->flags & kSurname) != 0);
        const bool in_heading = s.is_upper(core) && i > 0 && s.spaced(i) && s.is_upper(i - 1);
        if (elided && in_heading && !listed) return std::nullopt;
        if (elided || !s.has(core, kMunicipality | kFunction | kNever)) {
          // "D'Alessandro Giulia": the given name after the surname, in a list or a heading.
          const std::size_t end = given_names_after(s, surname->end, s.is_upper(core));
          if (!opening || end > surname->end) return full_name(s, {i, end}, {i, surname->end}, surname->known);
        }
      }
    }
  }

  // A first name that is also a small word, capitalised after a greeting
  // or a kinship word: "Ciao Nello", "zia Nella", "Zio Salvo".
  // Or set off by commas after a context word: "La proprietaria, Nella, gira tra i tavoli".
  const bool set_off = i >= 2 && s.is_mark(i - 1, ",") && s.joined(i - 1) && s.has(i - 2, kCue | kFormLabel) &&
                       s.is_mark(i + 1, ",") && s.joined(i + 1);
  if (s.token(i).shape == Shape::Capitalised && s.is_free(i) && s.has(i, kFirstName) && s.has(i, kFunction) &&
      i > 0 && s.spaced(i) && (s.has(i - 1, kGreeting | kCue) || set_off) && !(s.spaced(i + 1) && s.is_capitalised(i + 1))) {
    return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
  }
  // Santo is a first name too: "Santo Pappalardo", with a surname that is no saint's name.
  if (s.key(i) == "santo" && s.token(i).shape == Shape::Capitalised && s.is_free(i) && !after_saint(s, i) &&
      s.spaced(i + 1)) {
    if (const auto surname = surname_at(s, i + 1); surname && surname->known && !s.has(i + 1, kFirstName)) {
      return full_name(s, {i, surname->end}, {i, surname->end}, true);
    }
  }

  // A first name that is also a small word before a listed surname: "Salvo Russo", "Nella Ferri" ("salvo
  // imprevisti" is lower case).
  if (s.token(i).shape == Shape::Capitalised && s.is_free(i) && s.has(i, kFirstName) && s.has(i, kFunction) &&
      near(s, i + 1) && s.token(i + 1).shape == Shape::Capitalised) {
    if (const auto surname = surname_at(s, i + 1);
        surname && surname->known && !s.has(surname->end - 1, kFirstName | kCommon | kMunicipality) &&
        !(s.spaced(surname->end) && s.is_capitalised(surname->end))) {
      return full_name(s, {i, surname->end}, {i, surname->end}, true);
    }
  }

  if (!is_name_word(s, i) || after_saint(s, i)) return std::nullopt;

  // A known first name, perhaps more than one, then the surname.
  if (s.has(i, kFirstName)) {
    bool ambiguous = s.has(i, kCommon);
    std::size_t chain = i + 1;
    // A first name of two words: "Maria Luz", "Mark Anthony".
    if (const auto phrase = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
          return (e.flags & kFirstName) != 0 && (capitals & 0b11u) == 0b11u;
        });
        phrase && phrase->length() == 2 && s.spaced(i + 1)) {
      chain = phrase->end;
    }
    // A first name of two joined by a hyphen: "Jean-Pierre", "Ioana-Cristina", "Hans-Peter".
    if (chain == i + 1 && s.is_kind(i + 1, TokenKind::Hyphen) && s.joined(i + 1) && s.joined(i + 2) &&
        s.token(i + 2).shape == Shape::Capitalised && is_name_word(s, i + 2) && s.has(i + 2, kFirstName)) {
      chain = i + 3;
      ambiguous = ambiguous && s.has(i + 2, kCommon);
    }
    for (std::size_t names = 1; names < kMaxFirstNames; ++names) {
      if (!s.spaced(chain) || !is_name_word(s, chain) || !s.has(chain, kFirstName)) break;
      // "Rosa Maria Laurenzana": a first name that is no word makes the chain a name.
      ambiguous = ambiguous && s.has(chain, kCommon);
      ++chain;
    }
    if (const auto surname = surname_at(s, near(s, chain) ? chain : s.size());
        surname && (!ambiguous || surname->known)) {
      std::size_t end = surname->end;
      // A second surname that the list knows: "Fatima Zahra Benali", "José García López".
      if (s.spaced(end) && s.has(end, kSurname) && !s.has(end, kFirstName | kCommon | kWord)) {
        if (const auto second = surname_at(s, end); second && second->known) end = second->end;
      }
      end = lower_particle_surname(s, end);
      return full_name(s, {i, end}, {i, end}, surname->known || end != surname->end);
    }
    if (chain - i >= 2 && (!ambiguous || !s.has(chain - 1, kCommon))) {
      // "Luca Marino": the last first name is the surname.
      return full_name(s, {i, chain}, {i, chain}, s.has(chain - 1, kSurname));
    }
    // "Lloyd's", "St. Luke's": an English possessive names a firm or a place.
    const bool possessive = s.is_kind(i + 1, TokenKind::Apostrophe) && s.joined(i + 1) && s.joined(i + 2) &&
                            s.key(i + 2) == "s";
    // A name from abroad alone is often a brand's or a model's too ("Renault Clio E-Tech"): only apart
    // from other capitalised words.
    const bool brand_like = s.has(i, kNameAbroad) && !stands_alone(s, i);
    if (!ambiguous && !possessive && !brand_like) {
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

  // A first name that is also a word names a person when it is greeted
  // ("Ciao Serena", "Caro Felice"), when it is capitalised inside a sentence
  // where an ordinary word would not be ("Hai sentito Felice?"), or when it
  // opens a sentence as its subject ("Serena ha trovato casa").
  // A day's number after it makes it a weekday: "il giorno Sabato 28 Marzo".
  if (s.has(i, kFirstName) && s.has(i, kCommon) && !s.has(i, kFunction | kNever) &&
      !(s.spaced(i + 1) && s.is_kind(i + 1, TokenKind::Number)) && !in_list_of_words(s, i)) {
    const bool greeted = i > 0 && s.spaced(i) && s.has(i - 1, kGreeting);
    if (greeted || (s.token(i).shape == Shape::Capitalised && stands_alone(s, i) && !s.has(i, kMunicipality) &&
                    (s.sentence_start(i) ? subject_of_sentence(s, i)
                                         : !s.has(i - 1, kPlacePreposition | kArticle)))) {
      return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
    }
  }

  // A known surname alone, capitalised inside a sentence or as its subject:
  // "mi pare si chiami Caputo", "Bruni dice che...". A surname that is also
  // a word, a first name, a place or an organisation needs a context word.
  // A small town of the same name is meant only after a preposition.
  // Inside a sentence the capital says it is a name even when it is also a
  // word ("Bianchi e Gatti"); opening one, such a word is left alone.
  if (s.has(i, kSurname) && !s.has(i, kFirstName | kCommon | kMajorPlace | kOrgHead | kKnownOrg) &&
      s.token(i).shape == Shape::Capitalised && !s.joined(i) && stands_alone(s, i) &&
      (s.sentence_start(i) ? subject_of_sentence(s, i) || (!s.has(i, kWord) && before_a_verb(s, i))
                           : (!s.has(i - 1, kArticle) || female_before_surname(s, i)) &&
                                 !(s.has(i, kMunicipality) && s.has(i - 1, kPlacePreposition)) &&
                                 !word_after_small_word(s, i))) {
    return full_name(s, {i, i + 1}, {i, i + 1}, true);
  }

  // A first name the gazetteer lacks before a surname it knows: "Rosalba
  // Moretti". Italian first names end in a vowel; a word that opens a
  // sentence or is a place or a known word of another kind is left alone.
  // Opening a sentence it may still be one when a capitalised particle marks
  // the surname ("proprietario: Ivana Di Biase").
  // A capitalised particle after it marks the surname as surely, whatever the first name's ending ("Maricel Dela Cruz").
  const bool particle_next = s.has(i + 1, kParticle) && s.token(i + 1).shape == Shape::Capitalised;
  // A word of the broad list is no first name ("Magneti Marelli"), unless a first name follows, as
  // lists write the surname first ("Cavalca Luciano").
  if (s.token(i).shape == Shape::Capitalised && !s.has(i, kFirstName | kSurname | kMunicipality | kCommon | kOrgHead | kWord) &&
      (!s.has(i, kBroadWord) || s.has(i + 1, kFirstName)) &&
      (ends_in_vowel(s.key(i)) || (particle_next && !has_word_ending(s.key(i)) && s.entry(i) == nullptr)) &&
      !(s.spaced(i) && s.is_capitalised(i - 1))) {
    const bool opening = s.sentence_start(i);
    // "Paesi Bassi" is a country.
    const auto place = s.longest_with(i, kMunicipality | kKnownOrg);
    if (const auto surname = surname_at(s, near(s, i + 1) ? i + 1 : s.size());
        surname && !(place && place->end >= surname->end) && surname->known && !s.has(i + 1, kCommon | kMunicipality) &&
        (!opening || (surname->end > i + 2 && s.has(i + 1, kParticle) && !s.has(i, kWord | kFunction | kNever) &&
                      !has_word_ending(s.key(i))))) {
      return full_name(s, {i, surname->end}, {i, surname->end}, true);
    }
  }
  return std::nullopt;
}

// A first name, even one that is also a word, and a surname, in a list that a
// title or a role opened: "i Consiglieri Franco Dal Molin e Rosa Pozzan". The
// surname is a listed one or, after a title, a word no list holds that does
// not look like an ordinary one; nothing capitalised follows it.
std::optional<PersonMatch> first_name_and_surname_in_list(const Scan& s, std::size_t i, bool after_title) {
  if (!s.has(i, kFirstName) || s.has(i, kFunction | kNever) || !near(s, i + 1)) return std::nullopt;
  const auto surname = surname_at(s, i + 1);
  if (!surname || (s.spaced(surname->end) && s.is_capitalised(surname->end))) return std::nullopt;
  const std::size_t core = surname->end - 1;
  const bool listed = surname->known && !s.has(core, kCommon | kMajorPlace | kKnownOrg);
  // After a comma only in a list of surnames: "Dott.ssa Efisia Pintus, Biologa" adds her profession.
  const bool after_surname = s.key(i - 1) == "e" || !(s.spaced(i - 2) && s.is_capitalised(i - 3) && !s.is_free(i - 3));
  const bool unknown = after_title && after_surname && s.entry(core) == nullptr && !has_word_ending(s.key(core)) &&
                       s.key(core).size() >= 4;
  if (!listed && !unknown) return std::nullopt;
  return full_name(s, {i, surname->end}, {i, surname->end}, surname->known);
}

}  // namespace

std::optional<PersonMatch> match_first_name_in_list(const Scan& s, std::size_t i) {
  // i - 1 is "e" or a comma right after the first name: "a Hassan, Grace e Jun".
  if (i < 2 || !s.spaced(i) || s.token(i).shape != Shape::Capitalised || !s.is_free(i) || s.sentence_start(i)) {
    return std::nullopt;
  }
  const bool after_and = s.key(i - 1) == "e" && s.token(i - 1).shape == Shape::Lower && s.spaced(i - 1);
  if (!after_and && !(s.is_mark(i - 1, ",") && s.joined(i - 1))) return std::nullopt;
  // A name no list holds, shaped as none of our words, and alone: nothing capitalised after it.
  const std::string_view key = s.key(i);
  if (s.entry(i) != nullptr || key.size() < 3 || has_word_ending(key) || looks_like_acronym(s, i) ||
      (s.spaced(i + 1) && s.is_capitalised(i + 1))) {
    return std::nullopt;
  }
  // The list goes on or ends at it: ", Grace e", "e Jun che".
  if (!after_and && !(closes_list_item(s, i + 1) || (s.spaced(i + 1) && s.key(i + 1) == "e"))) return std::nullopt;
  return PersonMatch{.span = {i, i + 1}, .lone_first_name = true, .known_surname = false, .parts = {}};
}

std::optional<PersonMatch> match_next_in_list(const Scan& s, std::size_t i, bool after_title) {
  // i - 1 is "e" or a comma right after the person: "Rizzuto e Formisano", "Bianchi, Verdi".
  if (i < 2 || !(s.is_mark(i - 1, ",") || s.key(i - 1) == "e") || !s.spaced(i)) return std::nullopt;
  if (s.token(i).shape != Shape::Capitalised || !s.is_free(i) || s.sentence_start(i)) return std::nullopt;
  if (auto full = first_name_and_surname_in_list(s, i, after_title)) return full;
  const auto surname = surname_at(s, i);
  if (!surname || (s.spaced(surname->end) && s.is_capitalised(surname->end))) return std::nullopt;
  const std::size_t core = surname->end - 1;
  // A listed surname, or a word no list holds that does not look like an ordinary one.
  // An unknown word only in a list that a title or a role opened.
  const bool listed = surname->known && s.key(core).size() >= 3 &&
                      !s.has(core, kWord | kCommon | kMajorPlace | kKnownOrg | kMunicipality);
  // After a comma only in a list of surnames: "Dott.ssa Efisia Pintus, Biologa" adds her profession.
  const bool after_surname = s.key(i - 1) == "e" || !(s.spaced(i - 2) && s.is_capitalised(i - 3) && !s.is_free(i - 3));
  const bool unknown = after_title && after_surname && s.entry(core) == nullptr && !has_word_ending(s.key(core)) &&
                       s.key(core).size() >= 4;
  if (!listed && !unknown) return std::nullopt;
  return full_name(s, {i, surname->end}, {i, surname->end}, surname->known);
}

}  // namespace zandrelo::ner_sidecar
