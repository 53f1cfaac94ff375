// A capitalised word no list holds (no name, no place, no ordinary word, the
// broad list included) is a firm's or a brand's name, or else a surname or a
// place from abroad. Italian says which by the words around it: a product
// ("caldaia Immergas", "torni Mazak"), a model after it ("Hilti TX 1000"),
// trade ("lavora presso Geberit", "prenotato su TheFork", "fornitore
// Edenred"), a list of firms ("Conad, Esselunga e Tigros"), or a trade
// name's spelling ("InfoJobs", "Hotels.com"). A person keeps the
// word: a first name beside it, a title or a person's word before it is read
// earlier in the walk, and a first name after it ("Zanotto Mario") stops here.
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::size_t kMaxWords = 3;  // unknown words of one name

// No list holds the word, and it is written as a name: an abbreviation's mixed
// case ("RiBa", "SdI") is no name.
bool is_unknown_word(const Scan& s, std::size_t k) {
  return s.is_word(k) && s.is_capitalised(k) && !s.is_single_capital(k) && s.token(k).case_mix != CaseMix::Mixed &&
         s.entry(k) == nullptr && !s.has(k, kBroadWord);
}

bool is_unknown(const Scan& s, std::size_t k) { return s.is_free(k) && is_unknown_word(s, k); }

// Things sold under a maker's name; the maker follows them.
bool is_product_word(std::string_view key) {
  static constexpr WordSet words{
      "caldaia", "caldaie", "climatizzatore", "climatizzatori", "condizionatore", "condizionatori", "lavatrice",
      "lavatrici", "lavastoviglie", "asciugatrice", "frigorifero", "frigo", "forno", "piano cottura", "cappa",
      "tornio", "torni", "fresatrice", "fresatrici", "macchina", "macchine", "macchinari", "macchinario",
      "stampante", "stampanti", "trapano", "avvitatore", "martello", "saldatrice", "motosega", "decespugliatore",
      "tosaerba", "scooter", "motociclo", "moto", "motorino", "pneumatici", "gomme", "occhiali", "lenti",
      "montatura", "smartphone", "cellulare", "telefonino", "tablet", "notebook", "portatile", "computer",
      "televisore", "tv", "ascensore", "ascensori", "analizzatore", "sensore", "sensori", "interruttore",
      "interruttori", "pompa", "pompe", "inverter", "scaldabagno", "boiler", "aspirapolvere", "robot",
      "sezionatrice", "bordatrice", "compressore", "generatore", "pannelli", "moduli", "batteria", "batterie",
      "orologio", "scarpe", "scarpette", "passeggino", "seggiolino", "farina", "caffè", "cambio", "freni",
      "centralina", "videocitofono", "citofono", "rubinetto", "rubinetteria", "sanitari", "plafoniere",
      "plafoniera", "apparecchiatura", "strumento", "ecografo", "defibrillatore", "locomotive", "trattore",
      "furgone", "camion", "auto", "automobile", "vettura", "bici", "bicicletta", "telaio", "cassetta",
      "impianto", "cabina", "serramenti", "infissi", "elettrodomestici", "frullatore", "bollitore", "microonde",
      "caffettiera", "moka", "pentola", "pentole", "padella", "rasoio", "asciugacapelli", "trasformatore",
      "alimentatore", "relè", "raccordi", "tubi", "valvola", "valvole", "blocchi", "mattoni", "piastrelle", "tegole",
      "vernice", "vernici", "colla", "malta", "isolante", "guaina", "pezzi", "ricambi", "ricambio", "pasto",
      "carta", "navetta", "treni", "volo", "voli", "chitarra", "chitarre", "pianoforte", "tastiera",
      "violino", "amplificatore", "fotocamera", "obiettivo", "cuffie", "auricolari"};
  return words.contains(key);
}

// Things sold under a maker's name that are no service, place or part of one: a
// surname right after one is the maker's ("bicicletta Bianchi", "farina Caputo"),
// where "il volo Rossi" or "l'impianto Rossi" may be said of a person.
bool names_its_maker(std::string_view key) {
  static constexpr WordSet words{"pasto", "carta", "volo", "voli", "treni", "navetta", "cassetta", "impianto",
                             "cabina", "pezzi", "cambio", "obiettivo", "strumento", "moduli", "blocchi",
                             "ricambi", "ricambio", "freni", "telaio", "auto", "vettura", "furgone", "camion",
                             "martello", "robot", "apparecchiatura", "macchina", "macchine", "moto"};
  return is_product_word(key) && !words.contains(key);
}

