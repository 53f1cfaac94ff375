// Venues whose own name is made of ordinary words: "al bar mercato",
// "pizzeria il vesuvio", "pub the old fox", "trattoria al ponte",
// "Pizzeria da Michele".
//
// In lower case nothing but the words tells a name from a description, so
// only the venue words that in lower case mean the venue (never "bagno",
// "forno", "studio": a room, an oven, a study) take a name this way, and the
// name must be a noun standing alone: an adverb, an adjective, a verb or a
// time ("al bar sotto casa", "ristorante cinese", "il bar apre", "in
// pizzeria sabato") describes the venue and names none.
#include <initializer_list>

#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

bool is_lower_free_word(const Scan& s, std::size_t i) {
  return s.is_word(i) && s.is_free(i) && s.spaced(i) && s.token(i).shape == Shape::Lower;
}

// Words after a name that make it a person known to the writer: "da mario tuo cugino".
bool is_kin_after(std::string_view key) {
  static constexpr WordSet words{"tuo", "tua", "mio", "mia", "suo", "sua", "nostro", "nostra", "vostro", "vostra",
                             "loro", "cugino", "cugina", "fratello", "sorella", "amico", "amica", "collega",
                             "ragazzo", "ragazza", "marito", "moglie", "figlio", "figlia", "casa", "che"};
  return words.contains(key);
}

// Venue words that in lower case name the venue and nothing else.
bool takes_word_name(std::string_view head) {
  static constexpr WordSet words{"bar", "pizzeria", "pasticceria", "trattoria", "ristorante", "hotel", "albergo", "osteria",
                          "panificio", "gelateria", "pub", "bistrot", "locanda", "taverna", "hostaria", "autoscuola",
                          "masseria", "agriturismo", "enoteca", "bocciofila", "circolo", "discoteca", "caffetteria",
                          "paninoteca", "piadineria", "rosticceria", "birreria", "macelleria", "salumeria",
                          "polisportiva", "residence", "camping", "lido", "clinica veterinaria", "ambulatorio veterinario",
                          "asilo nido", "podere", "b&b", "bed and breakfast", "centro sportivo", "birrificio", "boutique",
                          "fattoria", "rifugio", "vineria", "carrozzeria", "autofficina", "gommista", "ferramenta",
                          "cartoleria", "tabaccheria", "erboristeria", "profumeria", "gioielleria", "ottica",
                          "pescheria", "gastronomia", "palestra", "supermercato", "agenzia viaggi", "scuola guida",
                          "scuola media", "scuola elementare", "centro medico", "centro yoga", "friggitoria",
                          "spaghetteria", "braceria", "cinema"};
  return words.contains(head);
}

// Traditional eateries and food shops, named after their place or host: "trattoria al
// ponte", "osteria del ponte", "panificio da maria", "macelleria da gigi".
bool is_hosting_eatery(std::string_view head) {
  static constexpr WordSet words{"trattoria", "osteria", "locanda", "taverna", "hostaria", "pizzeria", "ristorante",
                          "panificio", "pasticceria", "gelateria", "rosticceria", "braceria", "piadineria",
                          "paninoteca", "friggitoria", "spaghetteria", "macelleria", "salumeria", "pescheria",
                          "norcineria", "gastronomia"};
  return words.contains(head);
}

// Words that follow a venue's word to say where, when or how it is.
bool describes_venue(std::string_view key) {
  static constexpr WordSet words{"vicino", "vicina", "accanto", "dentro", "fuori", "sotto", "sopra", "davanti", "dietro", "lì", "là", "li",
            "qui", "qua", "giù", "su", "oltre", "dopo", "prima", "ora", "adesso", "oggi", "domani", "ieri", "stasera",
            "stamattina", "stanotte", "stamani", "sempre", "mai", "ancora", "già", "poi", "pure", "anche", "invece",
            "però", "quindi", "allora", "tipo", "nuovo", "nuova", "nuovi", "nuove", "vecchio", "vecchia", "solito",
            "solita", "preferito", "preferita", "migliore", "peggiore", "buono", "buona", "bello", "bella", "caro",
            "cara", "pieno", "piena", "vuoto", "vuota", "chiuso", "chiusa", "aperto", "aperta", "grande", "piccolo",
            "piccola", "tabacchi", "mattina", "sera", "pomeriggio", "notte", "giorno", "weekend", "sabato",
            "domenica", "settimana", "mese", "anno", "volta", "prossimo", "prossima", "scorso", "scorsa", "stesso",
            "stessa", "altro", "altra", "miglior", "peggior", "interno", "interna", "esterno", "esterna", "diffuso", "diffusa", "apre", "chiude", "costa", "offre", "serve", "vende", "resta", "rimane",
            "perde", "prende", "sembra", "mette", "fa", "fanno", "va", "vanno", "viene", "era", "erano", "sono",
            "paese", "centro", "quartiere", "zona", "posto", "città", "casa", "solo", "sola", "tutto", "tutti",
            "insieme", "ok", "si", "no", "sì", "cmq", "xò", "ke", "x", "tra", "fra", "tanto", "molto", "poco",
            "troppo", "bene", "male", "gestito", "gestita", "consigliato", "consigliata", "turno",
            // what a review says of a venue: "un agriturismo carino", "una trattoria tipica"
            "carino", "carina", "carini", "carine", "ottimo", "ottima", "pessimo", "pessima", "tipico", "tipica",
            "famoso", "famosa", "multisala"};
  return words.contains(key);
}

