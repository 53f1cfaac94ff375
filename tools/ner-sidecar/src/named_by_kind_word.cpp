// A body's own name after a word in lower case for its kind: "la cooperativa
// Taxiblu", "il sindacato Nursind", "l'app Treatwell", "il coro Voci di
// Montichiari". The word says what follows is a body, so capitalised words
// there name it even when no list holds them; the word stays out of the name.
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxWords = 5;  // capitalised words of the name

bool is_kind_word(std::string_view key) {
  static constexpr WordSet words{"cooperativa", "associazione", "sindacato", "app", "ditta", "coro", "banda",
                             "azienda", "impresa", "marchio", "brand", "catena", "sponsor", "consorzio",
                             "onlus", "compagnia", "fondazione", "circolo", "società", "startup",
                             "multinazionale", "emittente", "testata"};
  return words.contains(key);
}

bool is_name_word(const Scan& s, std::size_t k) {
  return s.is_word(k) && s.is_free(k) && s.spaced(k) && s.is_capitalised(k) && !s.is_single_capital(k) &&
         !s.has(k, kFunction | kNever | kTitle | kCue | kStreet | kGreeting | kFormLabel | kNameVerb);
}

// A small word between two words of the name: "Pane e Puddighinu", "Bistrot du Port",
// and "di" before a place, "Voci di Montichiari"; before any other word it names
// another's: "la piattaforma SATER di Intercent-ER".
bool is_inner_word(const Scan& s, std::size_t k) {
  if (!s.is_word(k) || !s.spaced(k) || s.token(k).shape != Shape::Lower) return false;
  const std::string_view key = s.key(k);
  if (key == "e" || key == "du" || key == "de") return true;
  if (key != "di" && key != "del" && key != "della" && key != "dei" && key != "delle") return false;
  const auto place = s.longest_with(k + 1, kMunicipality | kMajorPlace);
  return place.has_value() && !s.has(k + 1, kOrgHead | kKnownOrg);
}

}  // namespace

std::optional<TokenSpan> match_named_by_kind_word(const Scan& s, std::size_t i) {
  // Most words fail on their case or their neighbour's before any lookup.
  const std::size_t first = i + 1;
  if (first >= s.size() || s.token(i).shape != Shape::Lower || s.token(first).shape == Shape::Lower ||
      s.token(first).shape == Shape::Caseless || !s.is_word(i) || !is_kind_word(s.key(i)) || !is_name_word(s, first)) {
    return std::nullopt;
  }
  std::size_t end = first + 1;
  std::size_t words = 1;
  for (std::size_t k = end; words < kMaxWords && k < s.size();) {
    if (is_name_word(s, k)) {
      end = ++k;
      ++words;
    } else if (is_inner_word(s, k) && is_name_word(s, k + 1)) {
      k += 1;
    } else if (s.is_kind(k, TokenKind::Apostrophe) && s.joined(k) && s.joined(k + 1) && s.key(k + 1) == "s") {
      end = k = k + 2;  // "Filipino Women's Council"
    } else {
      break;
    }
  }
  // A person or a place after the word is one of its members or its seat:
  // "la cooperativa Mario Rossi", "l'associazione Bologna".
  if (const auto town = s.longest_with(first, kMunicipality | kMajorPlace); town && town->end >= end) {
    return std::nullopt;
  }
  bool person = true;
  bool ordinary = true;
  for (std::size_t k = first; k < end; ++k) {
    if (!s.is_word(k) || !s.is_capitalised(k)) continue;
    person = person && s.has(k, kFirstName | kSurname) && !s.has(k, kWord);
    ordinary = ordinary && s.has(k, kWord | kRole | kCommon);
  }
  if (person || (ordinary && end == first + 1)) return std::nullopt;  // "la cooperativa Sociale"
  // Another body's head starts its own name: "il gruppo Banca Sella" is read by its head.
  if (s.has(first, kOrgHead | kKnownOrg)) return std::nullopt;
  return TokenSpan{first, end};
}

}  // namespace zandrelo::ner_sidecar

namespace zandrelo::ner_sidecar {
namespace {

// Where one works or is hired: "lavora alla Brembo", "assunto in Bending Spoons".
bool is_work_word(std::string_view key) {
  static constexpr WordSet words{"lavoro", "lavora", "lavori", "lavorano", "lavoravo", "lavorava", "lavoravano",
                             "lavorato", "lavorata", "lavorare", "lavorando", "assunto", "assunta", "assunti",
                             "assunte", "impiegato", "impiegata", "stage", "tirocinio"};
  return words.contains(key);
}
bool is_work_preposition(std::string_view key) {
  static constexpr WordSet words{"presso", "alla", "al", "per", "dalla", "dal", "in", "da"};
  return words.contains(key);
}
// Where one buys online: "ordinato su Zalando", "disponibile su Vinted".
bool is_purchase_word(std::string_view key) {
  static constexpr WordSet words{"ordinato", "ordinata", "ordinati", "ordinate", "comprato", "comprata", "comprati",
                             "comprate", "acquistato", "acquistata", "acquistati", "acquistate", "prenotato",
                             "prenotata", "prenotati", "prenotate", "venduto", "venduta", "venduti", "vendute",
                             "vendita", "disponibile", "disponibili"};
  return words.contains(key);
}
bool is_subscription_word(std::string_view key) {
  return key == "abbonamento" || key == "abbonato" || key == "abbonata" || key == "abbonati";
}

bool is_lower_at(const Scan& s, std::size_t k) {
  return k < s.size() && s.is_word(k) && s.token(k).shape == Shape::Lower;
}

// Whether the words ending at token i say that a firm's name follows.
bool is_context_cue(const Scan& s, std::size_t i) {
  const std::string_view key = s.key(i);
  if (key == "abbonamento") return true;  // "abbonamento Dazn"
  std::size_t k = i;
  // "presso la", "per il", "presso l'": an article between the preposition and the name.
  if ((key == "la" || key == "il" || key == "lo" || key == "l") && k > 0 && s.spaced(k) && is_lower_at(s, k - 1)) --k;
  if (k == 0 || !s.spaced(k) || !is_lower_at(s, k - 1)) return false;
  const std::string_view preposition = s.key(k);
  const std::string_view before = s.key(k - 1);
  if (preposition == "su") return is_purchase_word(before);
  if (preposition == "a" || preposition == "al" || preposition == "alla" || preposition == "con") {
    if (is_subscription_word(before)) return true;
  }
  return is_work_preposition(preposition) && is_work_word(before);
}

// A word no list holds, so neither a person's name, a place nor an ordinary word.
bool is_unlisted_name_word(const Scan& s, std::size_t k) {
  return k < s.size() && s.is_word(k) && s.is_free(k) && s.is_capitalised(k) && !s.is_single_capital(k) &&
         s.entry(k) == nullptr;
}

}  // namespace

std::optional<TokenSpan> match_named_by_context(const Scan& s, std::size_t i) {
  if (!is_lower_at(s, i) || i + 1 >= s.size()) return std::nullopt;
  std::size_t first = i + 1;
  if (s.key(i) == "l" && s.is_kind(first, TokenKind::Apostrophe) && s.joined(first) && s.joined(first + 1)) {
    first += 1;
  } else if (!s.spaced(first)) {
    return std::nullopt;
  }
  if (!is_unlisted_name_word(s, first) || !is_context_cue(s, i)) return std::nullopt;
  std::size_t end = first + 1;
  while (end < first + 3 && s.spaced(end) && is_unlisted_name_word(s, end)) ++end;
  return TokenSpan{first, end};
}

}  // namespace zandrelo::ner_sidecar
