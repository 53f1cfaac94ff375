// The tokens that never belong to a name, blocked before any name is taken.
//
// Placeholders matter most: the final check runs this recogniser over the
// protected text, and a placeholder tagged as a name would be reported as a
// leak of the very name it replaced.
#include <initializer_list>

#include "passes.hpp"
#include "word_set.hpp"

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

// A health authority's province code and district number after its acronym: "ASL TO4", "ULSS 6".
bool is_district_code(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_upper(i) || s.key(i).size() != 2 || !s.has(i, kProvinceCode)) return false;
  if (!s.is_word(i - 1) || !s.has(i - 1, kOrgNumbered) || !s.is_kind(i + 1, TokenKind::Number) || !s.joined(i + 1)) {
    return false;
  }
  // A mark may close it ("ASL TO4, con sede"); a longer run of letters and digits is a code.
  return s.token(i + 1).end - s.token(i + 1).start <= 2 &&
         !(s.joined(i + 2) && (s.is_word(i + 2) || s.is_kind(i + 2, TokenKind::Number)));
}

// One past a listed organisation written with its digits ("A2A", "N26",
// "Tgcom24") that fills a run of letters and digits; i when there is none.
std::size_t listed_name_with_digits_end(const Scan& s, std::size_t i) {
  if (s.joined(i) && (s.is_word(i - 1) || s.is_kind(i - 1, TokenKind::Number))) return i;
  const auto span = s.longest(i, [](const Entry& e, std::uint32_t capitals, std::uint32_t uppers) {
    return (e.flags & kKnownOrg) != 0 && (e.place_case & ~capitals) == 0 && (e.upper_case & ~uppers) == 0;
  });
  if (!span || span->length() < 2) return i;
  if (s.joined(span->end) && (s.is_word(span->end) || s.is_kind(span->end, TokenKind::Number))) return i;
  return span->end;
}

// Words touching digits or code marks (PERSONA_1, RSSMRA80A01H501U, Rossi2),
// unless they spell a listed name.
void block_codes(Scan& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_word(i) || is_district_code(s, i)) continue;
    if ((s.joined(i) && is_code_mark(s, i - 1)) || (s.joined(i + 1) && is_code_mark(s, i + 1))) {
      if (const std::size_t end = listed_name_with_digits_end(s, i); end > i) {
        i = end - 1;
        continue;
      }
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

// A product's name in capitals right after the thing it is: "sistema SIRIO omologato", "la
// piattaforma SATER"; a body's own acronym there is the body's service ("il portale INPS").
void block_platform_products(Scan& s) {
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.is_upper(i) || !s.spaced(i) || s.key(i).size() < 3 || !s.is_word(i - 1) ||
        s.token(i - 1).shape != Shape::Lower ||
        !is_one_of(s.key(i - 1), {"sistema", "piattaforma", "portale", "software", "applicazione", "gestionale"})) {
      continue;
    }
    if (s.has(i, kKnownOrg | kOrgHead | kMunicipality | kMajorPlace | kSurname | kNameAbroad)) continue;
    if (s.spaced(i + 1) && s.is_word(i + 1) && s.is_upper(i + 1)) continue;
    s.block(i);
  }
}

// A feast's food after "sagra": "la Sagra della Castagna", "sagra del Cinghiale"; the word
// is the food's even where it is a surname too. A town or a saint there is the feast's own.
void block_feast_foods(Scan& s) {
  for (std::size_t i = 2; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.is_capitalised(i) || !s.spaced(i) || !s.is_word(i - 1) || !s.spaced(i - 1) ||
        !s.is_word(i - 2) || !is_one_of(s.key(i - 2), {"sagra", "sagre"}) ||
        !is_one_of(s.key(i - 1), {"del", "della", "dei", "delle", "degli", "dello", "di"})) {
      continue;
    }
    if (s.has(i, kKnownOrg | kMunicipality | kMajorPlace | kSaint | kFirstName | kOrgHead)) continue;
    s.block(i);
  }
}