// The endings of adjectives, adverbs and verb forms: "cinese", "turistico",
// "economici", "buonissima", "velocemente", "resterà".
bool has_describing_ending(std::string_view key) {
  if (key.size() < 4) return false;
  for (const std::string_view end :
       {"ale", "ali", "ile", "ili", "ese", "esi", "ico", "ica", "ici", "iche", "ivo", "iva", "ivi", "ive", "oso",
        "osa", "osi", "ose", "issimo", "issima", "issimi", "issime", "mente", "ano", "ana", "ani", "ane", "ente",
        "enti", "ata", "ate", "ati", "ita", "ite", "iti", "uta", "ute", "uti", "are", "ere", "ire", "ando", "endo",
        "ebbe", "ebbero",
        "\xC3\xA0" /* à */, "\xC3\xA8" /* è */, "\xC3\xAC" /* ì */, "\xC3\xB2" /* ò */, "\xC3\xB9" /* ù */}) {
    if (key.ends_with(end)) return true;
  }
  return false;
}

// A lower-case word that may be a venue's own name: a noun, a place, a
// person's name. After an article a venue's word is a name too ("masseria il frantoio").
bool is_name_noun(const Scan& s, std::size_t i, bool after_article = false) {
  if (!is_lower_free_word(s, i) && !(after_article && s.is_word(i) && s.is_free(i) && s.token(i).shape == Shape::Lower)) {
    return false;
  }
  if (s.has(i, kFunction | kNever | kGreeting | kCue | kTitle | kNameVerb | kChatCue | kStreet | kCompanyForm |
                   kParticle | kConnector | kArticle) ||
      (!after_article && s.has(i, kOrgHead))) {
    return false;
  }
  const std::string_view key = s.key(i);
  if (key.size() < 3 || describes_venue(key)) return false;
  if (s.has(i, kMunicipality | kSurname | kFirstName) && !s.has(i, kWord)) return true;
  return !has_describing_ending(key);
}

// Whether the venue's name may end before token i: the line or the
// sentence ends, or a small word, a verb or a time goes on.
bool name_ends_before(const Scan& s, std::size_t i) {
  if (i >= s.size() || s.token(i).gap_before == Gap::Break || !s.is_word(i)) return true;
  if (s.is_capitalised(i)) return true;
  // An elided small word: "il girotondo c'è", "la grotta l'ha".
  if (s.key(i).size() == 1 && s.is_kind(i + 1, TokenKind::Apostrophe) && s.joined(i + 1)) return true;
  if (s.has(i, kFunction | kConnector | kPlacePreposition | kNever | kNameVerb | kChatCue | kGreeting)) return true;
  return describes_venue(s.key(i));
}

// A first name after "bar" may be a person met there ("al bar mario mi ha
// detto"): it names the venue only where the sentence pauses after it.
bool ends_sentence_before(const Scan& s, std::size_t i) {
  return i >= s.size() || s.token(i).gap_before == Gap::Break || (!s.is_word(i) && !s.is_kind(i, TokenKind::Number));
}

// One past "& figli", "e figli" after a venue's name at k, or k: "panificio franco & figli";
// after "&" a partner's name too: "studio notarile marchetti & bonfanti".
std::size_t with_family(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || !(s.is_mark(k, "&") || (is_lower_free_word(s, k) && s.key(k) == "e"))) return k;
  if (s.is_mark(k, "&") && is_lower_free_word(s, k + 1) && (s.has(k + 1, kSurname) || s.entry(k + 1) == nullptr) &&
      !s.has(k + 1, kFunction | kNever | kNameVerb | kChatCue)) {
    return k + 2;
  }
  if (!s.spaced(k + 1) || !s.is_word(k + 1) || !s.is_free(k + 1) ||
      !is_one_of(s.key(k + 1), {"figli", "figlio", "figlia", "figlie", "fratelli", "soci", "nipoti"})) {
    return k;
  }
  return k + 2;
}

// One past a saint's name at k: "sant'ambrogio", "san carlo", or k.
std::size_t saint_name_end(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k) || !s.has(k, kSaint)) return k;
  const auto next = s.next_after(k);
  if (!next) return k;
  const std::size_t p = *next;
  if (!s.is_word(p) || !s.is_free(p) || s.token(p).shape != Shape::Lower ||
      s.has(p, kFunction | kNever | kNameVerb | kChatCue)) {
    return k;
  }
  return name_ends_before(s, p + 1) ? p + 1 : k;
}

std::size_t noun_name_end(const Scan& s, std::size_t k, bool after_article);

// A noun and an article's name after it: "circolo tennis la pineta".
std::size_t with_article_name(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k) || !s.has(k, kArticle) || is_lower_free_word(s, k + 1) == false) return k;
  const std::size_t end = noun_name_end(s, k + 1, true);
  return end > k + 1 ? end : k;
}

// Nouns of the land a venue is named after, with the word that tells which:
// "ristorante villa felice", "agriturismo poggio covili", "hotel torre rossa".
bool is_land_noun(std::string_view key) {
  static constexpr WordSet words{"villa", "poggio", "colle", "borgo", "monte", "torre", "corte", "cascina", "casale",
                             "podere", "fonte", "isola", "capo", "punta", "valle", "rocca", "castello", "masseria",
                             "baia", "marina", "tenuta", "cala", "gran"};
  return words.contains(key);
}

