// Organisations named by a head word: "Tribunale di Milano", "Agenzia delle
// Entrate", "ASL Roma 1", "Studio Legale Rossi & Associati", "INPS".
//
// After the head come capitalised words, joined by connectors ("di",
// "della", "d'", "e", "&", "per i"); a head without them is an ordinary
// noun ("il Comune ha deciso") unless it is an organisation by itself.
#include <algorithm>
#include <utility>

#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxContinuation = 10;

bool is_name_word(const Scan& s, std::size_t i) {
  return s.is_capitalised(i) && s.is_free(i) && !s.has(i, kNever | kTitle | kCompanyForm) &&
         (!s.has(i, kStreet) || is_landmark(s.key(i))) &&
         !s.longest_with(i, kTitle);
}

// A capitalised word that may continue the name: articles and other small
// words count only before another name word ("Università La Sapienza").
bool continues_name(const Scan& s, std::size_t i) {
  if (!is_name_word(s, i)) return false;
  // "N. 212/2023" labels a number: "Esecuzione Immobiliare N. 212/2023".
  if (s.key(i) == "n" && s.is_kind(i + 1, TokenKind::Period) && s.joined(i + 1) && s.spaced(i + 2) &&
      s.is_kind(i + 2, TokenKind::Number)) {
    return false;
  }
  if (!s.has(i, kFunction)) return true;
  // Only an article or a surname's particle opens a part of a name; "senza",
  // "con", "sotto" start a phrase ("CONTRATTO DI AGENZIA SENZA RAPPRESENTANZA").
  if (!s.has(i, kArticle | kParticle)) return false;
  return s.spaced(i + 1) && is_name_word(s, i + 1) && !s.has(i + 1, kFunction);
}

// The token after a connector at i where the name goes on, or nothing.
std::optional<std::size_t> after_connector(const Scan& s, std::size_t i, bool seat_allowed) {
  const bool coordinating = s.key(i) == "e" || s.key(i) == "ed" || s.key(i) == "&" || s.key(i) == "and";
  const auto next = s.next_after(i);  // d'Italia, dell'Interno
  if (!next) return std::nullopt;
  std::size_t p = *next;
  if (s.key(i) == "per" && s.has(p, kArticle) && s.is_word(p)) {  // Tribunale per i Minorenni
    ++p;
    if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
    else if (!s.spaced(p)) return std::nullopt;
  }
  // "Ministero delle Imprese e del Made in Italy": a second part of the name.
  const bool small = s.is_word(p) && (s.token(p).shape == Shape::Lower || (s.is_upper(p) && s.is_capitalised(i)));
  if (coordinating && small && s.has(p, kConnector) &&
      s.key(p) != "e" && s.key(p) != "ed" && s.key(p) != "per" && s.key(p) != "in") {
    const auto next = after_connector(s, p, false);
    // "del Tribunale di Foggia e della Corte d'Appello", "e della Caritas": another body.
    // Goods and trades name a ministry's field, not a body: "delle Infrastrutture e dei Trasporti".
    if (next && s.has(*next, kOrgHead | kKnownOrg) && !s.has(*next, kKindHead)) return std::nullopt;
    return next;
  }
  // A professional order's council is a body of its own: "Consiglio dell'Ordine degli Avvocati di Castrovillari".
  if (!coordinating && i > 0 && s.key(i - 1) == "consiglio" && s.is_capitalised(p) &&
      (s.key(p) == "ordine" || s.key(p) == "collegio") && match_public_body(s, p)) {
    return p;
  }
  // After "di" a body is the one this office belongs to: "Ordine dei
  // Farmacisti della Provincia di Rovigo", "Ufficio del Giudice di Pace".
  // A bare "del Comune" is only where the office is: "Centro Maree del Comune".
  if (!coordinating && seat_allowed && s.is_capitalised(p) && s.longest_with(p, kTerritorialHead)) {
    if (s.has(p, kOrgComplete) || match_public_body(s, p)) return p;
    return std::nullopt;
  }
  if (!s.is_free(p) || !is_name_word(s, p)) return std::nullopt;
  // "Comune di Ora": a municipality may be a word as well.
  if (s.has(p, kFunction) && !s.has(p, kMunicipality)) return std::nullopt;
  // "Comune di Milano e Regione Lombardia" are two bodies; "Banca Alfa e
  // Mario Rossi" an organisation and a person.
  // A venue's word is only a word there: "Ospedale di Circolo".
  if (s.has(p, kOrgHead) && (coordinating || !s.has(p, kNamedHead))) return std::nullopt;
  if (coordinating && s.has(p, kFirstName) && !s.has(p, kSurname)) return std::nullopt;
  return p;
}

// After a venue's own name, "di" and a place or a person say where it is or
// whose it is: "Hotel Excelsior di Venezia", "Bar Sport di Adriano Poli".
bool ends_venue_name(const Scan& s, std::size_t connector) {
  const std::string_view k = s.key(connector);
  // "Casa Vacanze Il Limoneto in Positano": where it is.
  if (k == "in" && s.is_capitalised(connector + 1)) return s.longest_with(connector + 1, kMunicipality).has_value();
  if (k != "di" && k != "d") return false;
  std::size_t p = connector + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
  if (!s.is_capitalised(p)) return false;
  // A town's quarter by its word and name: "Bar Giardino di Borgo Venezia", "Pizzeria Totò di Rione Sanità".
  const std::string_view quarter = s.key(p);
  if ((quarter == "borgo" || quarter == "rione" || quarter == "quartiere") && s.spaced(p + 1) &&
      s.is_capitalised(p + 1) && !s.has(p + 1, kFunction | kOrgHead)) {
    return true;
  }
  return s.longest_with(p, kMunicipality).has_value() || (s.has(p, kFirstName) && !s.has(p, kCommon));
}

// The plural of an ordinary word is one too: "Crediti", "Amministrazioni",
// "Banche". Lists hold the singular only.
bool is_plural_of_word(const Scan& s, std::size_t k) {
  const std::string_view key = s.key(k);
  if (key.size() < 5 || s.has(k, kSurname | kFirstName | kMunicipality | kKnownOrg)) return false;
  const Lexicon& lexicon = Lexicon::instance();
  const auto ordinary = [&](std::string_view stem, std::string_view ending) {
    std::string singular(stem);
    singular += ending;
    const Entry* e = lexicon.entry(lexicon.word_id(singular));
    return e != nullptr && (e->flags & kWord) != 0;
  };
  const std::string_view stem = key.substr(0, key.size() - 1);
  if (key.back() == 'i') {
    if (stem.ends_with("ch") || stem.ends_with("gh")) return ordinary(stem.substr(0, stem.size() - 1), "o");
    return ordinary(stem, "o") || ordinary(stem, "e") || ordinary(stem, "io");  // "Studi" of "studio"
  }
  if (key.back() == 'e') {
    if (stem.ends_with("ch") || stem.ends_with("gh")) return ordinary(stem.substr(0, stem.size() - 1), "a");
    return ordinary(stem, "a");
  }
  return false;
}

// The endings of Italian adjectives and abstract nouns, which describe a body
// rather than name it: "Sociale", "Estivo", "Prescrittore", "Assicuratrice",
// "Coordinamento", "Integrazione", "Contabilità". Names with these endings
// (Pasquale, Salvatore, Clemente) are in the lists of names.
bool has_ordinary_ending(const Scan& s, std::size_t k) {
  if (s.has(k, kFirstName | kSurname | kMunicipality | kKnownOrg)) return false;
  const std::string_view key = s.key(k);
  if (key.size() < 6) return false;
  for (const std::string_view end :
       {"ale", "ali", "ile", "ili", "ivo", "iva", "ivi", "ive", "ico", "ica", "ici", "iche", "ato", "ata", "ati",
        "ate", "ito", "ita", "uto", "uta", "oso", "osa", "ario", "aria", "ari", "arie", "orio", "oria", "tore", "tori",
        "trice", "trici", "ente", "enti", "ante", "anti", "mento", "menti", "zione", "zioni", "sione", "sioni",
        "anza", "anze", "denza", "denze", "stenza", "stenze", "it\xC3\xA0" /* -ità */}) {
    if (key.ends_with(end)) return true;
  }
  return false;
}

// A small Roman numeral in capitals, up to XXXIX: a class, a section, a chamber ("CLASSE III B").
bool is_roman_numeral(const Scan& s, std::size_t k) {
  if (!s.is_upper(k)) return false;
  std::string_view key = s.key(k);
  std::size_t tens = 0;
  while (!key.empty() && key.front() == 'x' && tens < 3) {
    key.remove_prefix(1);
    ++tens;
  }
  if (key.empty()) return tens > 0;
  if (key == "ix" || key == "iv") return true;
  if (key.front() == 'v') key.remove_prefix(1);
  return key.size() <= 3 && key.find_first_not_of('i') == std::string_view::npos;
}

// A word that names a particular body: a place, a known name, or any word
// that is no ordinary word ("Comune di Bergamo", "Banca Sella").
bool is_naming_word(const Scan& s, std::size_t k) {
  if (!s.is_capitalised(k) || s.is_single_capital(k) || s.token(k).end - s.token(k).start == 1) return false;
  // Another body's head names one too: "Comando Polizia Provinciale".
  if (s.has(k, kOrgHead)) return !s.has(k, kKindHead);
  // A sport says what is taught or played, as "Calcio" the town never does here: "Scuola Calcio".
  if (is_sport_word(s.key(k)) || is_roman_numeral(s, k)) return false;
  if (s.has(k, kMunicipality | kKnownOrg)) return true;
  return !s.has(k, kWord | kRole | kNever | kFunction | kTradeWord | kCue) && !is_plural_of_word(s, k) &&
         !has_ordinary_ending(s, k);
}

bool names_one(const Scan& s, std::size_t from, std::size_t end) {
  // A national body is one: "Ispettorato Nazionale del Lavoro", "Società Nazionale di Salvamento".
  for (std::size_t k = from; k + 1 < end; ++k) {
    if (s.is_capitalised(k) && s.key(k) == "nazionale" && s.has(k + 1, kConnector) && s.is_word(k + 1)) return true;
  }
  // An article opens a name of its own right after the head: "Cooperativa Il Sole".
  if (from + 1 < end && s.token(from).shape == Shape::Capitalised && s.has(from, kArticle) &&
      s.is_capitalised(from + 1)) {
    return true;
  }
  for (std::size_t k = from; k < end; ++k) {
    if (s.is_word(k) && is_naming_word(s, k)) return true;
  }
  return false;
}