// Street words that name a street even in lower case ("abito in via
// Nizza"); the others ("Galleria", "Località") only when written with a
// capital.
bool is_street_word_in_lower_case(std::string_view key) {
  return is_one_of(key, {"via", "viale", "v.le", "piazza", "p.za", "p.zza", "piazzale", "p.le", "piazzetta",
                         "corso", "c.so", "largo", "vicolo", "vico", "strada", "contrada", "c.da", "lungomare",
                         "lungotevere", "lungarno", "lungadige", "lungolago", "spalto", "calle", "riva", "salita", "calata", "contrà", "rue",
                         "località", "loc.", "zona industriale", "strada statale", "strada provinciale",
                         "strada regionale", "strada comunale", "strada vicinale", "traversa", "circonvallazione"});
}

// Roads named by their number: "strada statale 114", "strada provinciale 86 Istonia".
bool is_numbered_road(std::string_view key) {
  return is_one_of(key, {"strada statale", "strada provinciale", "strada regionale", "strada comunale"});
}

// Street words whose name chat writes in lower case too: "in via roma",
// "corso vittorio emanuele". After the first four a word no list holds is
// a name ("via stalingrado"), unless it is a way of sending things ("via mail").
bool takes_lower_case_name(std::string_view key) {
  return is_one_of(key, {"via", "viale", "piazza", "piazzale", "piazzetta", "corso", "largo", "vicolo", "lungomare"});
}
bool takes_unknown_lower_case_name(std::string_view key) {
  return is_one_of(key, {"via", "viale", "piazza", "piazzale"});
}
bool is_channel(std::string_view key) {
  return is_one_of(key, {"mail", "email", "e", "posta", "pec", "fax", "sms", "whatsapp", "telegram", "messenger",
                         "skype", "zoom", "teams", "meet", "web", "internet", "app", "telefono", "cellulare",
                         "chat", "social", "facebook", "instagram", "bonifico", "paypal", "satispay", "corriere",
                         "raccomandata", "libera", "crucis", "booking", "airbnb", "wetransfer", "dropbox", "drive",
                         "gmail", "outlook", "signal", "wechat", "viber", "discord", "slack", "twitter", "tiktok",
                         "linkedin", "youtube", "google", "amazon", "ebay", "vinted", "subito", "glovo", "deliveroo",
                         "justeat", "uber", "link", "sito", "modulo", "form", "portale", "piattaforma",
                         // Booking, shopping and job sites no street is named after.
                         "treatwell", "thefork", "flixbus", "blablacar", "etsy", "aliexpress", "zalando", "wallapop",
                         "temu", "shein", "snapchat", "pinterest", "reddit", "twitch", "spotify", "netflix",
                         "tripadvisor", "expedia", "edreams", "skyscanner", "idealista", "indeed", "infojobs",
                         "doctolib", "miodottore", "pagopa", "postepay", "revolut", "mastercard"});
}

// A lower-case word that may name a street: a known name or place, a saint,
// or (where allowed) a word no list holds.
// An adjective's ending: "in via esclusiva", "per via telematica".
bool has_adjective_ending(std::string_view key) {
  for (const std::string_view end : {"iva", "ica", "ale", "aria", "oria", "ata", "ita", "uta", "ente", "ante", "mente", "ile"}) {
    if (key.size() > end.size() + 2 && key.substr(key.size() - end.size()) == end) return true;
  }
  return false;
}

// After the first word of a name, a word that is also an ordinary one
// still names a person: "viale aldo moro".
bool lower_case_name_word(const Scan& s, std::size_t k, bool unknown_allowed, bool later = false) {
  if (!s.is_word(k) || s.token(k).shape != Shape::Lower || !s.is_free(k)) return false;
  if (s.has(k, kFunction | kNever | kGreeting | kCue | kTitle | kStreet | kNameVerb | kChatCue)) return false;
  // "corso italia", "viale europa": a country or a city names a street though also a word or a name.
  if (s.has(k, kMajorPlace) && !s.has(k, kWord)) return true;
  if (s.has(k, kWord | kCommon)) return later && s.has(k, kFirstName | kSurname);
  if (s.has(k, kFirstName | kSurname | kMunicipality | kSaint)) return true;
  return unknown_allowed && s.entry(k) == nullptr && !is_channel(s.key(k)) && !has_adjective_ending(s.key(k));
}