// One past a name of one or two nouns starting at k, or k.
std::size_t noun_name_end(const Scan& s, std::size_t k, bool after_article) {
  if (const std::size_t saint = saint_name_end(s, k); saint > k) return with_family(s, saint);
  // A priest or a nun a school or a home is named after: "scuola media don milani", "casa padre pio".
  if (is_lower_free_word(s, k) && (s.key(k) == "don" || s.key(k) == "padre" || s.key(k) == "suor") &&
      is_lower_free_word(s, k + 1) && s.has(k + 1, kSurname | kFirstName) &&
      !s.has(k + 1, kFunction | kNever | kNameVerb | kChatCue) && name_ends_before(s, k + 2)) {
    return k + 2;
  }
  if (!is_name_noun(s, k, after_article)) return k;
  if (is_land_noun(s.key(k)) && is_lower_free_word(s, k + 1) && s.key(k + 1).size() >= 3 &&
      !s.has(k + 1, kFunction | kConnector | kNever | kNameVerb | kChatCue | kGreeting | kOrgHead) &&
      !describes_venue(s.key(k + 1)) && name_ends_before(s, k + 2)) {
    return with_family(s, k + 2);
  }
  // "hotel stella alpina", "cantina colli euganei": a second word no list holds.
  if (is_lower_free_word(s, k + 1) && s.entry(k + 1) == nullptr && !describes_venue(s.key(k + 1)) &&
      s.key(k + 1).size() >= 3 && name_ends_before(s, k + 2)) {
    return with_family(s, k + 2);
  }
  if (!name_ends_before(s, k + 1)) return k;
  if (const std::size_t family = with_family(s, k + 1); family > k + 1) return family;
  if (s.has(k, kFirstName) && !s.has(k, kSurname | kMunicipality) && !ends_sentence_before(s, k + 1)) return k;
  if (!after_article) {
    if (const std::size_t named = with_article_name(s, k + 1); named > k + 1) return named;
  }
  return k + 1;
}

// "pub the clover", "pub the old fox": an English name, up to three words.
std::size_t english_name_end(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k) || s.key(k) != "the") return k;
  std::size_t end = k + 1;
  while (end < k + 4 && is_lower_free_word(s, end) && !s.has(end, kFunction | kConnector | kNameVerb) &&
         !describes_venue(s.key(end))) {
    ++end;
  }
  return end > k + 1 && name_ends_before(s, end) ? end : k;
}

// The free lower-case word that goes on after token k ("il vesuvio",
// "l'ancora", "dell'hotel").
std::optional<std::size_t> lower_word_after(const Scan& s, std::size_t k) {
  const auto p = s.next_after(k);
  if (!p || !s.is_word(*p) || !s.is_free(*p) || s.token(*p).shape != Shape::Lower) return std::nullopt;
  return p;
}

// One past "il vesuvio", "l'ancora" at k, or k.
std::size_t article_name_end(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k) || !s.has(k, kArticle)) return k;
  const auto word = lower_word_after(s, k);
  if (!word) return k;
  const std::size_t p = *word;
  if (s.has(p, kFirstName) && !s.has(p, kWord | kSurname | kMunicipality)) return k;  // "al bar il mario"
  // An old name's adjective before its noun: "ristorante il vecchio pescatore", "la piccola baita".
  if (is_one_of(s.key(p), {"vecchio", "vecchia", "piccolo", "piccola", "antico", "antica", "buon", "gran"}) &&
      is_lower_free_word(s, p + 1)) {
    const std::size_t end = noun_name_end(s, p + 1, true);
    if (end > p + 1) return end;
  }
  const std::size_t end = noun_name_end(s, p, true);
  return end > p ? end : k;
}

// The kin or the Roman "sora" a host is called by: "da zio pino", "trattoria sora lella".
bool is_host_address(std::string_view key) {
  static constexpr WordSet words{"zio", "zia", "nonno", "nonna", "sora", "sor", "mamma", "compare", "comare"};
  return words.contains(key);
}

// One past a host's first name at p, with the kin word before it ("zio pino"), or p.
std::size_t host_end(const Scan& s, std::size_t p) {
  std::size_t q = p;
  if (is_lower_free_word(s, q) && is_host_address(s.key(q))) ++q;
  if (!is_lower_free_word(s, q) || !s.has(q, kFirstName) || s.has(q, kFunction | kMunicipality)) return p;
  return name_ends_before(s, q + 1) ? q + 1 : p;
}

// One past "al ponte", "del ponte", "da maria" after an eatery's word at k, or k.
std::size_t host_name_end(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k)) return k;
  const std::string_view key = s.key(k);
  if (key == "da") {
    const std::size_t end = host_end(s, k + 1);
    return end > k + 1 ? end : k;
  }
  if (is_host_address(key)) {
    const std::size_t end = host_end(s, k);
    if (end > k) return end;
  }
  if (!is_one_of(key, {"al", "alla", "allo", "all", "del", "della", "dello", "dell", "dei", "degli", "delle"})) return k;
  const auto word = lower_word_after(s, k);
  if (!word) return k;
  const std::size_t p = *word;
  // "ristorante del mario"; "ristorante dell'hotel" is the hotel's.
  if (s.has(p, kOrgHead) || (s.has(p, kFirstName) && !s.has(p, kWord | kSurname | kMunicipality))) return k;
  const std::size_t end = noun_name_end(s, p, true);
  return end > p ? end : k;
}

// Where a bar stands says which bar it is, not its name: "il bar della stazione",
// "il caffè dell'ospedale".
bool is_bar_locator(std::string_view key) {
  static constexpr WordSet words{"stazione", "piazza", "ospedale", "università", "scuola", "spiaggia", "porto",
                             "palestra", "piscina", "aeroporto", "autogrill", "distributore", "cinema",
                             "chiesa", "parrocchia", "oratorio", "mercato", "ufficio", "fabbrica", "stadio", "campo",
                             "angolo", "via", "viale", "corso", "lungomare", "circolo", "hotel", "albergo", "villaggio",
                             "campeggio", "centro", "paese", "quartiere", "zona", "casa", "comune", "tribunale"};
  return words.contains(key);
}

// A bar or a café named "of" something, as old ones are: "caffè del teatro",
// "bar della posta", "bar dei cesaroni". One past the name at k, or k.
std::size_t bar_of_name_end(const Scan& s, std::string_view head, std::size_t k) {
  if (head != "bar" && head != "caff\xC3\xA8" /* caffè */) return k;
  if (!is_lower_free_word(s, k) || !is_one_of(s.key(k), {"del", "della", "dei", "degli", "delle"})) return k;
  const std::size_t p = k + 1;
  if (!is_lower_free_word(s, p) || !s.spaced(p) || s.has(p, kFunction | kTitle | kCue | kRole) ||
      is_bar_locator(s.key(p)) || describes_venue(s.key(p))) {
    return k;
  }
  // "il bar del teatro dentro": where a bar is, said again by the word after it.
  if (is_lower_free_word(s, p + 1) && describes_venue(s.key(p + 1))) return k;
  return name_ends_before(s, p + 1) ? p + 1 : k;
}