bool only_ordinary_words(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k < end; ++k) {
    if (s.is_word(k) && (!(s.has(k, kRole | kFunction | kWord | kConnector) || has_ordinary_ending(s, k)) ||
                         s.has(k, kSaint))) {
      return false;
    }
  }
  return true;
}

bool is_quote(const Scan& s, std::size_t i, bool opening) {
  if (!s.is_kind(i, TokenKind::Other)) return false;
  const std::string_view k = s.key(i);
  if (k == "\"") return true;
  return opening ? (k == "\u201C" || k == "\u00AB") : (k == "\u201D" || k == "\u00BB");
}

// One past the closing quote of a name in quotes opening at k, on one
// line, of capitalised words and small words: "Le Palme", "SAN BENEDETTO".
std::optional<std::size_t> quoted_name_end(const Scan& s, std::size_t k) {
  if (!is_quote(s, k, true) || !s.spaced(k) || !s.joined(k + 1) || !s.is_capitalised(k + 1)) return std::nullopt;
  for (std::size_t j = k + 1; j < s.size() && j - k <= 8; ++j) {
    if (s.token(j).gap_before == Gap::Break || !s.is_free(j)) return std::nullopt;
    if (is_quote(s, j, false) && s.joined(j)) return j + 1;
    const bool inner = s.is_word(j) || s.is_kind(j, TokenKind::Apostrophe) || s.is_kind(j, TokenKind::Hyphen) ||
                       s.is_kind(j, TokenKind::Period) || s.is_kind(j, TokenKind::Number);
    if (!inner) return std::nullopt;
  }
  return std::nullopt;
}

// The body after "presso (il)" at k that an office sits at, or nothing.
std::optional<std::size_t> seat_after_presso(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || s.key(k) != "presso" || !s.spaced(k + 1)) return std::nullopt;
  std::size_t p = k + 1;
  if (s.has(p, kArticle)) {
    ++p;
    if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
    if (!s.is_word(p) || s.token(p).gap_before == Gap::Break) return std::nullopt;
  }
  if (!s.is_free(p) || !s.is_capitalised(p) || !s.has(p, kTerritorialHead)) return std::nullopt;
  return p;
}

// One past initials written with periods at k ("P.S.", "S.S."), or k.
std::size_t dotted_initials_end(const Scan& s, std::size_t k) {
  std::size_t j = k;
  while (j - k < 8 && s.is_free(j) && s.is_single_capital(j) && s.is_kind(j + 1, TokenKind::Period) &&
         s.joined(j + 1) && s.is_free(j + 1) && (j == k || s.joined(j))) {
    j += 2;
  }
  return j;
}

// A body named after a saint or a person (a first name, then a name that is no
// word): "Fondazione Giorgio Cini", "Conservatorio Niccolò Piccinni",
// "Centro d'Ascolto San Vincenzo".
bool has_own_name(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k < end; ++k) {
    if (!s.is_word(k) || !s.is_capitalised(k) || s.is_single_capital(k) || s.has(k, kMunicipality | kMajorPlace)) {
      continue;
    }
    // Lists hold few ordinary words ("Commercio", "Studi"), and surnames are
    // plurals too ("Medici"): only a saint or a first name before a name tells.
    if (s.has(k, kSaint) && s.spaced(k + 1) && s.is_capitalised(k + 1)) return true;
    // "Presidio Ospedaliero SS. Annunziata".
    if (const auto saint = s.longest_with(k, kSaint); saint && saint->length() == 2 && saint->end < end &&
        s.spaced(saint->end) && s.is_capitalised(saint->end)) {
      return true;
    }
    if (s.has(k, kFirstName) && !s.has(k, kCommon | kWord | kMunicipality) && k + 1 < end && s.spaced(k + 1) &&
        s.is_capitalised(k + 1) && !s.has(k + 1, kWord | kFunction | kConnector | kMunicipality | kOrgHead)) {
      return true;
    }
    // A surname with an elided particle: "Conservatorio Luisa D'Annunzio".
    if (s.has(k, kFirstName) && !s.has(k, kCommon | kWord | kMunicipality) && k + 3 < end + 1 && s.spaced(k + 1) &&
        s.is_capitalised(k + 1) && s.has(k + 1, kParticle) && s.is_kind(k + 2, TokenKind::Apostrophe) &&
        s.joined(k + 2) && s.joined(k + 3) && s.is_capitalised(k + 3)) {
      return true;
    }
  }
  return false;
}

// A name of its own after a word for the kind: "Centro Dentale Sorriso", "Centro
// Diagnostico Irpino", "Agenzia Immobiliare Tecnocasa". A town after it is where it
// stands; "Centro di Salute Mentale di Lodi", "Istituto Vendite Giudiziarie di Bergamo",
// of describing words only, are named by their town.
bool is_described_then_named(const Scan& s, std::size_t from, std::size_t end) {
  if (end < from + 2) return false;
  for (std::size_t k = from; k < end; ++k) {
    if (!s.is_word(k) || !s.is_capitalised(k) || s.has(k, kConnector | kFunction)) return false;
  }
  const std::size_t name = end - 1;
  if (s.has(name, kOrgHead | kRole) || has_ordinary_ending(s, name) || is_plural_of_word(s, name)) return false;
  if (s.has(name, kMunicipality) && !s.has(name, kSurname)) return false;  // "Centro Servizi Bassano"
  // "Banda Musicale Città di Matera": a town's title goes on with its town.
  if (s.key(name) == "citt\xC3\xA0" || s.key(name) == "citta") return false;
  // The kind may be a trade's own word: "Agenzia Immobiliare Tecnocasa".
  return (has_ordinary_ending(s, from) || s.has(from, kNamedHead)) && !s.has(from, kFirstName | kSurname | kMunicipality);
}

// The articles of Sardinian and Neapolitan that open a venue's own name after its word,
// one past the word they open, or k: "B&B Su Nuraghe", "Enoteca Sa Mesa", "Pizzeria 'O
// Scugnizzo", "Trattoria 'A Cantina". In Italian "Su" is a preposition and starts no name.
std::size_t regional_article_end(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || !s.is_free(k)) return k;
  std::size_t p = k;
  if (s.is_kind(k, TokenKind::Apostrophe) && s.joined(k + 1) && s.is_single_capital(k + 1)) {
    const std::string_view a = s.key(k + 1);
    if (a != "o" && a != "a" && a != "e") return k;
    p = k + 2;
  } else if (s.token(k).shape == Shape::Capitalised || (s.is_upper(k) && k > 0 && s.is_upper(k - 1))) {
    // And Italian's own "al", "ai", "alle" before what a venue is named after: "Condominio Ai Gelsi",
    // "Hotel Al Sole", "CONDOMINIO AI GELSI".
    static constexpr WordSet openers{"su", "sa", "sos", "sas", "is", "al", "alla", "allo", "ai", "agli", "alle"};
    if (!openers.contains(s.key(k))) return k;
    p = k + 1;
  } else {
    return k;
  }
  if (!s.spaced(p) || !is_name_word(s, p) || s.has(p, kFunction | kOrgHead)) return k;
  return p + 1;
}

// Whether tokens [from, end) only describe the body: "Comprensivo Statale", "degli Studi", "Civile".
bool describes_only(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k < end; ++k) {
    if (!s.is_word(k) || s.has(k, kFunction | kConnector)) continue;
    if (s.has(k, kSaint | kFirstName | kSurname | kMunicipality | kKnownOrg)) return false;
    if (!s.has(k, kWord | kRole) && !has_ordinary_ending(s, k) && !is_plural_of_word(s, k)) return false;
  }
  return true;
}

// A title or a saint's abbreviation inside a name, one past it, or k: "Istituto
// Comprensivo Don Lorenzo Milani", "I.C. Don Milani", "Ospedale Civile SS. Annunziata",
// "Farmacia S. Anna". A name word must follow.
std::size_t honorific_in_name_end(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || !s.is_free(k) || !s.is_capitalised(k)) return k;
  std::size_t end = k;
  const std::string_view key = s.key(k);
  if (key == "don" || key == "padre" || key == "madre" || key == "fra" || key == "beato" || key == "beata" ||
      key == "suor" || key == "papa") {
    end = k + 1;
  } else if (const auto saint = s.longest_with(k, kSaint);
             saint && saint->length() == 2 && s.is_kind(saint->end - 1, TokenKind::Period)) {
    // "S." is an initial too: only a saint's first name after it.
    if (key == "s" && !s.has(saint->end, kFirstName)) return k;
    end = saint->end;
  } else {
    return k;
  }
  if (!s.spaced(end) || !is_name_word(s, end) || s.has(end, kFunction | kOrgHead)) return k;
  return end;
}

// One past the saints' names after their abbreviation at `abbreviation`, the first name at
// `name`: "SS. Pietro e Paolo" is two saints of one church, "SS. Annunziata" one.
std::size_t two_saints_end(const Scan& s, std::size_t abbreviation, std::size_t name) {
  const std::size_t e = name + 1;
  if (s.key(abbreviation) != "ss" || !s.spaced(e) || (s.key(e) != "e" && s.key(e) != "ed") || !s.spaced(e + 1) ||
      !is_name_word(s, e + 1) || s.has(e + 1, kFunction | kOrgHead)) {
    return name + 1;
  }
  return e + 2;
}

// A word for a field of study or of work: "Agrarie", "Belle Arti", "Paesaggio".
bool is_field_word(const Scan& s, std::size_t k) {
  if (!is_name_word(s, k) || s.has(k, kMunicipality | kMajorPlace | kFirstName | kSurname | kFunction)) return false;
  // A trade's word is a field too ("Alimentari"); another body's head opens a body of its own.
  if (s.has(k, kOrgHead) && !s.has(k, kKindHead)) return false;
  return s.has(k, kWord) || has_ordinary_ending(s, k) || is_plural_of_word(s, k);
}