// A listed surname alone right after such a product word, also one a small town shares:
// "la bicicletta Bianchi"; no town is named so without a preposition.
// A first name or a second capitalised word makes it a person's ("lavatrice di Mario",
// "la caldaia Rossi Mario" is an owner's field).
std::optional<TokenSpan> maker_surname(const Scan& s, std::size_t i) {
  if (i == 0 || s.token(i).shape != Shape::Capitalised || !s.is_free(i) || !s.spaced(i) || !s.has(i, kSurname) ||
      s.has(i, kFirstName | kMajorPlace | kKnownOrg | kFunction | kNever | kTitle)) {
    return std::nullopt;
  }
  if (!s.is_word(i - 1) || s.token(i - 1).shape != Shape::Lower || !names_its_maker(s.key(i - 1))) return std::nullopt;
  if (s.spaced(i + 1) && s.is_capitalised(i + 1)) return std::nullopt;
  return TokenSpan{i, i + 1};
}

// Italian adjective endings: a word no list holds that ends so is likelier a
// product's quality than its maker.
bool looks_like_adjective(std::string_view key) {
  static constexpr std::string_view kEndings[] = {"ico", "ica", "ici", "iche", "ale", "ali", "ivo", "iva", "ivi",
                                                  "ive", "oso", "osa", "osi", "ose", "ante", "anti", "ente",
                                                  "enti", "ato", "ata", "ati", "ate", "abile", "ibile"};
  for (const std::string_view ending : kEndings) {
    if (key.size() > ending.size() + 2 && key.ends_with(ending)) return true;
  }
  return false;
}

// Nouns of trade after which a maker, a seller or a service is named, with or
// without a colon: "fornitore Edenred", "Distributore: Unareti". A platform's or a
// portal's own name is a product's ("la piattaforma SATER"), so those words are not here.
bool is_trade_noun(std::string_view key) {
  static constexpr WordSet words{"fornitore", "fornitori", "marca", "marche", "abbonamento", "assistenza",
                             "distributore", "rivenditore",
                             "produttore", "costruttore", "concessionaria", "concessionario", "gestore",
                             "corriere", "vettore", "pullman", "noleggio", "laboratorio", "installatore",
                             "cliente", "spedizioniere", "sponsor", "tessera", "tesseramento", "circuito",
                             "ospitante", "federazione"};
  return words.contains(key);
}

// Words of working, buying, booking and paying: a preposition after one of them names
// the firm ("lavora per Techint", "ordinato su Zalando", "pagato con Mastercard").
// Each preposition has its own words, since "lavoro con Zanotto" and "ordine per
// Zanotto" name persons.
bool is_work_word(std::string_view key) {
  static constexpr WordSet words{"lavoro", "lavora", "lavorano", "lavorato", "lavorava", "lavoravo", "lavorare",
                             "lavori", "assunto", "assunta", "assunti", "stage", "tirocinio", "impiegato",
                             "impiegata", "dipendente"};
  return words.contains(key);
}

bool is_buying_word(std::string_view key) {
  static constexpr WordSet words{
      "ordine", "ordini", "ordinato", "ordinata", "ordinati", "acquistato", "acquistata", "acquistati",
      "comprato", "comprata", "comprati", "comprare", "compro", "compra", "acquistare", "ordinare", "ordino",
      "prenotato", "prenotata", "prenotate", "prenotati", "prenotazione",
      "prenotare", "prenota", "annuncio", "annunci", "pubblicato", "pubblicata", "recensione", "recensioni",
      "bonifico", "pagato", "pagata", "pagamento", "pagare", "abbonato", "abbonata", "abbonamento", "venduto",
      "venduta", "registrato", "registrata", "iscritto", "iscritta", "scaricato", "scaricata", "offerta",
      "offerte", "spedito", "spedita", "spedizione"};
  return words.contains(key);
}

// Words of joining a body: "iscritto all'Enasarco", "l'adesione a Confcooperative".
bool is_joining_word(std::string_view key) {
  static constexpr WordSet words{"iscritto", "iscritta", "iscritti", "affiliato", "affiliata", "affiliazione",
                             "adesione", "aderente", "aderisce", "associato", "associata"};
  return words.contains(key);
}