// Whether a town's name that starts up to three tokens before token i runs past it.
bool inside_town_name(const Scan& s, std::size_t i) {
  for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
    const std::size_t b = i - back;
    if (s.token(b + 1).gap_before == Gap::Break) break;
    const auto town = s.longest(b, [](const Entry& e, std::uint32_t capitals) {
      return (e.flags & kMunicipality) != 0 && (e.place_case & ~capitals) == 0;
    });
    if (town && town->end > i) return true;
  }
  return false;
}

// "piazza della loggia", "via del pratello", "piazza del mercato": a connector, then a
// word no list holds or, after a square's word, an ordinary noun; never "per via
// della crisi" nor "corso di inglese".
// An unknown word after the connector only where a place is said: "in via del
// pratello", not "via della serie".
bool lower_case_name_after_connector(const Scan& s, std::size_t k, std::string_view street, bool unknown_allowed,
                                     bool where) {
  if (!s.is_word(k) || !s.has(k, kConnector | kParticle) || !s.is_free(k)) return false;
  const std::string_view connector = s.key(k);
  if (connector == "e" || connector == "ed" || connector == "per") return false;
  // "in corso di validità": a course's connector names no street.
  if (street == "corso") unknown_allowed = false;
  if (lower_case_name_word(s, k + 1, unknown_allowed && where && connector != "di")) return true;
  if (connector == "di" || !is_one_of(street, {"piazza", "piazzale", "viale", "largo"})) return false;
  const std::size_t n = k + 1;
  return s.is_word(n) && s.token(n).shape == Shape::Lower && s.is_free(n) && s.has(n, kWord) &&
         !s.has(n, kFunction | kNever | kGreeting | kCue | kTitle | kStreet | kNameVerb | kChatCue);
}

bool reads_as_verb_or_abstract(std::string_view key) {
  for (const std::string_view end : {"are", "ere", "ire", "mento", "menti", "zione", "zioni", "ità", "ezza"}) {
    if (key.size() > end.size() + 2 && key.substr(key.size() - end.size()) == end) return true;
  }
  return false;
}

// A lower-case word no list holds after a first name in a street's name:
// the surname of the person the street is named after ("via paolo sarpi").
bool surname_after_first_name(const Scan& s, std::size_t k) {
  if (!s.is_word(k) || s.token(k).shape != Shape::Lower || !s.is_free(k) || !s.spaced(k)) return false;
  if (!s.has(k - 1, kFirstName) || s.entry(k) != nullptr || s.key(k).size() < 3) return false;
  return !is_channel(s.key(k)) && !has_adjective_ending(s.key(k));
}

// Whether "in", "a" or "da" stands right before token i: "abito in via...", "ci vediamo a piazza...".
bool after_place_preposition(const Scan& s, std::size_t i) {
  return i > 0 && s.spaced(i) && s.is_word(i - 1) && is_one_of(s.key(i - 1), {"in", "a", "da"});
}

// After a lower-case street word, an article's preposition and a noun: "della
// spiga", "del popolo", "dei mille". "In via di" is no street ("in via di
// guarigione"), nor a small word after it ("in via del tutto"). Returns one
// past the name, or k when there is none.
std::size_t lower_name_after_article(const Scan& s, std::size_t k) {
  if (!s.is_word(k) || !s.spaced(k) || !s.is_free(k) ||
      !is_one_of(s.key(k), {"del", "della", "dello", "dei", "degli", "delle"})) {
    return k;
  }
  const std::size_t noun = k + 1;
  if (!s.is_word(noun) || s.token(noun).shape != Shape::Lower || !s.spaced(noun) || !s.is_free(noun)) return k;
  if (s.has(noun, kFunction | kNever | kNameVerb | kChatCue | kGreeting | kTitle | kCue) || s.key(noun).size() < 3 ||
      is_channel(s.key(noun))) {
    return k;
  }
  return noun + 1;
}

// Old-style adjectives of a street's name: "via appia nuova".
bool is_street_adjective(std::string_view key) {
  return is_one_of(key, {"nuova", "nuovo", "vecchia", "vecchio", "antica", "antico", "alta", "bassa", "superiore",
                         "inferiore", "nord", "sud", "est", "ovest"});
}