// One past a body's fields listed after a comma and closed by "e", or k at the comma:
// "Dipartimento di Scienze Agrarie, Alimentari e Ambientali", "Soprintendenza Archeologia,
// Belle Arti e Paesaggio". Towns or persons listed so are bodies or people of their own.
std::size_t fields_list_end(const Scan& s, std::size_t k) {
  if (!s.is_mark(k, ",") || !s.joined(k) || k == 0 || !is_field_word(s, k - 1)) return k;
  std::size_t p = k;
  for (std::size_t items = 0; items < 5; ++items) {
    const bool closing = s.is_word(p) && (s.key(p) == "e" || s.key(p) == "ed") && s.token(p).shape == Shape::Lower;
    if (!closing && !(s.is_mark(p, ",") && s.joined(p))) return k;
    std::size_t q = p + 1;
    const std::size_t first = q;
    while (q < first + 3 && s.spaced(q) && is_field_word(s, q)) ++q;
    if (q == first) return k;
    if (closing) return q;
    p = q;
  }
  return k;
}

// A school or a university named after a person keeps its town in its official
// name ("Liceo Scientifico Galileo Galilei di Pisa", "Università Alexandru Ioan Cuza di Iași").
bool is_school_head(const Scan& s, std::size_t head_end) {
  if (head_end == 0) return false;
  const std::string_view k = s.key(head_end - 1);
  return k == "istituto" || k == "liceo" || k == "comprensivo" || k == "universit\xC3\xA0" /* università */;
}

// "di" and a town are all that follow the head.
bool is_only_town_after(const Scan& s, std::size_t from, std::size_t end) {
  if (from >= end || (s.key(from) != "di" && s.key(from) != "d")) return false;
  std::size_t p = from + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
  const auto town = s.longest_with(p, kMunicipality);
  return town && town->end == end;
}

// After a body and a dash, a head of a kind with ordinary words and only the
// town it sits in is an office of that body, its town a place of its own:
// "UnipolSai S.p.A. – Centro Liquidazione Danni di Bologna", "ATS DELLA
// MONTAGNA – Centro Vaccinale di Sondrio".
bool is_office_after_body(const Scan& s, std::size_t i, std::size_t from, std::size_t end) {
  if (i < 2 || !s.spaced(i) || !s.spaced(i - 1) || s.is_free(i - 2) || s.is_blocked(i - 2)) return false;
  const bool dash = s.is_kind(i - 1, TokenKind::Hyphen) || s.is_mark(i - 1, "\u2013") || s.is_mark(i - 1, "\u2014");
  if (!dash) return false;
  // Without words of its own the town names the unit: "Guardia di Finanza – Compagnia di Ventimiglia".
  for (std::size_t d = from + 1; d < end; ++d) {
    if (is_only_town_after(s, d, end)) return !names_one(s, from, d);
  }
  return false;
}

// The end of a branch's name before "di" and the town it stands in, its
// own name running from `from` to `end`; or `end`.
std::size_t without_branch_town(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t d = from + 1; d + 1 < end; ++d) {
    if (!s.is_word(d) || s.token(d).shape != Shape::Lower || (s.key(d) != "di" && s.key(d) != "d")) continue;
    const auto next = s.next_after(d);
    if (!next || !s.is_capitalised(*next)) return end;
    if (s.longest_with(*next, kMunicipality | kMajorPlace)) return d;
    return end;
  }
  return end;
}

// Words for several territories that a body's name lists after "di":
// "Distretti Riuniti di Lecce, Brindisi e Taranto", "province di Ravenna e Rimini".
bool is_plural_territory(std::string_view key) {
  return key == "riuniti" || key == "distretti" || key == "province" || key == "comuni" || key == "provincie";
}

// One past the towns listed after the one ending at `end` (", Brindisi e
// Taranto"), or `end`. The list must close with "e" and a town.
std::size_t with_more_towns(const Scan& s, std::size_t end) {
  std::size_t p = end;
  for (std::size_t items = 0; items < 6; ++items) {
    const bool comma = s.is_mark(p, ",") && s.joined(p);
    const bool closing = s.spaced(p) && s.is_word(p) && s.token(p).shape == Shape::Lower && s.key(p) == "e";
    if (!comma && !closing) return end;
    if (!s.spaced(p + 1) || !s.is_capitalised(p + 1) || !s.is_free(p + 1)) return end;
    const auto town = s.longest_with(p + 1, kMunicipality | kMajorPlace);
    if (!town) return end;
    p = town->end;
    if (closing) return p;
  }
  return end;
}

// One past the place a saint's church is named after, "Santa Maria alla
// Rotonda", "San Pietro in Vincoli", at the small word i after the saint's
// name; or i. A town after "in" is where the body is.
std::size_t saint_place_end(const Scan& s, std::size_t i) {
  if (i < 2 || !s.spaced(i) || !s.is_word(i) || s.token(i).shape != Shape::Lower) return i;
  const std::string_view k = s.key(i);
  if (k != "alla" && k != "al" && k != "in" && k != "sopra" && k != "ai" && k != "alle") return i;
  if (!s.has(i - 2, kSaint) || !s.is_capitalised(i - 1) || !s.spaced(i - 1)) return i;
  const std::size_t place = i + 1;
  if (!s.spaced(place) || s.token(place).shape != Shape::Capitalised || !is_name_word(s, place) ||
      s.has(place, kFunction | kOrgHead | kFirstName) || (k == "in" && s.longest_with(place, kMunicipality | kMajorPlace))) {
    return i;
  }
  return place + 1;
}

// Saints called after their town, which is then no place of the text:
// "San Francesco di Paola", "Sant'Antonio di Padova", "Santa Rita da Cascia".
constexpr std::pair<std::string_view, std::string_view> kSaintTowns[] = {
    {"francesco", "paola"},  {"francesco", "assisi"},  {"antonio", "padova"},     {"nicola", "bari"},
    {"caterina", "siena"},   {"bernardino", "siena"},  {"chiara", "assisi"},      {"rita", "cascia"},
    {"pio", "pietrelcina"},  {"giovanni", "capestrano"}, {"gerardo", "majella"}, {"francesco", "sales"},
    {"giacomo", "marca"},    {"lorenzo", "brindisi"},  {"benedetto", "norcia"},   {"pietro", "verona"},
};

// One past the saint's town at the connector i ("di", "da", "d'") after a
// saint's name, or i.
std::size_t saint_epithet_end(const Scan& s, std::size_t i) {
  if (i < 2 || !s.is_word(i) || s.token(i).shape != Shape::Lower) return i;
  const std::string_view connector = s.key(i);
  if (connector != "di" && connector != "da" && connector != "d") return i;
  const std::size_t name = i - 1;
  std::size_t saint = name - 1;
  if (s.is_kind(saint, TokenKind::Apostrophe) && s.joined(saint) && saint > 0) --saint;  // Sant'Antonio
  else if (!s.spaced(name)) return i;
  if (!s.is_word(saint) || !s.has(saint, kSaint) || !s.is_capitalised(name)) return i;
  const auto town = s.next_after(i);
  if (!town || !s.is_capitalised(*town) || !s.is_free(*town)) return i;
  for (const auto& [saint_name, saint_town] : kSaintTowns) {
    if (s.key(name) == saint_name && s.key(*town) == saint_town) return *town + 1;
  }
  return i;
}

// One past the last token of the name that follows the head ending at `from`.
// One past a known organisation of two words or more at k, with its capitals; or k.
std::size_t listed_phrase_end(const Scan& s, std::size_t k) {
  if (!s.is_capitalised(k)) return k;
  const auto span = s.longest(k, [](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
    return (e.flags & kKnownOrg) != 0 && (e.place_case & ~capitals) == 0 && (e.upper_case & ~uppers) == 0;
  });
  return span && span->length() > 1 ? span->end : k;
}