bool is_paying_word(std::string_view key) {
  static constexpr WordSet words{"pagato", "pagata", "pagamento", "pagare", "contratto", "convenzione", "fornitura",
                             "convenzionato", "convenzionata", "abbonamento", "polizza"};
  return words.contains(key);
}

// Things a firm has, before "di": "il sito di Unareti", "i prodotti di Geberit".
bool is_firm_thing(std::string_view key) {
  static constexpr WordSet words{"sito", "portale", "piattaforma", "app", "prodotti", "clienti", "dipendenti", "operai",
                             "lavoratori", "tecnici",
                             "negozi", "negozio", "stabilimento", "stabilimenti", "catalogo", "marchio",
                             "assistenza", "volantino", "abbonamento", "offerte"};
  return words.contains(key);
}

// Plural words for firms, before examples of them: "case editrici come Sellerio",
// "marchi quali Geberit", "aziende tra cui Okuma".
bool is_firms_word(std::string_view key) {
  static constexpr WordSet words{"aziende", "ditte", "imprese", "società", "marchi", "marche", "catene", "negozi",
                             "editrici", "editori", "fornitori", "supermercati", "banche", "compagnie",
                             "multinazionali", "produttori", "costruttori", "rivenditori", "brand", "sponsor",
                             "operatori", "gestori", "vettori", "corrieri", "agenzie"};
  return words.contains(key);
}

// Whether the word at k introduces examples of firms: "come", "quali", "tipo", "tra cui".
bool after_firms_word(const Scan& s, std::size_t k) {
  const std::string_view cue = s.key(k);
  if (cue != "come" && cue != "quali" && cue != "tipo" && cue != "cui") return false;
  for (std::size_t j = k, n = 0; j > 0 && n < 4 && s.token(j).gap_before != Gap::Break; ++n) {
    --j;
    if (!s.is_word(j)) return false;
    if (is_firms_word(s.key(j)) && s.token(j).shape == Shape::Lower) return true;
  }
  return false;
}

// Whether a word of trade right for the preposition at p stands within three words before it.
bool trade_before(const Scan& s, std::size_t p) {
  const std::string_view prep = s.key(p);
  if (prep == "di" || prep == "della" || prep == "del" || prep == "dell") {
    return p > 0 && s.spaced(p) && s.is_word(p - 1) && is_firm_thing(s.key(p - 1));
  }
  bool (*fits)(std::string_view) = nullptr;
  if (prep == "su" || prep == "sul" || prep == "sulla" || prep == "sull" || prep == "tramite") {
    fits = is_buying_word;
  } else if (prep == "da" || prep == "dalla" || prep == "dal" || prep == "dall") {
    fits = [](std::string_view k) {
      return is_work_word(k) || k.starts_with("comprat") || k.starts_with("acquistat");
    };
  } else if (prep == "per") {
    fits = is_work_word;
  } else if (prep == "al" || prep == "alla" || prep == "allo" || prep == "all") {
    fits = [](std::string_view k) { return is_work_word(k) || is_joining_word(k); };
  } else if (prep == "a" || prep == "ad") {
    fits = is_joining_word;
  } else if (prep == "con") {
    fits = is_paying_word;
  } else {
    return false;
  }
  for (std::size_t k = p, n = 0; k > 0 && n < 3 && s.token(k).gap_before != Gap::Break; ++n) {
    --k;
    if (!s.is_word(k)) return false;
    if (fits(s.key(k))) return true;
  }
  return false;
}

bool is_article(std::string_view key) {
  return key == "il" || key == "lo" || key == "la" || key == "i" || key == "gli" || key == "le" || key == "l";
}