std::size_t bare_name_end(const Scan& s, std::size_t k) { return noun_name_end(s, k, false); }

// English words that end the name of a shop, a gym or a bar: "Beauty Lab",
// "Poke House", "Anytime Fitness", "Black Rose Tattoo". Not Italian words, so
// the words before them are the name.
constexpr std::string_view kEnglishTails[] = {"lab", "house", "kitchen", "store", "shop", "gym", "fitness",
                                              "tattoo", "nails", "garden", "point", "center", "centre", "bistrot",
                                              "studio", "academy", "factory", "corner", "lounge", "wellness", "club",
                                              "hotels", "resort", "resorts", "today"};
bool is_english_tail(std::string_view key) {
  static constexpr WordSet words{kEnglishTails};
  return words.contains(key);
}

// Tails that are words of Italian menus too ("pollo kebab", "mangiato sushi"):
// the name before them must be one no Italian word could be.
constexpr std::string_view kFoodTails[] = {"sushi", "kebab", "pub", "burger", "grill", "food",
                                           "caf\xC3\xA9" /* café */, "cafe"};
bool is_food_tail(std::string_view key) {
  static constexpr WordSet words{kFoodTails};
  return words.contains(key);
}

// English words that with a tail name a kind of place, not one: "coffee
// shop", "fitness center", "club house", "pet shop".
bool is_generic_english(std::string_view key) {
  static constexpr WordSet words{"open", "steak", "guest", "club", "fitness", "shopping", "outlet", "coffee",
                         "concept", "pet", "sex", "barber", "food", "fast", "street", "home", "online", "web", "tech",
                         "hair", "wine", "cocktail", "sport", "sports", "smart", "personal", "private", "public",
                         "design", "free", "duty", "fan", "book", "night", "full", "day", "work", "co", "media",
                         "call", "data", "test", "the", "my", "your", "our", "his", "her", "their", "big", "new",
                         "gaming", "game", "music", "dance", "golf", "tennis", "padel", "car", "bike", "baby", "kids",
                         "self", "fashion", "beach", "pizza", "contact", "medical", "leadership", "business",
                         "training", "customer", "help", "research", "innovation", "learning", "digital", "health",
                         "care", "language", "languages", "service", "support", "info", "press", "welcome", "visitor",
                         "education", "community", "management", "office", "sales", "marketing", "the"};
  return words.contains(key);
}

bool ends_with_consonant(std::string_view key) {
  const char c = key.back();
  return !(c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || (c & 0x80) != 0);
}

// A word of a name ended by an English tail, written in the tail's case.
bool is_tail_name_word(const Scan& s, std::size_t i, bool lower, bool food) {
  if (!s.is_word(i) || !s.is_free(i) || s.is_single_capital(i)) return false;
  if (lower ? s.token(i).shape != Shape::Lower : !s.is_capitalised(i)) return false;
  const std::string_view key = s.key(i);
  if (key.size() < 2 || is_english_tail(key) || is_food_tail(key)) return false;
  if (s.has(i, kFunction | kNever | kTitle | kStreet | kCompanyForm | kGreeting | kNameVerb | kChatCue | kOrgHead)) {
    return false;
  }
  const bool name = s.has(i, kFirstName | kSurname | kMunicipality) && !s.has(i, kWord | kCommon);
  if (!lower) return name || !s.has(i, kWord | kCommon | kCue) || !s.has(i, kWord);
  if (s.has(i, kWord | kCommon | kCue | kLowerWord) && !name) return false;
  if ((has_describing_ending(key) || describes_venue(key)) && !name) return false;  // "il miglior kebab"
  // A menu's word before "sushi" or "kebab" is Italian; a name there is
  // foreign or a place: "zen sushi", "lahore kebab", "mag café".
  if (food && !name && !ends_with_consonant(key) && key.back() != 'y') return false;
  return true;
}

// Practices named after the professional who holds them: "Studio Dentistico
// Dr. Marchetti", "FARMACIA SAN ROCCO DEL DOTT. ORLANDI".
bool is_practice(std::string_view head) {
  static constexpr WordSet words{"studio", "studio legale", "studio medico", "studio dentistico", "studio notarile",
                          "studio tecnico", "farmacia", "parafarmacia", "laboratorio", "poliambulatorio",
                          "ambulatorio", "centro medico", "clinica"};
  return words.contains(head);
}

// One past a title and the name after it at k ("Dr. Marchetti", "DR.SSA
// CRISTINA VALLI", "dr. ricci"), or k.
std::size_t titled_name_end(const Scan& s, std::size_t k, bool lower) {
  const auto title = s.longest_with(k, kTitle);
  // A title in lower case after a name in capitals is prose about a person:
  // "Farmacia San Rocco del dott. Luciano Greco"; chat writes "farmacia dr. ricci".
  if (!title || !s.spaced(k) || (!lower && !s.is_capitalised(k))) return k;
  std::size_t end = title->end;
  for (std::size_t words = 0; words < 3; ++words) {
    const std::size_t p = end;
    if (!s.spaced(p) || !s.is_word(p) || !s.is_free(p)) break;
    // A particle in capitals opens a surname: "Dr. Lo Russo".
    const bool particle = s.has(p, kParticle) && s.is_capitalised(p) && s.spaced(p + 1) && s.is_capitalised(p + 1);
    if (!particle && s.has(p, kFunction | kNever | kTitle | kCompanyForm)) break;
    const bool fits = s.is_capitalised(p) ? !s.is_single_capital(p) || s.is_kind(p + 1, TokenKind::Period)
                                          : lower && words == 0;
    if (!fits && !particle) break;
    end = s.is_single_capital(p) && s.is_kind(p + 1, TokenKind::Period) && s.joined(p + 1) ? p + 2 : p + 1;
  }
  return end > title->end ? end : k;
}