std::size_t continuation(const Scan& s, std::size_t from, bool numbered, bool venue, bool institution = false) {
  std::size_t last = from;
  std::size_t k = from;
  bool placed = false;
  for (std::size_t items = 0; k < s.size() && items < kMaxContinuation; ++items) {
    if (s.token(k).gap_before == Gap::Break || !s.is_free(k)) break;
    if (const std::size_t dotted = dotted_initials_end(s, k); dotted > k + 3 && k == last && s.spaced(k) &&
        last > from) {
      last = k = dotted;  // "Commissariato di P.S. di Senigallia"
    } else if (k > from && from > 0 && s.has(from - 1, kTerritorialHead) && s.spaced(k) && s.is_capitalised(k - 1) &&
               s.longest_with(k - 1, kMajorPlace) &&
               s.has(k, kFirstName) && !s.has(k, kMunicipality | kRole) && s.spaced(k + 1) && s.is_capitalised(k + 1) &&
               !s.has(k + 1, kFunction)) {
      break;  // a person after a town's or region's body: "la Regione Marche Francesco Acquaroli"
    } else if (const std::size_t epithet = k >= from + 2 && k == last ? saint_place_end(s, k) : k; epithet > k) {
      last = k = epithet;  // "Centro Santa Maria alla Rotonda", "Parrocchia San Pietro in Vincoli"
    } else if (const std::size_t opened = k == from && venue ? regional_article_end(s, k) : k; opened > k) {
      last = k = opened;
    } else if (const std::size_t titled =
                   k == last && describes_only(s, from, k) ? honorific_in_name_end(s, k) : k;
               titled > k) {
      // Only before the body's own name: in "Parrocchia San Marco Don Luigi" the priest is someone else.
      if (const std::size_t saints = two_saints_end(s, k, titled); saints > titled + 1) {
        last = k = saints;  // "Parrocchia SS. Pietro e Paolo"
      } else {
        k = titled;  // the name word after it is taken next
      }
    } else if (s.spaced(k) && continues_name(s, k)) {
      // A town's words stay together, its small words too: "COMUNE DI POLIGNANO A MARE".
      const auto town = s.longest_with(k, kMunicipality);
      last = k = town && town->length() > 1 ? town->end : k + 1;
    } else if (const std::size_t listed = listed_phrase_end(s, k); listed > k && k == last && s.spaced(k)) {
      last = k = listed;  // a known name of a title's word: "Università degli Studi Suor Orsola Benincasa"
    } else if (s.is_kind(k, TokenKind::Number) && numbered && k == last &&
               (s.spaced(k) || (k == from + 1 && s.is_upper(from) && s.has(from, kProvinceCode)))) {
      // One number, or its district after a province's code: "ASL Roma 1", "ASL TO4".
      last = ++k;
      numbered = false;
    } else if (s.key(k) == "da" && s.token(k).shape == Shape::Lower && k == last && last > from && s.spaced(k) &&
               s.spaced(k + 1) && is_name_word(s, k + 1) && s.has(k + 1, kSurname | kMunicipality) &&
               s.has(k - 1, kFirstName)) {
      last = k = k + 2;  // a person's name in it: "Istituto Comprensivo Leonardo da Vinci"
    } else if (const auto quoted = quoted_name_end(s, k); quoted && k == last) {
      last = k = *quoted;  // Istituto Comprensivo "Dante Alighieri"
      venue = true;        // its own name given, a town after it is where it is
      institution = false;
    } else if (k == last && last > from && s.spaced(k) && s.key(k) == "di" && s.spaced(k + 1) && s.spaced(k + 2) &&
               (s.key(k + 1) == "primo" || s.key(k + 1) == "secondo") && s.key(k + 2) == "grado") {
      last = k = k + 3;  // "Corte di Giustizia Tributaria di primo grado di Pavia"
    } else if (const auto seat = seat_after_presso(s, k); seat && k == last && last > from) {
      last = k = *seat;  // "Procura della Repubblica presso il Tribunale di Teramo"
    } else if ((s.is_word(k) && s.has(k, kConnector)) || s.is_mark(k, "&")) {
      if (!s.spaced(k)) break;
      if (const std::size_t saint = saint_epithet_end(s, k); saint > k && k == last) {
        last = k = saint;  // the saint's own town: "Parrocchia di San Francesco di Paola"
        continue;
      }
      // "Ospedale Civile di Legnano", "Teatro Comunale di Ferrara": ordinary
      // words name no institution yet, the town is part of its name.
      if (venue && last > from && !(institution && only_ordinary_words(s, from, last)) && ends_venue_name(s, k)) {
        break;
      }
      // A body of its own name stands in the town after it: "Centro Cardiologico
      // Monzino di Milano", "Fondazione Giorgio Cini di Venezia"; "Caritas
      // Diocesana di Imola", of ordinary words, is named by its town.
      if (!venue && last > from && from > 0 && !is_school_head(s, from) &&
          (has_own_name(s, from, last) || is_described_then_named(s, from, last)) && ends_venue_name(s, k)) {
        break;
      }
      // "Coperture in Cemento-Amianto": goods and what they are made of.
      if (venue && institution && s.key(k) == "in") break;
      const auto next = after_connector(s, k, !venue);
      if (!next) break;
      // A second town is where a branch is: "Banca Popolare di Fondi di Monte San Biagio".
      const bool coordinating = s.key(k) == "e" || s.key(k) == "ed" || s.key(k) == "&" || s.key(k) == "and";
      std::size_t after = *next + 1;
      if (const std::size_t dotted = dotted_initials_end(s, *next); dotted > *next + 3) after = dotted;
      // "dei SS. Pietro e Paolo": the saints' abbreviation and their names after it.
      if (const std::size_t titled = honorific_in_name_end(s, *next); titled > *next) {
        after = std::max(after, two_saints_end(s, *next, titled));
      }
      if (const auto place = s.longest_with(*next, kMunicipality);
          !coordinating && place && !s.has(*next, kOrgHead)) {
        if (placed) break;
        placed = true;
        after = std::max(after, place->end);  // "Azienda USL della Valle d'Aosta"
        // "dei Distretti Riuniti di Lecce, Brindisi e Taranto": the towns a plural names.
        if (k > 0 && is_plural_territory(s.key(k - 1))) after = with_more_towns(s, after);
      }
      last = k = after;
    } else if ((s.is_kind(k, TokenKind::Apostrophe) || s.is_kind(k, TokenKind::Hyphen)) && s.joined(k) &&
               k == last && (s.joined(k + 1) || (s.is_kind(k, TokenKind::Apostrophe) && s.spaced(k + 1))) &&
               is_name_word(s, k + 1) &&
               !(s.is_kind(k, TokenKind::Hyphen) && s.has(k + 1, kOrgHead) &&
                 !(s.spaced(k + 2) && s.is_capitalised(k + 2)))) {
      // Not another venue's word alone: "Bar-Caffetteria" is a kind of shop, "Ospedale-Università Padova" a name.
      last = k = k + 2;  // Sant'Anna, Emilia-Romagna, Ca' Foncello
    } else if (const std::size_t fields = k == last ? fields_list_end(s, k) : k; fields > k) {
      last = k = fields;
    } else {
      break;
    }
  }
  return last;
}

// A word that no list holds but as an organisation's: "fastweb", "virgin".
bool is_distinctive(const Scan& s, std::size_t i) {
  const Entry* e = s.entry(i);
  return e == nullptr || (e->flags & ~(kKnownOrg | kOrgHead | kOrgComplete | kOrgNumbered)) == 0;
}

bool is_lower_word(const Scan& s, std::size_t i) {
  return s.is_word(i) && s.is_free(i) && s.spaced(i) && s.token(i).shape == Shape::Lower;
}

bool is_infinitive_shaped(std::string_view key) {
  return key.size() > 5 && (key.ends_with("are") || key.ends_with("ere") || key.ends_with("ire"));
}

// Chat writes brands in lower case ("al conad", "con fastweb", "da old wild
// west"): a known name is taken so when none of its words is an ordinary
// word, a person's name or a place, so "coop", "roma" or "poste" stay out,
// and when it is no short word of three letters. An acronym listed only in
// capitals keeps them ("una ansa del fiume", "due coni"), but a body's own
// ("inps", "asl").
std::optional<TokenSpan> lower_case_known(const Scan& s, std::size_t i) {
  if (!is_distinctive(s, i)) return std::nullopt;
  const auto span = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kKnownOrg) != 0 && capitals == 0 && (e.upper_case == 0 || (e.flags & kOrgComplete) != 0);
  });
  if (!span) return std::nullopt;
  const Entry* e = s.phrase_entry(*span);
  // A body's own acronym, short, whole and no word ("inps", "asl", "ulss"), even when the list
  // also holds it capitalised ("Inps"), which leaves no capitals to tell it by.
  const bool body_acronym = e != nullptr && span->length() == 1 && (e->flags & kOrgComplete) != 0 &&
                            (e->flags & kOrgHead) != 0 && s.key(i).size() <= 6 &&
                            (s.key(i).size() >= 4 || (e->flags & kOrgNumbered) != 0);
  // "=Cassa Padana": a name of ordinary words is taken only with its capitals ("cassa padana").
  if (e != nullptr && (e->flags & kCapitalsOnly) != 0) return std::nullopt;
  // Short words in lower case are too often something else: "l'eni", "tim".
  if (span->length() == 1 && s.key(i).size() < 4 && !body_acronym) return std::nullopt;
  // "i carabinieri", "la polizia": a head that is an ordinary noun; only
  // an acronym's ("inps", "asl") is a name in lower case.
  if (e != nullptr && (e->flags & kOrgHead) != 0 && e->upper_case == 0 && !body_acronym) return std::nullopt;
  if (const auto place = s.longest_with(i, kMunicipality); place && place->end >= span->end) return std::nullopt;
  // A word shaped as an infinitive after anything but a preposition or an
  // article is the verb: "dovrà avvenire", "con avvenire" is the paper.
  if (span->length() == 1 && is_infinitive_shaped(s.key(i)) &&
      !(i > 0 && s.is_word(i - 1) && s.has(i - 1, kFunction | kConnector | kArticle))) {
    return std::nullopt;
  }
  bool distinctive = false;
  for (std::size_t k = span->first; k < span->end; ++k) {
    if (!s.is_word(k)) continue;
    if (is_distinctive(s, k)) distinctive = true;
    else if (!s.has(k, kFunction) || k == span->first) return std::nullopt;
  }
  if (!distinctive) return std::nullopt;
  // "unipol arena", "carrefour express".
  if (is_lower_word(s, span->end) && is_known_name_tail(s.key(span->end))) return TokenSpan{span->first, span->end + 1};
  return span;
}

// Whether an indefinite word comes right before token i: "un", "una", "un'", "qualche", "ogni".
bool after_indefinite(const Scan& s, std::size_t i) {
  std::size_t k = i;
  if (k >= 2 && s.is_kind(k - 1, TokenKind::Apostrophe) && s.joined(k - 1) && s.joined(k)) {
    k -= 1;
  } else if (!s.spaced(k)) {
    return false;
  }
  if (k == 0 || !s.is_word(k - 1) || s.token(k - 1).shape != Shape::Lower) return false;
  const std::string_view before = s.key(k - 1);
  return before == "un" || before == "una" || before == "uno" || before == "qualche" || before == "ogni" ||
         before == "nessun" || before == "nessuna";
}

bool is_venue_adjective(std::string_view key) {
  for (const std::string_view word : {"antica", "antico", "nuova", "nuovo", "vecchia", "vecchio", "premiata",
                                      "storica", "storico", "piccola", "piccolo", "grande"}) {
    if (key == word) return true;
  }
  return false;
}

bool is_eatery(std::string_view head) {
  for (const std::string_view word : {"trattoria", "osteria", "ristorante", "pizzeria", "hostaria", "locanda",
                                      "taverna", "paninoteca", "piadineria", "rosticceria", "braceria"}) {
    if (head == word) return true;
  }
  return false;
}

// A surname or first name that is no ordinary word: "scalise", "gino".
bool is_lower_name(const Scan& s, std::size_t i, Flags kinds) {
  return is_lower_word(s, i) && s.has(i, kinds) && !s.has(i, kWord | kCommon | kFunction | kNever | kMunicipality);
}