// An acronym alone after a street word written in lower case or with a
// capital is no street: "via PEC", "Corso OSS". Roman numerals are: "via XX Settembre".
bool is_lone_acronym(const Scan& s, std::size_t street_word, std::size_t name_first, std::size_t last) {
  if (last != name_first + 1 || !s.is_upper(name_first) || s.is_upper(street_word)) return false;
  if (s.has(name_first, kMunicipality | kFirstName | kSurname)) return false;
  for (const char c : s.key(name_first)) {
    if (c != 'i' && c != 'v' && c != 'x' && c != 'l' && c != 'c') return true;
  }
  return false;
}

// A course's name: its first word an acronym in capitals (not a Roman numeral), or a word of a
// course's kind ("Abilitante", "Intensivo") that names no person and no place.
bool is_course_name(const Scan& s, std::size_t name_first, std::size_t last) {
  if (last <= name_first || !s.is_word(name_first)) return false;
  if (s.has(name_first, kMunicipality | kMajorPlace | kFirstName | kSurname | kSaint)) return false;
  if (s.is_upper(name_first)) {
    for (const char c : s.key(name_first)) {
      if (c != 'i' && c != 'v' && c != 'x' && c != 'l' && c != 'c') return true;
    }
    return false;
  }
  const std::string_view key = s.key(name_first);
  return has_adjective_ending(key) || (key.size() > 5 && (key.ends_with("ivo") || key.ends_with("ato")));
}

// "n." or "N." before a house number ends a street's name: "VIA MAZZINI N. 45".
bool is_number_abbreviation(const Scan& s, std::size_t k) {
  return s.key(k) == "n" && s.is_kind(k + 1, TokenKind::Period) && s.joined(k + 1);
}

// A dash between two words inside a name: "strada comunale Melfi–Rapolla".
bool is_joining_dash(const Scan& s, std::size_t k) {
  return (s.is_kind(k, TokenKind::Hyphen) || s.is_mark(k, "\xE2\x80\x93")) && s.joined(k) && s.joined(k + 1) &&
         s.is_capitalised(k + 1);
}

// Words that say a place's name follows, without being part of it:
// "frazione Rif", "frazione di Cenaia", "zona Vomero", "quartiere di Alfama",
// "località Pancole", "Loc. Rocca Ripesena". A contrada is a street: its word stays in.
bool is_area_cue(const Scan& s, std::size_t i) {
  const std::string_view k = s.key(i);
  if (k == "quartiere") return s.token(i).shape == Shape::Lower;  // "Quartiere Navile" is a city's office
  if (k == "zona") {
    if (i + 1 >= s.size()) return false;  // nothing after it: no area named
    if (s.key(i + 1) == "industriale" || s.key(i + 1) == "artigianale") return false;  // a street word of its own
    return !s.has(i + 1, kWord) || s.is_capitalised(i + 1);
  }
  if (k == "frazione" || k == "località") return true;
  return (k == "fraz" || k == "loc") && s.is_kind(i + 1, TokenKind::Period) && s.joined(i + 1);
}

bool is_abbreviated_area_cue(const Scan& s, std::size_t i) { return s.key(i) == "fraz" || s.key(i) == "loc"; }

// Prepositions inside a hamlet's name that are no connector of a body's: "Poggio alla Croce".
bool is_area_joining_word(std::string_view key) {
  return is_one_of(key, {"al", "alla", "allo", "alle", "ai", "agli", "sul", "sulla", "sullo", "sui", "sugli"});
}

// Words for a kind of spot that open a hamlet's name and take "di": "Pian di
// Macina", "Poggio di Sotto"; after any other word "di" names the town.
bool is_hamlet_head(std::string_view key) {
  return is_one_of(key, {"pian", "piano", "poggio", "colle", "monte", "borgo", "villa", "ponte", "torre", "rocca",
                         "castel", "case", "casa", "fonte", "serra", "valle", "macchia", "prato", "pieve", "costa"});
}