bool is_plural_title(std::string_view key) {
  static constexpr WordSet words{"ingg.", "avv.ti", "dott.ri", "proff.", "prof.ri"};
  return words.contains(key);
}

// Whether "da" without an article comes right before token i, as before a venue's own name only:
// "focaccia da panificio mario", not "dal panificio".
bool after_bare_da(const Scan& s, std::size_t i) {
  return i > 0 && s.spaced(i) && s.is_word(i - 1) && s.is_free(i - 1) && s.token(i - 1).shape == Shape::Lower &&
         s.key(i - 1) == "da";
}

// One past a first name or a surname at k as a venue's name after bare "da", or k.
std::size_t bare_da_name_end(const Scan& s, std::size_t k) {
  if (!is_lower_free_word(s, k) || !s.has(k, kFirstName | kSurname) ||
      s.has(k, kFunction | kNever | kNameVerb | kChatCue | kMunicipality) || describes_venue(s.key(k)) ||
      (is_lower_free_word(s, k + 1) && is_kin_after(s.key(k + 1)))) {
    return k;
  }
  return with_family(s, k + 1);
}

}  // namespace

std::size_t with_titled_holder(const Scan& s, TokenSpan head, std::size_t end) {
  if (!is_practice(s.phrase_key(head))) return end;
  const bool lower = s.token(head.first).shape == Shape::Lower;
  std::size_t k = end;
  // "DEL DOTT. ORLANDI", "dello Studio dell'Avv. Bianchi".
  // "del" and a title name the holder only in a letterhead's capitals or a name's: not "lo studio del dott. Vinci".
  if (s.spaced(k) && s.is_word(k) && (s.key(k) == "del" || s.key(k) == "della")) {
    if (lower || !s.is_capitalised(k + 1)) return end;
    ++k;
  }
  else if (s.spaced(k) && s.key(k) == "dell" && s.is_kind(k + 1, TokenKind::Apostrophe) && s.joined(k + 1) &&
           s.joined(k + 2)) {
    k += 2;
    if (const std::size_t named = titled_name_end(s, k, lower); named > k) return named;
    return end;
  }
  const std::size_t first = titled_name_end(s, k, lower);
  if (first == k) return end;
  std::size_t last = first;
  // A title for several names them all: "Ingg. Russo e Palumbo", "Avv.ti Bianchi & Neri".
  if (const auto title = s.longest_with(k, kTitle); title && is_plural_title(s.phrase_key(*title)) &&
      s.spaced(last) && (s.is_mark(last, "&") || s.key(last) == "e") && s.spaced(last + 1) && s.is_free(last + 1) &&
      s.is_capitalised(last + 1) && !s.is_single_capital(last + 1) &&
      !s.has(last + 1, kFunction | kNever | kTitle | kCompanyForm | kOrgHead)) {
    return last + 2;
  }
  // A second holder, and the partners: "Dr. Lo Russo & Dr.ssa Conti", "Avv. Pesce e Associati".
  if (s.spaced(last) && (s.is_mark(last, "&") || s.key(last) == "e")) {
    if (const std::size_t second = titled_name_end(s, last + 1, lower); second > last + 1) {
      last = second;
    } else if (s.spaced(last + 1) && (s.key(last + 1) == "associati" || s.key(last + 1) == "associate")) {
      last += 2;
    }
  }
  return last;
}

std::size_t with_lower_partners(const Scan& s, std::size_t end) { return with_family(s, end); }

std::size_t with_venue_number(const Scan& s, std::size_t end) {
  std::size_t k = end;
  // The name may have taken the "N" of "N. 3" as a word of its own.
  if (end > 0 && s.key(end - 1) == "n" && s.is_single_capital(end - 1) && s.is_kind(end, TokenKind::Period) &&
      s.joined(end) && s.spaced(end + 1) && s.is_kind(end + 1, TokenKind::Number)) {
    k = end + 1;
  } else if (!s.spaced(k)) {
    return end;
  }
  if (s.key(k) == "n" && s.is_kind(k + 1, TokenKind::Period) && s.joined(k + 1) && s.spaced(k + 2)) k += 2;  // "N. 3"
  if (!s.is_kind(k, TokenKind::Number) || !s.is_free(k) || !s.spaced(k)) return end;
  if (s.token(k).end - s.token(k).start > 4) return end;
  // What the number counts follows it: "3 stelle", "24 ore", "2 volte".
  const std::size_t after = k + 1;
  if (s.is_word(after) && s.spaced(after) && s.token(after).shape == Shape::Lower && !s.has(after, kFunction)) {
    return end;
  }
  // Part of a date or an amount: "12/05", "3,50", "1.000".
  if (s.joined(after) && (s.is_kind(after, TokenKind::Other) || s.is_kind(after, TokenKind::Period)) &&
      s.is_kind(after + 1, TokenKind::Number)) {
    return end;
  }
  return k + 1;
}

std::size_t next_name_tail(const Scan& s, std::size_t from) {
  static constexpr WordSet tails{kEnglishTails, kFoodTails};
  std::size_t k = from;
  while (k < s.size() && !(s.is_word(k) && tails.contains(s.key(k)))) ++k;
  return k;
}