// Whether token k is a model's code: "TE 1000", "IME18", "PNOZ s4", "AM-8200", "40CD"; a
// measure is none ("Holter ECG 24 ore").
bool is_model_code(const Scan& s, std::size_t k) {
  // "Gewiss 40CD", "Makita 18-LXT"; a class ("3B") is one letter.
  if (s.is_kind(k, TokenKind::Number)) {
    return (s.is_word(k + 1) && s.joined(k + 1) && s.token(k + 1).shape == Shape::Upper) ||
           (s.is_kind(k + 1, TokenKind::Hyphen) && s.joined(k + 1) && s.is_word(k + 2) && s.joined(k + 2) &&
            s.token(k + 2).shape == Shape::Upper);
  }
  if (!s.is_word(k) || s.has(k, kFunction)) return false;
  // "PNOZ s4": a type and its short code.
  if (s.is_upper(k) && s.spaced(k + 1) && s.is_word(k + 1) && s.is_kind(k + 2, TokenKind::Number) && s.joined(k + 2)) {
    return true;
  }
  if (s.is_kind(k + 1, TokenKind::Number) && s.joined(k + 1)) return true;
  if (!s.is_upper(k)) return false;
  if (s.is_kind(k + 1, TokenKind::Number) && s.spaced(k + 1)) {
    return !(s.spaced(k + 2) && s.is_word(k + 2) && s.token(k + 2).shape == Shape::Lower && !s.has(k + 2, kFunction));
  }
  return s.is_kind(k + 1, TokenKind::Hyphen) && s.joined(k + 1) && s.is_kind(k + 2, TokenKind::Number) &&
         s.joined(k + 2);
}

// One past the unknown words from i on, at most `most` of them, and the words joined to them.
std::size_t unknown_end(const Scan& s, std::size_t i, std::size_t most) {
  std::size_t end = i + 1;
  // A word joined by a hyphen is the name's: "Bike-Discount".
  if (s.is_kind(end, TokenKind::Hyphen) && s.joined(end) && s.joined(end + 1) && s.is_free(end + 1) &&
      s.is_capitalised(end + 1) && !(s.is_word(end + 2) && s.joined(end + 2))) {
    end += 2;
  }
  while (end - i < most && s.spaced(end) && is_unknown(s, end) && s.is_upper(end) == s.is_upper(i)) ++end;
  // "&" or an English small word before a partner's or the name's last word: "Engel & Völkers",
  // "Sicily by Car".
  const bool joiner = s.is_mark(end, "&") || (s.is_word(end) && s.token(end).shape == Shape::Lower &&
                                             (s.key(end) == "by" || s.key(end) == "of" || s.key(end) == "and"));
  if (joiner && s.spaced(end) && s.spaced(end + 1) && s.is_free(end + 1) && s.is_capitalised(end + 1) &&
      !s.is_single_capital(end + 1) && !s.has(end + 1, kFunction | kCompanyForm)) {
    end += 2;
  }
  return end;
}

// One past its trade words and a region or a country that end a firm's name at `end`: "Corecom
// Sicilia", "Shoprite Nigeria"; a town there is rather the firm's seat.
std::size_t with_region(const Scan& s, std::size_t end) {
  // The group's company by its trade first: "gestore Inrete Distribuzione Energia".
  for (std::size_t steps = 0; steps < 3 && s.spaced(end) && s.is_free(end) &&
                              s.token(end).shape == Shape::Capitalised && is_known_name_tail(s.key(end));
       ++steps) {
    ++end;
  }
  if (!s.spaced(end) || !s.is_free(end) || s.token(end).shape != Shape::Capitalised) return end;
  if (!s.has(end, kMajorPlace) || s.has(end, kCity)) return end;
  return s.is_word(end + 1) && s.joined(end + 1) ? end : end + 1;
}

// A first name or a known surname right after the words: "Zanotto Mario", a person.
bool person_follows(const Scan& s, std::size_t end) {
  return s.spaced(end) && s.is_capitalised(end) && s.has(end, kFirstName | kSurname) && !s.has(end, kWord);
}

// Things a service is used through; the name after one is the product's, not its
// maker's ("la piattaforma ConciliaWeb", "il conto SelfyConto", "l'app YouPay").
bool is_platform_word(std::string_view key) {
  static constexpr WordSet words{"piattaforma", "piattaforme", "portale", "app", "applicazione", "software",
                             "gestionale", "conto", "sistema"};
  return words.contains(key);
}