// A river, a mountain or an area of the lists at token k, no town: "fraz. Tezze di Piave".
bool names_land(const Scan& s, std::size_t k) {
  return s.is_capitalised(k) && s.has(k, kMajorPlace) && !s.has(k, kCity | kFunction | kNever) &&
         !(s.spaced(k + 1) && s.is_capitalised(k + 1));
}

// The capitalised name after an area cue, up to "di" (the town it lies in).
void take_area_name(Scan& s, std::size_t& i) {
  std::size_t k = i + (is_abbreviated_area_cue(s, i) ? 2 : 1);
  if (!s.spaced(k)) return;
  if (s.key(k) == "di" && s.spaced(k + 1)) ++k;
  const std::size_t first = k;
  // Chat writes the area in lower case too: "zona lambrate", "quartiere san salvario"; only a
  // place of the lists whose words are no other kind of word.
  if (s.token(i).shape == Shape::Lower && s.is_word(first) && s.token(first).shape == Shape::Lower) {
    const auto place = s.longest(first, [](const Entry& e, std::uint32_t capitals) {
      return (e.flags & kMunicipality) != 0 && capitals == 0;
    });
    constexpr Flags kOther = kFunction | kNever | kCommon | kWord | kFirstName | kSurname | kCue | kTitle | kGreeting |
                             kLowerWord | kShortForm;
    if (place && (place->length() > 1 || !s.has(first, kOther))) {
      s.take(*place, NameLabel::LOC);
      i = place->end - 1;
    }
    return;
  }
  std::size_t last = k;
  for (std::size_t count = 0; k < s.size() && s.token(k).gap_before != Gap::Break && count < 6 && s.is_free(k); ++count) {
    // A venue's word after a small word is the place's: "frazione Santa Maria al Bagno".
    const bool after_small_word = k > first && s.is_word(k - 1) && s.token(k - 1).shape == Shape::Lower;
    // A landmark's word inside the name is part of it: "Torre del Lago Puccini".
    const bool street_word = s.has(k, kStreet) && !(k > first && is_landmark(s.key(k)));
    // "località Su Gologone", "Sa Testa", "Is Arutas": a Sardinian article opens the name.
    const bool sardinian_article = k == first && s.token(k).shape == Shape::Capitalised &&
                                   is_one_of(s.key(k), {"su", "sa", "is", "sos", "sas"}) && s.spaced(k + 1) &&
                                   s.token(k + 1).shape == Shape::Capitalised;
    if (sardinian_article) {
      ++k;
      continue;
    }
    if (s.is_capitalised(k) && !s.has(k, kFunction | kNever) && !street_word && (!s.has(k, kOrgHead) || after_small_word) &&
        !is_number_abbreviation(s, k)) {
      last = ++k;
    } else if (k > first && s.is_word(k) && s.token(k).shape == Shape::Lower &&
               (s.has(k, kConnector | kParticle) || is_area_joining_word(s.key(k))) &&
               (s.key(k) != "di" || (k == first + 1 && (is_hamlet_head(s.key(first)) || names_land(s, k + 1)))) &&
               s.key(k) != "e" &&
               s.key(k) != "ed" && s.is_capitalised(k + 1)) {
      ++k;
    } else if (k > first && s.is_kind(k, TokenKind::Apostrophe) && s.joined(k) && s.joined(k + 1) && s.is_word(k + 1)) {
      ++k;
    } else {
      break;
    }
  }
  if (last == first) return;
  // "Zona Climatica", "Zona di Tutela Fluviale": a kind of zone, no place.
  if (s.key(i) == "zona") {
    for (std::size_t j = first; j < last; ++j) {
      if (s.is_capitalised(j) && !s.has(j, kMunicipality | kFirstName | kSurname) && has_adjective_ending(s.key(j))) return;
    }
  }
  // "zona Rossi": a person's name is no area; a place or an unknown word is.
  if (last == first + 1 && s.has(first, kFirstName | kSurname) && !s.has(first, kMunicipality)) return;
  if (last == first + 1 && s.is_upper(first) && !s.has(first, kMunicipality) && !s.is_upper(i)) return;  // "zona ASI"
  s.take(TokenSpan{first, last}, NameLabel::LOC);
  i = last - 1;
}