std::optional<TokenSpan> match_named_by_tail(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i)) return std::nullopt;
  const bool lower = s.token(i).shape == Shape::Lower;
  if (!is_tail_name_word(s, i, lower, false)) return std::nullopt;
  // The tail one to three words on: "zen sushi", "black rose tattoo", "Mama Africa Shop".
  for (std::size_t tail = i + 1; tail <= i + 3 && tail < s.size(); ++tail) {
    if (!s.is_word(tail) || !s.spaced(tail) || !s.is_free(tail)) return std::nullopt;
    const std::string_view key = s.key(tail);
    const bool food = is_food_tail(key);
    if (!food && !is_english_tail(key)) {
      if (!is_tail_name_word(s, tail, lower, false)) return std::nullopt;
      continue;
    }
    if (lower ? s.token(tail).shape != Shape::Lower : !s.is_capitalised(tail)) return std::nullopt;
    // A town's news site: "Firenze Today", "MILANO TODAY"; "happy today" is English.
    if (key == "today" && (lower || tail != i + 1 || !s.has(i, kMunicipality))) return std::nullopt;
    bool generic = true;  // "coffee shop", "fitness club": a kind of place
    for (std::size_t k = i; k < tail; ++k) {
      if (!is_tail_name_word(s, k, lower, food)) return std::nullopt;
      generic = generic && is_generic_english(s.key(k));
    }
    if (generic) return std::nullopt;
    // "round the corner": an English phrase, not a name.
    for (std::size_t k = i + 1; k < tail; ++k) {
      if (s.key(k) == "the" || s.key(k) == "of" || s.key(k) == "and") return std::nullopt;
    }
    // A capitalised name needs a word no Italian list holds as an ordinary one: "Dublin Pub", not "Casa Club".
    if (!lower) {
      bool distinctive = false;
      for (std::size_t k = i; k < tail; ++k) distinctive = distinctive || !s.has(k, kWord | kCommon | kCue);
      if (!distinctive) return std::nullopt;
    }
    // The name goes on after its tail: "Virtus Gym Kids" is read from its own start.
    if (!lower && s.spaced(tail + 1) && s.is_capitalised(tail + 1) && !s.has(tail + 1, kFunction)) return std::nullopt;
    if (lower && is_lower_free_word(s, tail + 1) && !s.has(tail + 1, kFunction | kConnector | kNameVerb | kChatCue |
                                                                    kPlacePreposition | kNever)) {
      return std::nullopt;
    }
    // A number belongs to the name: "Barber Shop 27", "crossfit lab 2.0".
    std::size_t end = tail + 1;
    if (s.spaced(end) && s.is_kind(end, TokenKind::Number) && s.is_free(end)) {
      ++end;
      if (s.is_kind(end, TokenKind::Period) && s.joined(end) && s.is_kind(end + 1, TokenKind::Number) && s.joined(end + 1)) {
        end += 2;
      }
    }
    return TokenSpan{i, end};
  }
  return std::nullopt;
}

std::optional<TokenSpan> match_lower_venue_name(const Scan& s, TokenSpan head) {
  const std::string head_key = s.phrase_key(head);
  const std::size_t k = head.end;
  if (!s.spaced(k)) return std::nullopt;
  if (is_hosting_eatery(head_key)) {
    if (const std::size_t end = host_name_end(s, k); end > k) return TokenSpan{head.first, end};
  }
  if (const std::size_t end = bar_of_name_end(s, head_key, k); end > k) return TokenSpan{head.first, end};
  if (const std::size_t held = with_titled_holder(s, head, k); held > k) return TokenSpan{head.first, held};
  // "da" without an article goes before a venue's own name only: "i fiori da fioreria bianchi".
  if (!takes_word_name(head_key) && after_bare_da(s, head.first)) {
    if (const std::size_t end = bare_da_name_end(s, k); end > k) return TokenSpan{head.first, end};
  }
  if (!takes_word_name(head_key)) return std::nullopt;
  // "pasticceria sweet lab": a name with its own English tail.
  if (const auto tailed = match_named_by_tail(s, k); tailed && tailed->first == k) return TokenSpan{head.first, tailed->end};
  for (const auto end_of : {english_name_end, article_name_end, bare_name_end}) {
    if (const std::size_t end = end_of(s, k); end > k) return TokenSpan{head.first, end};
  }
  if (after_bare_da(s, head.first)) {
    if (const std::size_t end = bare_da_name_end(s, k); end > k) return TokenSpan{head.first, end};
  }
  return std::nullopt;
}