// The word that says what token i is, past an article: "presso la Geberit", "all'Ilva",
// "presso l'Edenred"; or i when none.
std::size_t cue_before(const Scan& s, std::size_t i) {
  if (i < 2) return i;
  if (s.is_kind(i - 1, TokenKind::Apostrophe) && s.joined(i - 1) && s.joined(i) && s.is_word(i - 2)) {
    // "all'", "dell'", "sull'"; a bare "l'" says nothing, the word before it does.
    if (s.key(i - 2) != "l") return i - 2;
    return i >= 3 && s.spaced(i - 2) && s.is_word(i - 3) ? i - 3 : i;
  }
  if (!s.spaced(i) || !s.is_word(i - 1)) return i;
  if (s.token(i - 1).shape == Shape::Lower && is_article(s.key(i - 1)) && s.spaced(i - 1) && s.is_word(i - 2)) {
    return i - 2;
  }
  return i - 1;
}

// A list separator at token k: ",", "e", "ed", "o".
bool is_separator(const Scan& s, std::size_t k) {
  if (s.is_mark(k, ",")) return true;
  if (!s.is_word(k) || s.token(k).shape != Shape::Lower || !s.spaced(k)) return false;
  const std::string_view key = s.key(k);
  return key == "e" || key == "ed" || key == "o" || key == "oppure";
}

// A list of firms around the words [i, end): "Conad, Esselunga e Tigros", "Tigros, Conad e Esselunga".
bool in_list_of_firms(const Scan& s, std::size_t i, std::size_t end) {
  if (i >= 2 && s.spaced(i) && is_separator(s, i - 1) && s.label_of(i - 2) == NameLabel::ORG) {
    if (!s.is_mark(i - 1, ",")) return true;
    // After a comma, a list goes on around it; else a town may be the firm's seat ("Electroputere, Craiova").
    if (is_separator(s, end)) return true;
    std::size_t first = i - 2;
    while (first > 0 && s.label_of(first - 1) == NameLabel::ORG) --first;
    return first > 0 && is_separator(s, first - 1);
  }
  if (is_separator(s, end) && s.spaced(end + 1)) {
    const auto known = match_known_organisation(s, end + 1);
    if (!known) return false;
    // "Tigros e Esselunga"; with a comma, a third firm: "Tigros, Conad e Esselunga".
    return !s.is_mark(end, ",") || is_separator(s, known->end);
  }
  return false;
}

bool is_domain_ending(std::string_view key) {
  return key == "com" || key == "it" || key == "net" || key == "org" || key == "eu" || key == "de" || key == "fr" ||
         key == "es" || key == "co" || key == "uk" || key == "io";
}

// A web domain of its own is a trade name, whatever the lists say of its word
// ("Hotels.com", "Amazon.it"), but not inside an address. (A word touching digits,
// "Sole365", stays blocked as a code might be.)
std::optional<TokenSpan> trade_spelling(const Scan& s, std::size_t i) {
  if (s.token(i).shape != Shape::Capitalised || !s.is_free(i) || s.is_single_capital(i) || (i > 0 && s.joined(i)) ||
      s.has(i, kFunction | kNever | kTitle | kStreet)) {
    return std::nullopt;
  }
  const std::size_t n = i + 1;
  if (!s.is_kind(n, TokenKind::Period) || !s.joined(n) || !s.is_free(n) || !s.is_word(n + 1) || !s.joined(n + 1) ||
      !s.is_free(n + 1) || s.token(n + 1).shape != Shape::Lower || !is_domain_ending(s.key(n + 1))) {
    return std::nullopt;
  }
  const std::size_t end = n + 2;
  if (s.joined(end) && (s.is_word(end) || s.is_kind(end, TokenKind::Number) ||
                        (s.is_kind(end, TokenKind::Period) && s.is_word(end + 1) && s.joined(end + 1)))) {
    return std::nullopt;
  }
  return TokenSpan{i, end};
}

}  // namespace