// A landmark's word inside an organisation's name is a word of that name:
// "Associazione Amici del Parco Sempione", "CONDOMINIO PARCO DEI PINI",
// "Salumificio Val Trebbia", "Caffè del Lago S.n.c.". Bounded: four words back.
bool inside_organisation_name(const Scan& s, std::size_t i) {
  std::size_t k = i;
  for (std::size_t steps = 0; steps < 5 && k > 0 && s.token(k).gap_before == Gap::Space; ++steps) {
    --k;
    if (!s.is_word(k)) return false;
    if (s.token(k).shape == Shape::Lower) {
      if (!s.has(k, kConnector) || (steps > 0 && s.token(k + 1).shape == Shape::Lower)) return false;
      continue;
    }
    if (s.has(k, kOrgHead)) return true;
    if (s.has(k, kFunction | kStreet | kTitle | kCue)) return false;
  }
  return false;
}

// "da Dacca a Roma via Doha", "Lecce via Bari": between a town and a city, "via" is "by way of".
bool via_between_towns(const Scan& s, std::size_t via, std::size_t name_first, std::size_t last) {
  if (via == 0 || !s.spaced(via) || !s.is_capitalised(via - 1) || !s.has(via - 1, kMunicipality)) return false;
  if (last != name_first + 1 || !s.has(name_first, kMajorPlace)) return false;
  return !s.is_kind(last, TokenKind::Number) && !(s.is_mark(last, ",") && s.is_kind(last + 1, TokenKind::Number));
}

// "portati via sigarette", "buttato via tutto": after a past participle, "via" is "away".
// A street of a form after a word for where keeps its name ("domiciliato via Roma"), as one in capitals does.
bool via_after_participle(const Scan& s, std::size_t via, std::size_t name_first) {
  if (via == 0 || !s.spaced(via) || !s.is_word(via - 1) || s.token(via - 1).shape == Shape::Upper) return false;
  if (s.token(name_first).shape != Shape::Lower) return false;
  const std::string_view before = s.key(via - 1);
  if (before.size() < 5 || s.has(via - 1, kPlacePreposition | kMunicipality)) return false;
  if (before.starts_with("situat") || before.starts_with("ubicat") || before.starts_with("domiciliat") ||
      before.starts_with("localizzat")) {
    return false;
  }
  for (const std::string_view end : {"ato", "ata", "ati", "ate", "uto", "uta", "uti", "ute"}) {
    if (before.substr(before.size() - 3) == end) return true;
  }
  return false;
}