// "in provincia di", "nel comune di", "nella regione": a province, a municipality or a region as the
// land it covers; the town after "di" is then a place.
bool is_land_of_town(const Scan& s, TokenSpan head) {
  const std::string word = s.phrase_key(head);
  if (word != "provincia" && word != "comune" && word != "regione") return false;
  const std::size_t i = head.first;
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1) || s.token(i - 1).shape != Shape::Lower) return false;
  const std::string_view before = s.key(i - 1);
  return before == "in" || before == "nel" || before == "nella";
}

// Chat writes a venue or a town's body in lower case: "al bar centrale",
// "trattoria da gino", "farmacia san carlo", "salumeria scalise", "caffè
// d'angelo", "il comune di fiumicino". Only a name that is no ordinary
// word may follow, so "al bar sotto casa" stays out.
std::optional<TokenSpan> lower_case_venue(const Scan& s, TokenSpan head) {
  const Entry* e = s.phrase_entry(head);
  if (e == nullptr) return std::nullopt;
  const std::size_t k = head.end;
  if ((e->flags & kTerritorialHead) != 0 && is_lower_word(s, k) && s.key(k) == "di") {
    // "abito in provincia di brescia", "nel comune di riese": after "in" the word is the land, not the body.
    if (is_land_of_town(s, head)) return std::nullopt;
    const auto town = s.longest_with(k + 1, kMunicipality);
    if (town && is_lower_word(s, k + 1)) return TokenSpan{head.first, town->end};
    return std::nullopt;
  }
  if ((e->flags & kNamedHead) == 0) return std::nullopt;
  // Eateries are named "da" their host ("trattoria da gino"); "al bar da
  // pippo" is at Pippo's.
  if (is_lower_word(s, k) && s.key(k) == "da" && is_eatery(s.phrase_key(head)) && is_lower_name(s, k + 1, kFirstName)) {
    return TokenSpan{head.first, k + 2};
  }
  if (is_lower_word(s, k) && s.has(k, kSaint) && is_lower_word(s, k + 1) && s.has(k + 1, kFirstName)) {
    return TokenSpan{head.first, k + 2};
  }
  if (is_lower_word(s, k) && s.key(k) == "d" && s.is_kind(k + 1, TokenKind::Apostrophe) && s.joined(k + 1) &&
      s.joined(k + 2) && s.is_word(k + 2) && s.is_free(k + 2) && s.has(k + 2, kSurname)) {
    return TokenSpan{head.first, k + 3};
  }
  if (is_lower_name(s, k, kSurname) && !s.has(k, kFirstName)) return TokenSpan{head.first, k + 1};
  if (is_lower_word(s, k) && s.has(k, kRole) && !s.has(k + 1, kConnector)) {
    return TokenSpan{head.first, with_venue_number(s, k + 1)};  // "farmacia comunale 3"
  }
  return std::nullopt;
}

bool after_club_article(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1)) return false;
  const std::string_view before = s.key(i - 1);
  for (const std::string_view word : {"il", "del", "al", "dal", "nel", "sul", "col", "forza"}) {
    if (before == word) return true;
  }
  return false;
}

// A town takes no article and is feminine; its football club is masculine:
// "il Napoli", "la partita del bari", "Forza Bologna!", "Il Lecce ha
// ufficializzato". Only the larger towns have clubs named so.
std::optional<TokenSpan> club_of_city(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1) || !s.has(i, kCity)) return std::nullopt;
  const auto town = s.longest_with(i, kMunicipality);
  if (!town || town->length() != 1) return std::nullopt;
  if (after_club_article(s, i)) return TokenSpan{i, i + 1};
  return std::nullopt;
}

}  // namespace

// Words that go on a known name as part of it: "Generali Italia", "BPER
// Banca", "Carrefour Express", "Zurich Insurance Company".
constexpr std::string_view kKnownNameTails[] = {
    "italia", "italiana", "italy", "europe", "europa", "international", "banca", "bank", "group", "gruppo",
    "express", "market", "insurance", "company", "assicurazioni", "vita", "holding", "mercato", "energia",
    "servizi", "services", "solutions", "store", "online", "mobile", "business", "retail", "logistics",
    "capital", "finance", "leasing", "factoring", "pay", "card", "airlines", "airways", "corporation",
    "diocesana", "diocesano", "arena", "stadium", "forum", "palace", "center", "superstore", "iper",
    "ipermercato", "hypermarket",
    // The quarter of the country a branch serves, and the English words of a firm's lines of
    // business: "Conad Nord Ovest", "DHL Global Forwarding", "SDA Express Courier".
    "nord", "sud", "est", "ovest", "global", "forwarding", "courier", "freight", "energy", "systems",
    "technologies", "healthcare", "document", "uk",
    // A group's companies by their trade: "Inrete Distribuzione Energia", "Cerved Credit Management".
    "distribuzione", "credit", "management", "consulting", "engineering"};
bool is_known_name_tail(std::string_view key) {
  for (const std::string_view tail : kKnownNameTails) {
    if (key == tail) return true;
  }
  return false;
}

namespace {

// One past the end of a known name with what goes on it: its trade words,
// another known name ("INCA CGIL", "Trenitalia Tper"), or the region or
// country of a branch or federation ("Confindustria Brescia", "Federconsumatori
// Sicilia").
// An association's local unit by its word and town: "CAI Sezione di Biella", "Slow Food
// Condotta di Bra", "Legambiente Circolo di Nuoro". One past the town, or `end`.
std::size_t with_local_unit(const Scan& s, std::size_t end) {
  if (!s.spaced(end) || !s.is_free(end) || s.token(end).shape != Shape::Capitalised) return end;
  const std::string_view unit = s.key(end);
  if (unit != "sezione" && unit != "sottosezione" && unit != "condotta" && unit != "delegazione" &&
      unit != "circolo" && unit != "presidio") {
    return end;
  }
  const std::size_t at = end + 1;
  if (!s.spaced(at) || !s.is_word(at) || s.token(at).shape != Shape::Lower || (s.key(at) != "di" && s.key(at) != "d")) {
    return end;
  }
  std::size_t p = at + 1;
  if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
  else if (!s.spaced(p)) return end;
  const auto town = s.longest_with(p, kMunicipality);
  return town && s.is_capitalised(p) ? town->end : end;
}

// A federated association's level and its town or region: "AVIS Comunale di Cremona", "AVIS
// Regionale Lombardia", "ANPI Provinciale di Genova". One past them, or `end`.
std::size_t with_level(const Scan& s, std::size_t end) {
  if (!s.spaced(end) || !s.is_free(end) || s.token(end).shape != Shape::Capitalised) return end;
  const std::string_view level = s.key(end);
  if (level != "comunale" && level != "provinciale" && level != "regionale" && level != "intercomunale") return end;
  std::size_t p = end + 1;
  if (s.spaced(p) && s.is_word(p) && s.token(p).shape == Shape::Lower && (s.key(p) == "di" || s.key(p) == "d")) {
    ++p;
    if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
    else if (!s.spaced(p)) return end;
  } else if (!s.spaced(p)) {
    return end;
  }
  const auto place = s.longest_with(p, kMunicipality);
  return place && s.is_capitalised(p) ? place->end : end;
}

// One past "di" and the town after a name ending at `end`, or `end`.
std::size_t with_own_territory(const Scan& s, std::size_t end) {
  if (!s.spaced(end) || !s.is_word(end) || s.key(end) != "di") return end;
  const auto next = s.next_after(end);
  if (!next || !s.is_capitalised(*next)) return end;
  const auto town = s.longest_with(*next, kMunicipality);
  return town ? town->end : end;
}

// Whether the name ending at `end` ends in a word that refers to the
// territory named after it: "Caritas Diocesana di Imola".
bool ends_in_territory_word(const Scan& s, std::size_t end) {
  const std::string_view last = s.key(end - 1);
  return last == "diocesana" || last == "diocesano" || last == "vescovile" || last == "arcivescovile" ||
         last == "comunale" || last == "municipale" || last == "provinciale";
}

bool is_confederation(std::string_view key);

std::size_t known_name_end(const Scan& s, TokenSpan known) {
  std::size_t end = known.end;
  // A cooperative credit bank's acronym goes before its own name: "BCC Centropadana", "BCC Abruzzi e
  // Molise", "BCC di Roma".
  if (known.length() == 1 && s.key(known.first) == "bcc") {
    if (const std::size_t own = continuation(s, end, false, false); own > end) return own;
  }
  if (const std::size_t unit = with_local_unit(s, end); unit > end) return unit;
  if (const std::size_t level = with_level(s, end); level > end) return level;
  // "Conad Centro Nord": the middle of the country it serves.
  if (s.spaced(end) && s.key(end) == "centro" && s.is_capitalised(end) && s.spaced(end + 1) &&
      s.is_capitalised(end + 1) && (s.key(end + 1) == "nord" || s.key(end + 1) == "sud")) {
    end += 2;
  }
  bool place_taken = false;
  for (std::size_t steps = 0; steps < 3; ++steps) {
    // "Protezione Civile della Regione Lazio": the body it belongs to.
    if (s.spaced(end) && s.is_word(end) && s.token(end).shape == Shape::Lower && s.has(end, kConnector) &&
        s.key(end) != "di" && s.key(end) != "e" && s.key(end) != "ed" && s.key(end) != "per" && s.key(end) != "in" &&
        s.spaced(end + 1) && s.is_capitalised(end + 1) && s.has(end + 1, kTerritorialHead)) {
      const auto body = match_public_body(s, end + 1);
      if (body && body->first == end + 1) end = body->end;
      break;
    }
    if (!s.spaced(end) || !s.is_free(end) || !s.is_capitalised(end)) break;
    if (is_known_name_tail(s.key(end))) {
      ++end;
      continue;
    }
    // "CRIF Real Estate Services": "Estate" alone after a brand is its summer line.
    if (s.key(end) == "real" && s.spaced(end + 1) && s.is_capitalised(end + 1) && s.key(end + 1) == "estate") {
      end += 2;
      continue;
    }
    if (const auto other = s.longest(end, [](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
          return (e.flags & kKnownOrg) != 0 && (e.place_case & ~capitals) == 0 && (e.upper_case & ~uppers) == 0;
        })) {
      // Two brands written as names side by side are a maker and its product's line ("Immergas
      // Eolo", "Roche Cobas"); a body's acronym joins its parent's ("CAF ACLI", "Fai Cisl").
      if (other->length() == 1 && end == known.first + 1 && !s.is_upper(known.first) && !s.is_upper(end) &&
          !s.has(end, kOrgHead | kOrgComplete) && !is_confederation(s.key(end))) {
        break;
      }
      end = other->end;
      continue;
    }
    if (place_taken) break;
    const auto place = s.longest_with(end, kMajorPlace);
    // A first name alone is a person's ("Conad Maria"); one that opens a longer place is the place's ("Emilia-Romagna").
    if (!place || s.has(end, kWord | kFunction) || (place->length() == 1 && s.has(end, kFirstName))) break;
    // A town with its street after it is where a shop stands, no branch of
    // the name: "ESSELUNGA MODENA VIA EMILIA EST" on a card's statement.
    if (s.spaced(place->end) && s.is_capitalised(place->end) && s.has(place->end, kStreet)) break;
    end = place->end;
    place_taken = true;
  }
  if (end > known.first + 1 && ends_in_territory_word(s, end)) return with_own_territory(s, end);
  return end;
}

// The word for a university in the languages of the texts we meet: "Universidad de
// Granada", "Technische Universität München", "Universiteti i Tiranës", "Ibadan Polytechnic".
bool is_university_word(std::string_view key) {
  if (key.size() < 7) return false;
  for (const std::string_view word :
       {"university", "universidad", "universidade", "université", "universite", "universität", "universitat",
        "universitaet", "universiteti", "universiteit", "universitatea", "uniwersytet", "univerzita",
        "univerzitet", "universitet", "polytechnic", "hochschule", "politechnika",
        // and its institutes: "Institut Agro Montpellier", "Instituto de los Andes"
        "institut", "instituto", "instytut"}) {
    if (key == word) return true;
  }
  return false;
}

bool is_foreign_connector(std::string_view key) {
  for (const std::string_view word : {"de", "del", "of", "the", "i", "e", "du", "des", "do", "da", "dos", "din",
                                      "van", "zu", "für", "la", "le", "di", "degli", "los", "las", "el"}) {
    if (key == word) return true;
  }
  return false;
}

bool is_foreign_name_word(const Scan& s, std::size_t i) {
  return s.spaced(i) && s.is_free(i) && s.is_capitalised(i) && !s.is_single_capital(i) &&
         !s.has(i, kFunction | kTitle | kCue | kStreet | kNever | kCompanyForm);
}

// A university abroad: up to three name words, the word for a university,
// then the town or the name after its connector.
std::optional<TokenSpan> foreign_university(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || s.is_single_capital(i) || !s.is_free(i)) return std::nullopt;
  std::size_t h = i;
  while (!is_university_word(s.key(h))) {
    if (h >= i + 3 || (h > i && !is_foreign_name_word(s, h)) ||
        s.has(h, kFunction | kTitle | kCue | kStreet | kNever | kCompanyForm) ||
        (s.has(h, kWord) && !s.has(h, kMunicipality))) {
      return std::nullopt;
    }
    ++h;
    if (!s.is_capitalised(h)) return std::nullopt;
  }
  if (h > i && !is_foreign_name_word(s, h)) return std::nullopt;
  std::size_t p = h + 1;
  for (std::size_t small = 0; small < 2 && s.spaced(p) && s.is_word(p) && s.token(p).shape == Shape::Lower &&
                              is_foreign_connector(s.key(p));
       ++small) {
    ++p;
  }
  std::size_t q = p;
  while (q < p + 4 && is_foreign_name_word(s, q)) ++q;
  std::size_t end = q > p ? q : h + 1;
  // A town's universities are numbered: "Université Lumière Lyon 2", "Université Paris 1".
  if (q > p && s.spaced(end) && s.is_kind(end, TokenKind::Number) && s.token(end).end - s.token(end).start <= 2 &&
      !(s.is_word(end + 1) && s.spaced(end + 1) && s.token(end + 1).shape == Shape::Lower && !s.has(end + 1, kFunction)) &&
      !(s.joined(end + 1) && (s.is_word(end + 1) || s.is_kind(end + 2, TokenKind::Number)))) {
    ++end;
  }
  if (end == h + 1 && h == i) return std::nullopt;  // the word alone names no university
  return TokenSpan{i, end};
}