namespace {

// Words that make a line about eating out or ordering in, so "da pino" there is
// the host's venue: "prenoto da pino", "pizza da gennaro", "da mario la trattoria".
bool is_eating_out_word(std::string_view key) {
  static constexpr WordSet words{"pizza", "pizze", "pizzata", "prenoto", "prenota", "prenotato", "prenotata",
                             "prenotare", "prenotiamo", "prenotazione", "tavolo", "tavolata", "menu",
                             "men\xC3\xB9" /* menù */, "asporto", "domicilio", "ordino", "ordiniamo", "ordinato",
                             "ordinata", "ordinare", "trattoria", "pizzeria", "ristorante", "osteria",
                             "rosticceria", "friggitoria", "coperto", "cameriere", "camerieri", "antipasti",
                             "frittura", "carbonara", "amatriciana", "sushi", "kebab", "panini"};
  return words.contains(key);
}

constexpr std::size_t kEatingOutReach = 12;  // tokens either side of "da" on its line

bool line_is_about_eating_out(const Scan& s, std::size_t i) {
  for (std::size_t k = i; k > 0 && i - k < kEatingOutReach && s.token(k).gap_before != Gap::Break;) {
    --k;
    // A venue's word inside a name already taken speaks of that venue: "la trattoria sora lella e da zio pino".
    if (s.is_word(k) && s.is_free(k) && is_eating_out_word(s.key(k))) return true;
  }
  // After the name only its own sentence speaks of it: "tutti da pippo? porto io la pizza".
  for (std::size_t k = i + 1; k < s.size() && k - i < kEatingOutReach && s.token(k).gap_before != Gap::Break; ++k) {
    if (s.is_mark(k, "?") || s.is_mark(k, ".") || s.is_mark(k, "!")) break;
    if (s.is_word(k) && is_eating_out_word(s.key(k))) return true;
  }
  return false;
}

// Verbs of buying or booking that say a shop or a site follows "da" or "su":
// "preso da tiger", "ordinato su etsy", "comprati da decathlon".
bool is_buying_word(std::string_view key) {
  static constexpr WordSet words{"preso", "presa", "presi", "prese", "comprato", "comprata", "comprati", "comprate",
                             "ordinato", "ordinata", "ordinati", "ordinate", "acquistato", "acquistata",
                             "acquistati", "acquistate", "prenotato", "prenotata", "prenotati", "prenotate",
                             "ordino", "ordiniamo", "compro", "compriamo", "prendo", "prendiamo", "ordinare",
                             "comprare", "acquistare", "prenotare", "ordina", "compra", "prenota"};
  return words.contains(key);
}

// A word no list holds, so neither Italian, a person's name nor a place: "tiger", "pizzium".
// English words "da" takes for what a thing is for: "scarpe da running", "abito da cocktail".
bool is_purpose_word(std::string_view key) {
  static constexpr WordSet words{"padel", "trekking", "running", "jogging", "surf", "snowboard", "yoga", "pilates",
                             "crossfit", "fitness", "beach", "cocktail", "party", "weekend", "viaggio", "gaming",
                             "skate", "softair", "paddle", "bowling", "poker", "rugby", "hockey", "baseball",
                             "boxe", "kick", "spinning", "camping", "barbecue", "picnic", "drink", "street"};
  return words.contains(key);
}

// What "da" says a thing is for is no shop: "campo da padel", "pizza da asporto".
bool is_unlisted_lower(const Scan& s, std::size_t k) {
  return is_lower_free_word(s, k) && s.entry(k) == nullptr && s.key(k).size() >= 4 &&
         !has_describing_ending(s.key(k)) && !is_sport_word(s.key(k)) && !is_eating_out_word(s.key(k)) &&
         !is_purpose_word(s.key(k));
}

// A shop named after a verb of buying and "da", "su" or "al" at i, in lower case: a known
// organisation even when its name is an ordinary word, or a word no list holds.
std::optional<TokenSpan> bought_from(const Scan& s, std::size_t i) {
  if (!s.spaced(i)) return std::nullopt;
  // The verb a few words back: "ho preso le candele da tiger", "l'ho ordinato ieri su etsy".
  bool bought = false;
  for (std::size_t j = i, words = 0; j > 0 && words < 4 && !bought; ++words) {
    --j;
    if (!is_lower_free_word(s, j) && !s.is_kind(j, TokenKind::Apostrophe)) break;
    bought = s.is_word(j) && is_buying_word(s.key(j));
  }
  if (!bought) return std::nullopt;
  const std::size_t k = i + 1;
  if (!is_lower_free_word(s, k) || s.has(k, kFunction | kFirstName | kSurname | kMunicipality | kNever)) {
    return std::nullopt;
  }
  const auto known = s.longest(k, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kKnownOrg) != 0 && capitals == 0 && e.upper_case == 0 && (e.flags & kOrgHead) == 0;
  });
  if (known && name_ends_before(s, known->end)) return known;
  // An Italian word no list holds ends in a vowel ("ritiro dal commercio"); a brand often not: "tiger", "etsy".
  const std::string_view key = s.key(k);
  if (is_unlisted_lower(s, k) && (ends_with_consonant(key) || key.back() == 'y') && name_ends_before(s, k + 1)) {
    return TokenSpan{k, k + 1};
  }
  return std::nullopt;
}

// "un agriturismo carino vicino a montalcino, si chiama il poggiolo": a venue's word
// earlier on the line says the name after "si chiama" is the venue's; a person's name
// there stays the person's ("al bar c'è un ragazzo, si chiama marco").
std::optional<TokenSpan> called_venue(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !is_lower_free_word(s, i - 1) || s.key(i - 1) != "si") return std::nullopt;
  bool venue = false;
  for (std::size_t k = i - 1, words = 0; k > 0 && words < kEatingOutReach && s.token(k).gap_before != Gap::Break && !venue;
       ++words) {
    --k;
    venue = s.is_word(k) && s.is_free(k) && s.token(k).shape == Shape::Lower && s.has(k, kOrgHead) &&
            takes_word_name(s.key(k));
  }
  if (!venue) return std::nullopt;
  const std::size_t k = i + 1;
  if (const std::size_t end = article_name_end(s, k); end > k) return TokenSpan{k, end};
  return std::nullopt;
}

// The goods or the trade a small firm names itself by, before its owner's surname:
// "mobili moretti", "cicli bonfanti", "coperture bianchi e figli".
bool is_trade_goods(std::string_view key) {
  static constexpr WordSet words{"mobili", "arredamenti", "arredi", "cicli", "forni", "confetti", "dolciumi",
                             "coperture", "serramenti", "infissi", "sport", "gomme", "pneumatici", "ricambi",
                             "autoricambi", "traslochi", "trasporti", "costruzioni", "impianti", "scavi", "marmi",
                             "legnami", "ceramiche", "calzature", "tessuti", "elettrodomestici", "vernici",
                             "liquori", "salumi", "carni", "ascensori", "caldaie", "tende", "materassi"};
  return words.contains(key);
}

// Surnames that are the goods' own adjectives: "mobili rossi", "gomme nuove", "forni vecchi".
bool is_plural_adjective(std::string_view key) {
  static constexpr WordSet words{"rossi", "bianchi", "neri", "verdi", "gialli", "grigi", "bruni", "mori", "biondi",
                             "vecchi", "nuovi", "belli", "brutti", "grassi", "piccoli", "grandi", "santi", "buoni",
                             "rosse", "bianche", "nere", "nuove", "vecchie", "belle", "piccole", "buone",
                             "usati", "usate", "cari", "care", "lunghi", "corti", "alti", "bassi", "freschi"};
  return words.contains(key);
}