// A street is one place with its street word: "Via Giuseppe Verdi",
// "piazza della Repubblica", "corso Italia", "via XX Settembre", "via 4
// Novembre", "strada statale 3 Flaminia", and in chat "via roma". Its words
// are never a person or a town of their own. Where the street word may be
// an ordinary noun ("il corso di Laurea", "una galleria Nuova") the name is
// only kept out of other names.
void take_street_names(Scan& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!s.is_word(i) || !s.is_free(i)) continue;
    if (is_area_cue(s, i)) {
      take_area_name(s, i);
      continue;
    }
    auto street = s.longest_with(i, kStreet);
    // "in riva Nazario Sauro"; with a capital, Riva is as often a surname.
    if (!street && s.key(i) == "riva" && s.token(i).shape == Shape::Lower && s.is_capitalised(i + 1)) {
      street = TokenSpan{i, i + 1};
    }
    if (!street) continue;
    if (s.is_capitalised(i) && is_landmark(s.key(i)) && inside_organisation_name(s, i)) continue;
    std::size_t k = street->end;
    if (!s.spaced(k)) continue;
    const std::string word = s.phrase_key(*street);
    // A day number before the month of a date-named street; a road's own number.
    const bool road_number = s.is_kind(k, TokenKind::Number) && s.is_free(k) && is_numbered_road(word);
    if (s.is_kind(k, TokenKind::Number) && s.is_free(k) && ((s.spaced(k + 1) && s.is_capitalised(k + 1)) || road_number)) {
      ++k;
    }
    // A road's number is a name by itself: "strada provinciale 21".
    const std::size_t name_first = road_number ? street->end : k;
    std::size_t count = 0;
    std::size_t last = k;  // one past the street's last token
    // In lower case: "via roma", "corso vittorio emanuele", "piazza della loggia".
    // A street follows a word for where: "in via", "a piazza", "da via"; "per via" is "because of".
    const bool where = i > 0 && s.spaced(i) && s.is_word(i - 1) && s.has(i - 1, kPlacePreposition) && s.key(i - 1) != "per";
    // "in corso garibaldi": after a word for where, a course is a street too,
    // unless a verb or an abstract noun follows ("in corso accertamenti").
    const bool unknown_allowed = takes_unknown_lower_case_name(word) ||
                                 (where && word == "corso" && s.is_word(k) && !reads_as_verb_or_abstract(s.key(k)));
    const bool lower_name = s.token(i).shape == Shape::Lower && takes_lower_case_name(word) && k == street->end &&
                            (lower_case_name_word(s, k, unknown_allowed) ||
                             lower_case_name_after_connector(s, k, word, unknown_allowed, where));
    // "in via della spiga", "in piazza del popolo": chat names a street by a small word and a noun too.
    if (!lower_name && k == street->end && after_place_preposition(s, i) && s.token(i).shape == Shape::Lower &&
        takes_lower_case_name(word)) {
      if (const std::size_t end = lower_name_after_article(s, k); end > k) {
        s.take(TokenSpan{i, end}, NameLabel::LOC);
        i = end - 1;
        continue;
      }
    }
    while (k < s.size() && s.token(k).gap_before != Gap::Break && count < 8 && s.is_free(k)) {
      if (is_number_abbreviation(s, k)) break;
      if (lower_name) {
        // After a first name a surname no list holds: "via paolo sarpi", "via del pratello".
        const bool unknown_here =
            unknown_allowed &&
            (k == name_first || s.has(k - 1, kFirstName) || (where && k == name_first + 1 && s.has(name_first, kConnector)) ||
             (where && k == name_first + 1 && s.entry(name_first) == nullptr && s.key(k).size() > 2 &&
              !s.is_kind(k + 1, TokenKind::Apostrophe)));  // "in corso buenos aires", not "piazza walther c'è"
        if (lower_case_name_word(s, k, unknown_here, k > name_first) ||
            (k > name_first && s.is_word(k) && is_street_adjective(s.key(k)))) {
          last = ++k;
        } else if (k > name_first && last == k && surname_after_first_name(s, k)) {
          last = ++k;  // "via paolo sarpi": a surname no list holds, after a first name
          break;
        } else if (lower_case_name_after_connector(s, k, word, unknown_allowed, where)) {
          ++k;
          // "in piazza del mercato": where a place is said, an ordinary noun after a
          // square's connector ends the name ("dal piazzale della scuola" is no square's name).
          if (where && s.has(k, kWord) && !lower_case_name_word(s, k, false, true)) {
            last = ++k;
            break;
          }
        } else {
          break;
        }
      } else if (s.is_single_capital(k) && s.is_kind(k + 1, TokenKind::Period) && s.joined(k + 1) && s.spaced(k + 2) &&
                 s.is_capitalised(k + 2) && !s.has(k + 2, kFunction | kNever)) {
        // An initial or an abbreviated saint: "Via G. Verdi", "Piazza S. Croce"; not a numeral
        // ending a sentence ("corso Umberto I. Tra i banchi").
        k += 2;
      } else if (s.is_capitalised(k)) {
        last = ++k;
      } else if (s.is_word(k) && s.token(k).shape == Shape::Lower && s.has(k, kConnector | kParticle) &&
                 s.key(k) != "e" && s.key(k) != "ed" && (s.is_capitalised(k + 1) || s.is_kind(k + 1, TokenKind::Apostrophe))) {
        ++k;
      } else if (s.is_kind(k, TokenKind::Apostrophe) && s.joined(k) && s.joined(k + 1) && s.is_word(k + 1)) {
        ++k;
      } else if (k == last && k > name_first && s.key(k - 1) == "ca" && s.is_kind(k, TokenKind::Apostrophe) &&
                 s.joined(k) && s.spaced(k + 1) && s.is_capitalised(k + 1)) {
        ++k;  // "via Ca' Selvatica": Ca' is a house, the name goes on after it
      } else if (k == last && k > name_first && s.key(k) == "per" && s.token(k).shape == Shape::Lower &&
                 s.spaced(k + 1) && is_one_of(s.key(k + 1), {"il", "la", "i", "le", "gli"}) &&
                 s.token(k + 1).shape == Shape::Lower && s.spaced(k + 2) && s.is_capitalised(k + 2)) {
        k += 2;  // "piazza Caduti per la Libertà"
      } else if (last > name_first && is_joining_dash(s, k)) {
        ++k;
      } else if (last > name_first && s.is_kind(k, TokenKind::Number) && s.spaced(k) && s.spaced(k + 1) &&
                 s.is_capitalised(k + 1) && !s.is_kind(k + 2, TokenKind::Number) && is_numbered_road(word)) {
        ++k;  // "strada provinciale 86 Istonia"
      } else {
        break;
      }
      ++count;
    }
    if (last == name_first || is_lone_acronym(s, i, name_first, last)) continue;
    // "prenotato via Booking": a lower-case "via" before a service is "by".
    if (word == "via" && s.token(i).shape == Shape::Lower && last == name_first + 1 && is_channel(s.key(name_first))) continue;
    // "Corso PES-PAV CEI", "Corso Abilitante SAB", "Corso Intensivo": a course by its acronym or its kind.
    if (word == "corso" && !s.is_upper(i) && is_course_name(s, name_first, last)) continue;
    // "nel corso dell'Assemblea", "durante il corso di": "during", never a street.
    if (word == "corso" && s.token(i).shape == Shape::Lower && i > 0 && s.spaced(i) &&
        (s.key(i - 1) == "nel" || (s.key(i - 1) == "il" && i > 1 && s.key(i - 2) == "durante"))) {
      continue;
    }
    if (word == "via" && s.token(i).shape == Shape::Lower && (via_between_towns(s, i, name_first, last) || via_after_participle(s, i, name_first))) {
      continue;
    }
    // "sul lungomare di Cervia", "il corso di Roma", "zona industriale di Modugno": the town after
    // "di" is a place of its own.
    if ((word == "corso" || word == "lungomare" || word == "lungolago" || word == "zona industriale" ||
         word == "zona artigianale") &&
        s.key(street->end) == "di" && s.is_capitalised(name_first + 1)) {
      if (const auto town = s.longest_with(name_first + 1, kMunicipality); town && town->end >= last) continue;
    }
    // "Riva del Garda", "Contrada" alone: a town's name as long as the street's is the town.
    if (s.is_capitalised(i)) {
      const auto town = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
        return (e.flags & kMunicipality) != 0 && (e.place_case & ~capitals) == 0;
      });
      if (town && town->end >= last) continue;
      // "Gardone Val Trompia", "Sant'Ambrogio di Valpolicella": the street word inside a town's name.
      if (inside_town_name(s, i)) continue;
    }
    const bool named = (s.is_capitalised(i) || is_street_word_in_lower_case(word)) &&
                       !((word == "corso" || word == "lungomare" || word == "lungolago") && s.key(street->end) == "di") &&
                       !(word == "corso" && s.token(i).shape == Shape::Lower &&
                         is_one_of(s.key(street->end), {"al", "allo", "alla", "alle", "ai", "agli"}));  // "un corso al Centro"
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
    // A form in capitals writes "NATO IN"; "della NATO in Belgio" is the alliance.
    if (s.is_upper(i) && s.token(next).shape == Shape::Lower) continue;
    const std::string_view after = s.key(next);
    if (after == "a" || after == "ad" || after == "il" || after == "in" || after == "l" || after == "nel") s.block(i);
  }
}

}  // namespace

void block_non_names(Scan& s) {
  block_placeholders(s);
  block_birth_words(s);
  block_codes(s);
  block_platform_products(s);
  block_feast_foods(s);
  block_addresses(s);
  take_street_names(s);
}

}  // namespace zandrelo::ner_sidecar