// A venue's word in lower case before its name in capitals: "bar Il
// Gabbiano", "pasticceria Dal Maso", "bocciofila La Rustica". A first name
// there is a person met at the venue ("al bar Mario mi ha detto").
bool is_body_kind_word(std::string_view key) {
  return key == "consorzio" || key == "cooperativa" || key == "fondazione" || key == "associazione" ||
         key == "onlus" || key == "società" || key == "ditta";
}

std::optional<TokenSpan> lower_head_named(const Scan& s, TokenSpan head) {
  const Entry* e = s.phrase_entry(head);
  const std::size_t k = head.end;
  if (!s.spaced(k) || !s.is_free(k) || !s.is_capitalised(k) || s.is_single_capital(k)) return std::nullopt;
  // "il consorzio Melinda, che...", "la cooperativa Aurora.": a body (no venue, where a person may be
  // met) named by a first name alone, the clause closing after it.
  if (is_body_kind_word(s.key(head.first)) && head.length() == 1 && s.token(k).shape == Shape::Capitalised &&
      s.has(k, kFirstName) && !s.has(k, kOrgHead | kMunicipality) &&
      (k + 1 >= s.size() || s.is_mark(k + 1, ",") || s.is_mark(k + 1, ";") || s.is_mark(k + 1, ")") ||
       s.is_kind(k + 1, TokenKind::Period))) {
    return TokenSpan{k, k + 1};
  }
  if (e == nullptr || (e->flags & kNamedHead) == 0) return std::nullopt;
  // A known name goes alone: "palestra Virgin Active", "circolo ARCI".
  if (match_known_organisation(s, k)) return std::nullopt;
  const bool opened = s.token(k).shape == Shape::Capitalised && s.has(k, kArticle | kParticle);
  if (!opened && (s.has(k, kFirstName | kOrgHead) || !is_naming_word(s, k))) return std::nullopt;
  const std::size_t end = continuation(s, k, false, true);
  if (end == k || !names_one(s, k, end)) return std::nullopt;
  // The name after a shop's word in lower case is the shop: "pasticceria
  // Marchesi", "trattoria Da Nicola", "ristorante Le Ginestre".
  return TokenSpan{k, end};
}

// A town's letterhead names its province under it or after a dash:
// "COMUNE DI AGNONE / Provincia di Isernia", "COMUNE DI ROCCARASO – Provincia
// dell'Aquila". That line says where the town is, it names no body.
bool is_seat_of_town_header(const Scan& s, std::size_t i) {
  const std::string_view k = s.key(i);
  if (k != "provincia" && k != "città" && k != "citta") return false;
  if (i == 0) return false;
  std::size_t j = i - 1;
  if (s.token(i).gap_before != Gap::Break) {
    const bool dash = s.is_kind(j, TokenKind::Hyphen) || s.is_mark(j, "\u2013") || s.is_mark(j, "\u2014");
    if (!dash || !s.spaced(i) || j == 0) return false;
    --j;
  }
  // Back to the start of that line, a short one.
  for (std::size_t steps = 0; steps < 12; ++steps) {
    if (s.token(j).gap_before == Gap::Break || j == 0) return s.key(j) == "comune" && s.is_capitalised(j);
    --j;
  }
  return false;
}

// The offices a body names after a dash: "INPS – Sede Provinciale di Cuneo".
bool is_office_word(std::string_view key) {
  for (const std::string_view word :
       {"direzione", "sede", "comitato", "sezione", "ufficio", "filiale", "agenzia", "dipartimento", "servizio",
        "sportello", "divisione", "settore", "distretto", "presidio", "stabilimento", "compartimento", "comando",
        "nucleo", "reparto", "delegazione", "struttura", "polo", "stazione", "università", "segreteria"}) {
    if (key == word) return true;
  }
  return false;
}

// A head alone names its office after a dash: "PREFETTURA – UFFICIO
// TERRITORIALE DEL GOVERNO DI PERUGIA". A body named in full keeps its
// office apart ("COMUNE DI PIOLTELLO – UFFICIO ANAGRAFE").
// One past the office, or `end`.
std::size_t with_office_after_dash(const Scan& s, std::size_t end) {
  if (!s.spaced(end) || !s.spaced(end + 1)) return end;
  const bool dash = s.is_kind(end, TokenKind::Hyphen) || s.is_mark(end, "\u2013") || s.is_mark(end, "\u2014");
  const std::size_t office = end + 1;
  if (!dash || !s.is_free(office) || !s.is_capitalised(office) || !is_office_word(s.key(office))) return end;
  // The office's own words after it, as for any head: "Direzione Provinciale di Bari", "Comitato di Fidenza".
  const std::size_t last = continuation(s, office + 1, false, false);
  return last > office + 1 ? last : end;
}

// A known name that is an ordinary adjective, right after an ordinary noun
// written the same way, qualifies the noun: "Spese Generali", "Condizioni
// Generali", "SPESE GENERALI"; "Assicurazioni Generali" is in the list whole,
// and "Polizza Generali Italia" goes on as the firm does.
bool qualifies_noun_before(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1) || !s.has(i, kWord | kRole | kCommon)) return false;
  if (s.is_upper(i) != s.is_upper(i - 1) || !s.is_capitalised(i - 1) || s.is_single_capital(i - 1)) return false;
  if (s.has(i - 1, kOrgHead | kKnownOrg | kCompanyForm | kTradeWord | kTitle | kFirstName | kSurname)) return false;
  return s.has(i - 1, kWord) || is_plural_of_word(s, i - 1);
}

// "CIG: B4A1C2 – CUP: non previsto": the label of a public project's code, not the booking centre.
bool is_project_code_label(const Scan& s, std::size_t i) {
  return s.is_upper(i) && s.key(i) == "cup" && s.is_mark(i + 1, ":") && s.joined(i + 1);
}