// Where a firm's name follows: bought or hired from it, its own staff ("romeo della forni moretti").
bool opens_firm_name(std::string_view key) {
  return is_one_of(key, {"da", "dalla", "della", "alla", "presso"});
}

// A surname, in the case of the goods word, that is a person's and nothing else ("mobili rossi"
// are red, "cicli mario" no firm); an ordinary word as surname only before "e figli".
std::optional<TokenSpan> trade_firm(const Scan& s, std::size_t i) {
  std::size_t k = i + 1;
  if (!s.spaced(k) || !s.is_word(k) || !s.is_free(k) || s.is_upper(k)) return std::nullopt;
  const bool lower = s.token(k).shape == Shape::Lower;
  if (s.token(i).shape != Shape::Lower && lower) return std::nullopt;
  const auto same_case = [&](std::size_t j) {
    return s.spaced(j) && s.is_word(j) && s.is_free(j) && !s.is_upper(j) &&
           (s.token(j).shape == Shape::Lower) == lower;
  };
  // "caccia e pesca giorgi": the trade of two words.
  if (s.key(k) == "caccia" && same_case(k + 1) && s.key(k + 1) == "e" && same_case(k + 2) && s.key(k + 2) == "pesca") {
    k += 3;
  } else if (is_trade_goods(s.key(k))) {
    ++k;
  } else {
    return std::nullopt;
  }
  // A word no list holds is an owner's name too ("confetti pelino"), unless it reads as an adjective.
  const bool unlisted = s.entry(k) == nullptr && s.key(k).size() >= 4 && !has_describing_ending(s.key(k));
  if (!same_case(k) || !(s.has(k, kSurname) || unlisted) ||
      s.has(k, kFirstName | kFunction | kNever | kNameVerb | kChatCue | kOrgHead)) {
    return std::nullopt;
  }
  // "e figli" makes any surname an owner's, a town's or a colour's too: "coperture bianchi e figli".
  const std::size_t family = with_family(s, k + 1);
  if (family == k + 1 && (s.has(k, kWord | kMunicipality) || is_plural_adjective(s.key(k)) || !name_ends_before(s, k + 1))) {
    return std::nullopt;
  }
  // "Ricambi Agricoli Mazzon": a capitalised name going on is read from its own start.
  if (!lower && s.spaced(family) && s.is_capitalised(family)) return std::nullopt;
  return TokenSpan{i + 1, family};
}

}  // namespace

std::optional<TokenSpan> match_host_venue(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i) || s.is_upper(i)) return std::nullopt;
  if (s.token(i).shape == Shape::Lower && (s.key(i) == "chiama" || s.key(i) == "chiamava")) return called_venue(s, i);
  if (opens_firm_name(s.key(i))) {
    if (const auto firm = trade_firm(s, i)) return firm;
  }
  // "ordinato su etsy", "preso i bicchieri al tiger".
  if (s.token(i).shape == Shape::Lower && is_one_of(s.key(i), {"su", "al", "dal", "allo", "dallo"})) {
    return bought_from(s, i);
  }
  if (s.key(i) != "da") return std::nullopt;
  if (s.token(i).shape == Shape::Lower) {
    if (const auto shop = bought_from(s, i)) return shop;
  }
  // In capitals "Da" stays the sentence's word ("Da Marco ho saputo"); a chat's reply may open with it.
  if (s.token(i).shape != Shape::Lower && !(s.sentence_start(i) && is_lower_free_word(s, i + 1))) return std::nullopt;
  const std::size_t end = host_end(s, i + 1);
  if (end == i + 1) {
    // "stasera pizza da pizzium": a word no list holds is the venue's own name.
    if (is_unlisted_lower(s, i + 1) && name_ends_before(s, i + 2) && line_is_about_eating_out(s, i)) {
      return TokenSpan{i + 1, i + 2};
    }
    return std::nullopt;
  }
  // The name's own word or a kin word after it is a person: "da pino il meccanico", "da mario tuo cugino".
  if (is_lower_free_word(s, end) && is_kin_after(s.key(end))) return std::nullopt;
  if (!line_is_about_eating_out(s, i)) return std::nullopt;
  // "da" is the sentence's, as before any venue ("da rossopomodoro"); the kin word is the host's name.
  return TokenSpan{i + 1, end};
}

std::optional<std::size_t> eatery_host_end(const Scan& s, TokenSpan head) {
  if (!is_hosting_eatery(s.phrase_key(head))) return std::nullopt;
  const std::size_t k = head.end;
  if (!is_lower_free_word(s, k) || !is_one_of(s.key(k), {"da", "dal", "dalla", "al", "alla", "all"})) return std::nullopt;
  const auto next = s.next_after(k);
  if (!next) return std::nullopt;
  const std::size_t p = *next;
  // "Pizzeria da Michele", "Trattoria al Ponte": a name in capitals after it.
  // "Trattoria da Nella": a first name that is also a small word is the host's.
  if (!s.is_free(p) || s.token(p).shape != Shape::Capitalised || s.is_single_capital(p) ||
      s.has(p, kNever | kTitle | kStreet | kOrgHead) || (s.has(p, kFunction) && !s.has(p, kFirstName))) {
    return std::nullopt;
  }
  std::size_t end = p + 1;
  while (end < p + 3 && s.spaced(end) && s.is_free(end) && s.token(end).shape == Shape::Capitalised &&
         !s.has(end, kFunction | kNever | kTitle | kStreet | kOrgHead)) {
    ++end;
  }
  return end;
}

}  // namespace zandrelo::ner_sidecar