std::optional<TokenSpan> match_unknown_brand(const Scan& s, std::size_t i) {
  if (const auto spelt = trade_spelling(s, i)) return spelt;
  if (const auto maker = maker_surname(s, i)) return maker;
  if (!is_unknown(s, i)) return std::nullopt;
  const Token& t = s.token(i);
  const std::string_view key = s.key(i);
  // A trade name's spelling, "InfoJobs", "BTicino", but not "McKay", "DiCaprio", "LaRocca";
  // right after a maker's name, one no ordinary word, it is the maker's product ("Wagner SuperCenter").
  const bool after_name = s.spaced(i) && s.is_capitalised(i - 1) && !s.is_single_capital(i - 1) &&
                          !s.has(i - 1, kWord | kBroadWord | kCommon | kFunction | kNever);
  const std::size_t cue = cue_before(s, i);
  const bool after_platform = cue != i && s.token(cue).shape == Shape::Lower && is_platform_word(s.key(cue));
  if (t.case_mix == CaseMix::Humps && t.shape == Shape::Capitalised && !person_follows(s, i + 1) && !after_name &&
      !after_platform) {
    const bool surname_prefix = key.starts_with("mc") || key.starts_with("mac") || key.starts_with("de") ||
                                key.starts_with("di") || key.starts_with("da") || key.starts_with("la") ||
                                key.starts_with("le") || key.starts_with("lo") || key.starts_with("van") ||
                                key.starts_with("von");
    if (!surname_prefix) return TokenSpan{i, i + 1};
  }
  const std::size_t end = unknown_end(s, i, kMaxWords);
  if (person_follows(s, end)) return std::nullopt;
  // A model after a maker written as a name: "Hilti TX 1000", "Sick IME18"; after
  // another unknown word or a known maker, the word is the model's name ("Daikin Perfera FTXM35R").
  if (t.shape == Shape::Capitalised && s.spaced(i + 1) && is_model_code(s, i + 1) &&
      !(s.spaced(i) && (is_unknown_word(s, i - 1) || s.label_of(i - 1) == NameLabel::ORG))) {
    return TokenSpan{i, i + 1};
  }

  if (const std::size_t k = cue_before(s, i); k != i) {
    const std::string_view cue = s.key(k);
    // "caldaia Immergas"; in capitals, a type before its maker or a plate is none
    // ("Saldatrice TIG Fronius", "motociclo targato EY 56102"), nor an adjective no list
    // holds ("Lenti Oftalmiche").
    const bool type_code = (s.is_upper(i) && s.spaced(i + 1) &&
                            (s.is_capitalised(i + 1) || s.is_kind(i + 1, TokenKind::Number))) ||
                           looks_like_adjective(key);
    if (is_product_word(cue) && !type_code) return TokenSpan{i, with_region(s, i + 1)};
    // Past an ordinary word or a type: "Caldaia Tradizionale Immergas", "pompa circolatore
    // Grundfos", "Saldatrice TIG Fronius"; a word in lower case there is the product's.
    const bool lower = s.token(k).shape == Shape::Lower;
    if (k + 1 == i && k > 0 && s.spaced(k) && s.is_word(k - 1) && is_product_word(s.key(k - 1)) && !type_code &&
        ((s.token(k).shape == s.token(k - 1).shape && (lower || s.has(k, kWord | kBroadWord)) &&
          !s.has(k, kFirstName | kSurname | kMunicipality | kFunction)) ||
         (s.is_upper(k) && s.entry(k) == nullptr))) {
      return TokenSpan{i, i + 1};
    }
    if (is_trade_noun(cue)) return TokenSpan{i, with_region(s, end)};
    // Past an ordinary word in lower case: "assistenza autorizzata Tecnoservice", "fornitore ufficiale Edenred".
    if (k + 1 == i && k > 0 && s.spaced(k) && s.token(k).shape == Shape::Lower && s.is_word(k - 1) &&
        is_trade_noun(s.key(k - 1)) && s.has(k, kWord | kBroadWord) && !s.has(k, kFunction)) {
      return TokenSpan{i, with_region(s, end)};
    }
    if (s.token(k).shape == Shape::Lower) {
      // "presso" names a workplace by itself, unless a person's name stands before it.
      if (cue == "presso") {
        if (k == 0 || s.label_of(k - 1) != NameLabel::PER) return TokenSpan{i, with_region(s, end)};
      } else if (trade_before(s, k) || after_firms_word(s, k)) {
        return TokenSpan{i, with_region(s, end)};
      }
    }
  }
  // "Distributore: Unareti": a noun of trade and a colon.
  if (i >= 2 && s.is_mark(i - 1, ":") && s.is_word(i - 2) && is_trade_noun(s.key(i - 2))) return TokenSpan{i, end};
  if (in_list_of_firms(s, i, end)) return TokenSpan{i, end};
  return std::nullopt;
}

}  // namespace zandrelo::ner_sidecar