// "Borse di Studio", "per lo Studio dei Manoscritti": studying, not a professional's office.
bool is_study_as_activity(const Scan& s, std::size_t i) {
  if (s.key(i) != "studio" || i < 2 || !s.spaced(i) || !s.is_word(i - 1) || !s.is_word(i - 2) || !s.spaced(i - 1)) {
    return false;
  }
  const std::string_view before = s.key(i - 1);
  const std::string_view first = s.key(i - 2);
  if (before == "di" && (first == "borsa" || first == "borse")) return true;
  if (before != "lo" || first != "per" || !s.spaced(i + 1) || !s.is_word(i + 1)) return false;
  const std::string_view next = s.key(i + 1);
  return next == "del" || next == "dello" || next == "della" || next == "dei" || next == "degli" || next == "delle" ||
         next == "sul" || next == "sulla" || next == "sui" || next == "sulle";
}

bool is_producer_head(std::string_view head) {
  for (const std::string_view word : {"cantina", "cantine", "latteria", "caseificio", "frantoio", "oleificio",
                                      "distilleria", "birrificio", "consorzio"}) {
    if (head == word) return true;
  }
  return false;
}

// Where "del" or "dell'" before a hospital's head stands among the words [from, end), if it does.
std::optional<std::size_t> hospital_after_unit(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k + 1 < end; ++k) {
    if (!s.is_word(k) || s.token(k).shape != Shape::Lower || (s.key(k) != "del" && s.key(k) != "dell")) continue;
    std::size_t p = k + 1;
    if (s.is_kind(p, TokenKind::Apostrophe) && s.joined(p)) ++p;
    if (p >= end || !s.is_capitalised(p)) return std::nullopt;
    const std::string_view head = s.key(p);
    if (head == "ospedale" || head == "policlinico") return k;
    return std::nullopt;
  }
  return std::nullopt;
}

bool is_plural_works_head(std::string_view head) {
  for (const std::string_view word : {"cantine", "fonderie", "acciaierie", "cartiere", "distillerie", "laboratori",
                                      "manifatture", "industrie", "officine meccaniche"}) {
    if (head == word) return true;
  }
  return false;
}

bool named_by_places_only(const Scan& s, std::size_t from, std::size_t end) {
  for (std::size_t k = from; k < end; ++k) {
    // A town's name right after the head is a name of its own: "Fonderie Pisano".
    if (s.is_word(k) && is_naming_word(s, k) &&
        (!s.has(k, kMunicipality | kMajorPlace) || k == from || !s.is_word(k - 1) || !s.has(k - 1, kConnector))) {
      return false;
    }
  }
  return true;
}

bool is_chat_platform(std::string_view key) {
  return key == "whatsapp" || key == "facebook" || key == "telegram" || key == "signal" || key == "instagram" ||
         key == "linkedin";
}

// The union confederations categories belong to.
bool is_confederation(std::string_view key) {
  return key == "cgil" || key == "cisl" || key == "uil" || key == "ugl";
}

bool is_saint_epithet(std::string_view key) {
  for (const std::string_view word : {"martire", "abate", "vescovo", "apostolo", "evangelista", "confessore",
                                      "vergine", "eremita", "patrono", "magno"}) {
    if (key == word) return true;
  }
  return false;
}

// What a venue looks onto, named after its own name: "Hotel Belvedere sul
// Golfo", "Trattoria Da Nino al Porto".
bool is_outlook_word(std::string_view key) {
  for (const std::string_view word : {"mare", "golfo", "lago", "porto", "ponte", "faro", "fiume", "molo", "colle",
                                      "castello", "duomo", "borgo", "parco", "mulino", "bosco", "pozzo"}) {
    if (key == word) return true;
  }
  return false;
}

// One past "sul Golfo" after a venue's own name ending at `end`, its head
// ending at `from`; or `end`. A further capitalised word makes it a place of
// its own ("sul Lago Maggiore"), and the head alone has no name to go on.
std::size_t with_venue_outlook(const Scan& s, std::size_t from, std::size_t end) {
  if (end == from || !s.spaced(end) || !s.is_word(end) || s.token(end).shape != Shape::Lower) return end;
  const std::string_view k = s.key(end);
  const bool onto = k == "sul" || k == "sulla" || k == "al" || k == "alla" || k == "allo" || k == "ai" ||
                    k == "alle" || k == "sui";
  const std::size_t word = end + 1;
  if (!onto || !s.spaced(word) || !s.is_free(word) || s.token(word).shape != Shape::Capitalised ||
      !is_outlook_word(s.key(word))) {
    return end;
  }
  if (s.spaced(word + 1) && s.is_capitalised(word + 1)) return end;
  return word + 1;
}

}  // namespace


std::optional<TokenSpan> match_known_organisation(const Scan& s, std::size_t i) {
  if (const auto club = club_of_city(s, i)) return club;
  if (is_project_code_label(s, i)) return std::nullopt;
  // "Coop." short for "Cooperativa" before its name: "COOP. SOCIALE IDEA SOLIDALE".
  if (s.key(i) == "coop" && s.is_capitalised(i) && s.is_free(i) && s.is_kind(i + 1, TokenKind::Period) &&
      s.joined(i + 1) && s.spaced(i + 2) && is_name_word(s, i + 2) && s.is_upper(i + 2) == s.is_upper(i)) {
    const std::size_t end = continuation(s, i + 2, false, false, true);
    if (end > i + 2 && names_one(s, i + 2, end)) return TokenSpan{i, end};
  }
  // A union's or an association's advice office goes by its name: "Patronato ACLI", "Patronato
  // INCA CGIL"; the word in lower case is the office any one of them keeps ("il patronato ACLI").
  if (s.key(i) == "patronato" && s.is_capitalised(i) && !s.is_upper(i) && s.is_free(i) && s.spaced(i + 1) &&
      s.is_capitalised(i + 1)) {
    if (const auto body = match_known_organisation(s, i + 1); body && body->first == i + 1) {
      return TokenSpan{i, body->end};
    }
  }
  // The list's own capitals must be there: "Eni", "ENI", not "eni"; a word
  // in lower case opens a name only when the list has it so ("eBay").
  std::optional<TokenSpan> found;
  if (s.is_capitalised(i) || s.has(i, kKnownOrg)) {
    found = s.longest(i, [](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
      return (e.flags & kKnownOrg) != 0 && (e.place_case & ~capitals) == 0 && (e.upper_case & ~uppers) == 0;
    });
  }
  if (!found && s.is_word(i) && s.token(i).shape == Shape::Lower) return lower_case_known(s, i);
  // A body's own acronym before the union or federation it belongs to:
  // "FIOM CGIL", "INCA CGIL", "FIM CISL".
  if (!found && s.is_upper(i) && (s.entry(i) == nullptr || is_distinctive(s, i)) && s.spaced(i + 1) &&
      s.is_upper(i + 1) && s.is_free(i + 1)) {
    const auto parent = s.longest(i + 1, [](const Entry& e, std::uint32_t, std::uint32_t uppers) {
      return (e.flags & kKnownOrg) != 0 && (e.upper_case & ~uppers) == 0;
    });
    // A long word in capitals before a body's acronym is a heading's ("PIANO TERAPEUTICO AIFA"),
    // unless the body is a confederation its category unions go before ("FISASCAT CISL").
    const bool acronym_like = s.key(i).size() <= 6 || (parent && is_confederation(s.key(i + 1)));
    if (parent && parent->length() == 1 && acronym_like) return TokenSpan{i, parent->end};
  }
  // A category's union before its confederation, written as the confederation is: "Fai Cisl",
  // "Flai Cgil", "Fiom Cgil"; its own name may be a word ("Fai").
  if (!found && s.is_capitalised(i) && !s.is_single_capital(i) && s.spaced(i + 1) && s.is_free(i + 1) &&
      s.is_upper(i) == s.is_upper(i + 1) && s.token(i).shape == s.token(i + 1).shape && is_confederation(s.key(i + 1)) &&
      !s.has(i, kFunction | kNever | kTitle | kFirstName | kMunicipality | kOrgHead) && !is_confederation(s.key(i))) {
    return TokenSpan{i, i + 2};
  }
  // A name that is also a town's is the town unless an article makes it
  // the club ("a Sassuolo" vs "il Sassuolo").
  if (found && found->length() == 1 && !after_club_article(s, i)) {
    if (const auto town = s.longest_with(i, kMunicipality); town && town->end == found->end) return std::nullopt;
  }
  // A longer town's name holds it: "San Pellegrino Terme".
  if (found) {
    if (const auto town = s.longest_with(i, kMunicipality); town && town->end > found->end) return std::nullopt;
  }
  // "Cremonese di nascita": a name that is also an ordinary word opens a sentence as the word.
  if (found && found->length() == 1 && s.sentence_start(i) && !after_club_article(s, i)) {
    if (const Entry* e = s.phrase_entry(*found); e != nullptr && (e->flags & kCapitalsOnly) != 0) return std::nullopt;
  }
  // A saint with an epithet is the saint, not the brand named after him: "Festa di San Benedetto Martire".
  if (found && s.has(i, kSaint) && s.spaced(found->end) && s.is_capitalised(found->end) &&
      is_saint_epithet(s.key(found->end))) {
    return std::nullopt;
  }
  // "almeno un ATM", "rivolgersi a un CAF": an acronym brought in as any one is a kind of
  // office or machine, not the body; one with its own name after it stays ("un CAF ACLI").
  if (found && found->length() == 1 && s.is_upper(i) && after_indefinite(s, i) && known_name_end(s, *found) == found->end) {
    return std::nullopt;
  }
  // ... and the product's line after its maker is none of them: "Immergas Eolo", "Roche Cobas".
  if (found && found->length() == 1 && !s.is_upper(i) && s.spaced(i) && i > 0 && s.label_of(i - 1) == NameLabel::ORG &&
      s.is_capitalised(i - 1) && !s.is_upper(i - 1) && !s.has(i, kOrgHead | kOrgComplete) && !is_confederation(s.key(i))) {
    return std::nullopt;
  }
  if (found) found->end = known_name_end(s, *found);
  // "Banca Cambiano 1884"; a brand of one word takes no number ("Fiat 500").
  if (found && found->length() > 1) found->end = with_founding_year(s, found->end);
  // "Polizza Generali Italia" names the firm by its trade word or branch.
  if (found && found->length() == 1 && qualifies_noun_before(s, i)) return std::nullopt;
  return found;
}

namespace {

// Whether the words of the span after its head are only ordinary ones: "Laboratorio Congiunto".
bool only_ordinary_after_head(const Scan& s, TokenSpan span) {
  const auto head = s.longest_with(span.first, kOrgHead);
  if (!head) return false;
  for (std::size_t k = head->end; k < span.end; ++k) {
    if (!s.is_word(k)) return false;
    if (s.has(k, kSurname | kFirstName | kMunicipality | kKnownOrg | kNameAbroad)) return false;
    if (!s.has(k, kWord | kBroadWord | kFunction | kConnector | kArticle | kOrgHead)) return false;
  }
  return true;
}

std::optional<TokenSpan> public_body_at(const Scan& s, std::size_t i);

}  // namespace

// "istituire un Laboratorio Congiunto sulla metallurgia": a body brought in as any one, named
// by ordinary words only, is a kind of body yet to be; a name of its own still makes one.
std::optional<TokenSpan> match_public_body(const Scan& s, std::size_t i) {
  auto body = public_body_at(s, i);
  if (body && body->first == i && s.is_capitalised(i) && !s.is_upper(i) && after_indefinite(s, i) &&
      only_ordinary_after_head(s, *body)) {
    return std::nullopt;
  }
  return body;
}

namespace {

std::optional<TokenSpan> public_body_at(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i)) {
    // In lower case only before a known name: "al policlinico gemelli".
    if (!s.is_word(i) || s.token(i).shape != Shape::Lower) return std::nullopt;
    // The head may be a phrase whose first word is none ("asilo nido", "b&b"); a small word starts none.
    if (!s.has(i, kOrgHead) && s.has(i, kFunction)) return std::nullopt;
    const auto head = s.longest_with(i, kOrgHead);
    if (!head || !s.spaced(head->end)) return std::nullopt;
    if (const auto known = lower_case_known(s, head->end)) {
      // "la ditta autolinee toscane": a word for any firm before the firm's own name.
      if (const Entry* e = s.phrase_entry(*head); e != nullptr && (e->flags & kKindHead) != 0) return known;
      return TokenSpan{i, known->end};
    }
    // "ho visto un agriturismo carino", "in qualche bar sport": a venue brought in as any one has no name yet.
    if (after_indefinite(s, i)) return std::nullopt;
    const auto named = match_lower_venue_name(s, *head);
    if (auto venue = lower_case_venue(s, *head)) {
      venue->end = with_lower_partners(s, venue->end);
      // "agriturismo poggio covili": a surname's word that begins a longer name.
      if (named && named->end > venue->end) return named;
      return venue;
    }
    if (named) return named;
    return lower_head_named(s, *head);
  }
  // "Antica Dolceria Bonajuto", "Nuova Pasticceria Rossi": an adjective of the venue's own name.
  if (is_venue_adjective(s.key(i)) && s.spaced(i + 1) && s.is_capitalised(i + 1) && s.has(i + 1, kNamedHead)) {
    const auto venue = match_public_body(s, i + 1);
    if (venue && venue->first == i + 1) return TokenSpan{i, venue->end};
    return std::nullopt;
  }
  const auto head = s.longest_with(i, kOrgHead);
  if (!head) return foreign_university(s, i);
  if (is_project_code_label(s, i)) return std::nullopt;
  if (is_study_as_activity(s, i)) return std::nullopt;
  if (is_seat_of_town_header(s, i)) return std::nullopt;
  // "residente in Provincia di Varese": the land, as in lower case; "COMUNE DI" in capitals heads a letter.
  if (!s.is_upper(i) && is_land_of_town(s, *head) && s.key(head->end) == "di") return std::nullopt;
  // A chat's group is on the platform named after it: "nel Gruppo WhatsApp della classe".
  if (s.key(i) == "gruppo" && head->length() == 1 && s.spaced(head->end) && is_chat_platform(s.key(head->end))) {
    return std::nullopt;
  }
  // A building is named as a residence: "CONDOMINIO RESIDENZA LE MAGNOLIE", "Condominio Residenza Sole".
  if ((s.key(head->first) == "condominio" || s.key(head->first) == "supercondominio") && head->length() == 1 &&
      s.spaced(head->end) && s.is_free(head->end) && s.is_capitalised(head->end) && s.key(head->end) == "residenza") {
    const std::size_t end = continuation(s, head->end + 1, false, true);
    if (end > head->end + 1) return TokenSpan{i, with_venue_number(s, end)};
  }
  // A legal form written out is no body: "Società a Responsabilità Limitata".
  if (const auto form = s.longest_with(i, kCompanyForm); form && form->end > head->end) return std::nullopt;
  const Entry* entry = s.phrase_entry(*head);
  const Flags flags = entry != nullptr ? entry->flags : 0;
  std::size_t end =
      continuation(s, head->end, (flags & kOrgNumbered) != 0, (flags & kNamedHead) != 0,
                   (flags & (kInstitution | kKindHead)) != 0);
  if (const std::size_t held = with_titled_holder(s, *head, end); held > end) return TokenSpan{i, held};
  if (end == head->end) {
    if (const auto host = eatery_host_end(s, *head)) return TokenSpan{i, *host};
    // "PREFETTURA – UFFICIO TERRITORIALE DEL GOVERNO DI PERUGIA".
    if (const std::size_t office = with_office_after_dash(s, end); office > end && (flags & kOrgComplete) == 0) {
      return TokenSpan{i, office};
    }
  }
  if (end == head->end && (flags & kOrgComplete) == 0) return std::nullopt;
  // A shop's or a club's word with only its town names none: "Club di
  // Milano" is a branch of a club named before, "Bar di Bologna" any bar.
  // Producers' cooperatives are named so: "Cantina d'Isera", "Latteria di Sutrio", "Caseificio di Bibbiano".
  if ((flags & kNamedHead) != 0 && (flags & kInstitution) == 0 && (flags & kOrgComplete) == 0 &&
      !is_producer_head(s.phrase_key(*head)) && is_only_town_after(s, head->end, end)) {
    return std::nullopt;
  }
  // A consulate or an embassy names the town it sits in: "Consolato Generale
  // d'Italia a Monaco di Baviera", "Ambasciata d'Italia ad Hanoi".
  if ((s.key(i) == "consolato" || s.key(i) == "ambasciata") && end > head->end && s.spaced(end) &&
      (s.key(end) == "a" || s.key(end) == "ad") && s.token(end).shape == Shape::Lower && s.spaced(end + 1)) {
    if (const auto town = s.longest_with(end + 1, kMunicipality); town && s.is_capitalised(end + 1)) {
      return TokenSpan{i, town->end};
    }
  }
  if ((flags & kKindHead) != 0 && (flags & kInstitution) == 0 && is_office_after_body(s, i, head->end, end)) {
    return std::nullopt;
  }
  // "Comune" before describing words only is the adjective: "un Fondo Comune Bilanciato".
  if (s.key(i) == "comune" && head->length() == 1 && !names_one(s, head->end, end)) {
    bool joined_by_connector = false;
    for (std::size_t k = head->end; k < end; ++k) joined_by_connector = joined_by_connector || s.has(k, kConnector);
    if (!joined_by_connector) return std::nullopt;
  }
  // Some heads with ordinary words name a kind of office, not one office:
  // "Consiglio Direttivo", "Ordine del Giorno", "Liceo Scientifico Statale".
  if ((flags & kKindHead) != 0 && !names_one(s, head->end, end)) return std::nullopt;
  // A hospital's unit by ordinary words is named for the hospital, the body: "Centro Trasfusionale
  // dell'Ospedale di Cremona" leaves the hospital's name to be found on its own.
  if ((flags & kKindHead) != 0 && (flags & kInstitution) == 0) {
    if (const auto of = hospital_after_unit(s, head->end, end); of && !names_one(s, head->end, *of)) return std::nullopt;
  }
  // In the plural, works with only a place to name them are the kind found there: "le Cantine
  // Sociali della Toscana", "Fonderie di Brescia"; a name of their own makes one ("Fonderie Pisano").
  if ((flags & kKindHead) != 0 && is_plural_works_head(s.phrase_key(*head)) && named_by_places_only(s, head->end, end)) {
    return std::nullopt;
  }
  if ((flags & kBranchHead) != 0) {
    // A branch's town is where it is: "Agenzia del Lavoro di Cavalese",
    // "Agenzia Immobiliare Tecnocasa di Treviso Centro".
    end = without_branch_town(s, head->end, end);
    const std::size_t next = head->end;
    if (next < s.size() && (s.key(next) == "di" || s.key(next) == "d")) return std::nullopt;  // "Agenzia di Asti"
    if (is_naming_word(s, next) && !s.has(next, kOrgHead)) return TokenSpan{next, end};
  }
  // "Ufficio Tributi", "Ufficio Personale" are offices of any firm;
  // "Ufficio del Giudice di Pace di Viterbo", "Ufficio Scolastico Regionale
  // per la Calabria" are bodies.
  if ((flags & kOfficeHead) != 0) {
    bool served = false;
    for (std::size_t k = head->end; k < end && !served; ++k) {
      served = s.is_capitalised(k) && (s.has(k, kTerritorialHead) || s.longest_with(k, kMajorPlace).has_value());
    }
    if (!served) return std::nullopt;
  }
  if ((flags & kNamedHead) != 0) return TokenSpan{i, with_venue_number(s, with_venue_outlook(s, head->end, end))};
  // A bank's or a firm's founding year after its own name: "Banca Cambiano 1884".
  if (end > head->end && (flags & (kTerritorialHead | kOrgNumbered)) == 0) return TokenSpan{i, with_founding_year(s, end)};
  return TokenSpan{i, end};
}

}  // namespace

std::optional<TokenSpan> match_kind_of_body(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.has(i, kKindHead)) return std::nullopt;
  const auto head = s.longest_with(i, kKindHead);
  if (!head) return std::nullopt;
  const std::size_t end = continuation(s, head->end, false, false);
  if (end == head->end || names_one(s, head->end, end)) return std::nullopt;
  return TokenSpan{i, end};
}

}  // namespace zandrelo::ner_sidecar
