// Place names: municipalities, regions and provinces.
//
// About one Italian municipality in ten is also a word, a first name or a
// surname (Ora, Nove, Bruno, Ferrara). After a preposition such a name is
// taken as the place; standing alone it is taken only when it is a large
// municipality or a region and not an ordinary word.
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

// Whether the sentence holding token i opens in lower case, as chat does
// ("sono a nola"); a letter writes "docente di sostegno" in its sentence.
// Looks back a bounded number of tokens, so the cost stays linear.
bool lower_case_sentence(const Scan& s, std::size_t i) {
  constexpr std::size_t kWindow = 64;
  for (std::size_t k = i; k > 0 && i - k < kWindow;) {
    --k;
    if (s.is_word(k) && s.sentence_start(k)) return s.token(k).shape == Shape::Lower;
  }
  return false;
}

bool is_articled_preposition(std::string_view key) {
  // Asked of most tokens: a WordSet turns nearly all of them away without a comparison.
  static constexpr WordSet words{"nel", "nella", "nelle", "negli", "nei", "dal", "dalla", "dalle", "dagli", "dai",
                             "sul", "sulla", "sulle", "sugli", "sui", "del", "della", "delle", "degli", "dei",
                             "al", "alla", "alle", "agli", "ai"};
  return words.contains(key);
}

// Words that name a part of a town after its name: "Catanzaro Lido", "Vasto
// Marina", "Modena Nord", "Bergamo Alta". One place with the town.
bool is_district_word(std::string_view key) {
  // "Centro" is left out: "Filiale di Lecce Centro" names a branch by its town.
  for (const std::string_view word : {"lido", "marina", "scalo", "nord", "sud", "est", "ovest", "alta", "bassa"}) {
    if (key == word) return true;
  }
  return false;
}

// Whether the town after "di" is the one the place belongs to. A city before
// "di" is not part of another ("Milano di Roma" says two things).
bool is_town_of(const Scan& s, TokenSpan place, const Entry& entry, TokenSpan town) {
  if ((entry.flags & kCity) != 0) return false;
  // Inside a name ("Corale San Gregorio Magno di Trevi", "La Cassa di Ravenna")
  // the town after "di" is where the body stands.
  const std::size_t first = place.first;
  if (s.has(first, kArticle | kFunction) || (first > 0 && s.spaced(first) && s.is_capitalised(first - 1))) return false;
  // "iscritti negli Albi di Ravenna": towns take no article, so after one the word is a noun's plural.
  if (first > 0 && s.spaced(first) && s.is_word(first - 1) &&
      (s.has(first - 1, kArticle) || is_articled_preposition(s.key(first - 1)))) {
    return false;
  }
  // "OPI di Roma": capitals before a town written otherwise are an acronym.
  if (s.is_upper(place.first) != s.is_upper(town.first)) return false;
  const Entry* town_entry = s.phrase_entry(town);
  return town_entry != nullptr && (town_entry->flags & (kFunction | kNever | kCommon | kWord)) == 0;
}

// A place and what makes it a hamlet or a quarter of a town: "Catanzaro Lido",
// "Vasto Marina", "Modena Nord", "Castelluccio di Norcia", "San Leonardo di
// Cutro". A part's word after a town's name, or a small place's name and "di"
// with the town it lies in, are one place. While the place is still only a
// candidate, a longer span would spare it the checks on a lone word, so only
// the strict signs count; once it stands as a place (`confirmed`), looser
// ones are enough to take in its town.
// Whether the place is only a saint's name that opens one town's name ("San Lazzaro").
bool is_saint_short_form(const Scan& s, TokenSpan place) {
  const Entry* entry = s.phrase_entry(place);
  return entry != nullptr && (entry->flags & kSaintShortForm) != 0 && (entry->flags & kMunicipality) == 0;
}

// "Crespino del Lamone", "Tezze di Piave", "Isola del Gran Sasso", "Cassano allo Ionio": a small town
// and the river, the mountain or the area it lies by, in one case, are one place. Token k follows the town.
std::optional<TokenSpan> with_land(const Scan& s, TokenSpan place, std::size_t k) {
  const std::string_view of = s.key(k);
  if (!s.is_word(k) || s.token(k).shape != Shape::Lower || !s.spaced(k + 1) ||
      !(of == "di" || of == "del" || of == "della" || of == "dello" || of == "sul" || of == "sulla" || of == "allo")) {
    return std::nullopt;
  }
  const Entry* town = s.phrase_entry(place);
  if (town == nullptr || (town->flags & kMajorPlace) != 0 || (town->flags & kMunicipality) == 0) return std::nullopt;
  const bool upper = s.is_upper(place.end - 1);
  const auto land = s.longest(k + 1, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kMajorPlace) != 0 && (e.flags & kCity) == 0 && (e.place_case & ~capitals) == 0 && (capitals & 1u) != 0;
  });
  if (!land || s.is_upper(k + 1) != upper || !s.is_free(k + 1)) return std::nullopt;
  // "Borgo San Lorenzo di Toscana" is rare; a place name going on is another name's.
  if (s.spaced(land->end) && s.is_capitalised(land->end)) return std::nullopt;
  return TokenSpan{place.first, land->end};
}

TokenSpan with_hamlet(const Scan& s, TokenSpan place, bool confirmed) {
  // "San Francesco di Paola" is the saint of Paola; a saint's short form takes no town after it.
  if (is_saint_short_form(s, place)) return place;
  std::size_t k = place.end;
  if (!s.spaced(k) || !s.is_free(k)) return place;
  // "Genova Sampierdarena", "Bologna Borgo Panigale": a city and its quarter, in one case, are one place.
  if (s.token(k).shape == s.token(place.end - 1).shape && s.is_capitalised(k)) {
    if (const Entry* town = s.phrase_entry(place); town != nullptr && (town->flags & kCity) != 0) {
      const auto quarter = s.longest(k, [](const Entry& e, std::uint32_t capitals) {
        return (e.flags & kQuarter) != 0 && (e.place_case & ~capitals) == 0;
      });
      if (quarter) return TokenSpan{place.first, quarter->end};
    }
  }
  // "Matera Centrale": a town's main station, as tickets and bookings write it.
  if (s.key(k) == "centrale" && s.token(k).shape == Shape::Capitalised &&
      s.token(place.end - 1).shape == Shape::Capitalised && !(s.spaced(k + 1) && s.is_capitalised(k + 1))) {
    return TokenSpan{place.first, k + 1};
  }
  // "Bologna Centro Congressi": a name goes on, the town is only its place.
  if (is_district_word(s.key(k)) && !(s.spaced(k + 1) && s.is_capitalised(k + 1))) {
    const bool same_case = s.is_capitalised(k) && s.is_upper(k) == s.is_upper(place.end - 1);
    const bool seaside = confirmed && (s.key(k) == "lido" || s.key(k) == "marina" || s.key(k) == "scalo") &&
                         s.token(k).shape == Shape::Capitalised;
    if (same_case || seaside) {
      place = TokenSpan{place.first, k + 1};
      ++k;
      if (!s.spaced(k) || !s.is_free(k)) return place;
    }
  }
  if (const auto land = with_land(s, place, k)) return *land;
  if (s.key(k) != "di" || !s.spaced(k + 1)) return place;
  // A large town before "di" names something of its own ("la Roma di Mourinho").
  const Entry* entry = s.phrase_entry(place);
  if (entry == nullptr || (entry->flags & kMajorPlace) != 0) return place;
  const auto town = s.longest(k + 1, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kMunicipality) != 0 && (e.place_case & ~capitals) == 0 && (capitals & 1u) != 0;
  });
  if (!town) return place;
  const bool hamlet = confirmed && s.token(k).shape == Shape::Lower && s.is_capitalised(place.first) &&
                      !s.has(k + 1, kFunction | kNever | kCommon);
  if (hamlet || is_town_of(s, place, *entry, *town)) return TokenSpan{place.first, town->end};
  return place;
}

// "Borgo Venezia", "Borgo Treviso", "Porta Genova": quarters named after the
// city their old gate or road led to are one place, not that city. The city
// is one word and ends the name ("Borgo Roma Nord" is left to the town).
std::optional<TokenSpan> quarter_named_after_city(const Scan& s, std::size_t i) {
  if (s.token(i).shape != Shape::Capitalised || (s.key(i) != "borgo" && s.key(i) != "porta")) return std::nullopt;
  const std::size_t city = i + 1;
  if (!s.spaced(city) || s.token(city).shape != Shape::Capitalised || !s.is_free(city) || !s.has(city, kCity)) {
    return std::nullopt;
  }
  if (s.spaced(city + 1) && s.is_capitalised(city + 1)) return std::nullopt;
  return TokenSpan{i, city + 1};
}

std::optional<TokenSpan> place_at(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i)) {
    // Chat writes towns in lower case ("sono a cesenatico", "vado a torre
    // annunziata"): a place written all in lower case whose words are no
    // other kind of word; the phrase is called only after a preposition.
    if (!s.is_word(i) || !s.is_free(i)) return std::nullopt;
    // "in borgo Padova", "a porta napoli": a quarter named after the city its gate led to.
    if ((s.key(i) == "borgo" || s.key(i) == "porta") && s.spaced(i + 1) && s.is_free(i + 1) && s.has(i + 1, kCity) &&
        !(s.spaced(i + 2) && s.is_word(i + 2) && s.token(i + 2).shape == s.token(i + 1).shape &&
          s.token(i + 1).shape != Shape::Lower)) {
      return TokenSpan{i, i + 2};
    }
    const auto lower = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
      return (e.flags & (kMunicipality | kSaintShortForm)) != 0 && capitals == 0;
    });
    if (!lower) return std::nullopt;
    // "Sono a fasano": after "a" or "in", a town no list holds as anything else, even where the
    // sentence opens with a capital.
    const bool pure_town_after_a = lower->length() == 1 && i > 0 && s.spaced(i) && s.has(i - 1, kStrongPreposition) &&
                                   s.key(i - 1) != "presso" && (s.entry(i)->flags & ~(kMunicipality | kCity | kSurname)) == 0 &&
                                   s.key(i).size() > 3 && !(s.has(i, kSurname) && after_telling_verb(s, i - 1));
    if (!s.has(i, kMajorPlace) && !pure_town_after_a && !lower_case_sentence(s, i)) return std::nullopt;
    if (lower->length() == 1) {
      constexpr Flags kOther = kFunction | kNever | kCommon | kFirstName | kCue | kTitle | kGreeting | kWord;
      // "fino a brindisi": after "a" or "in" a city is the city, though also a word.
      const bool city_after_a = s.has(i, kCity) && i > 0 && s.has(i - 1, kStrongPreposition);
      // "torno in italia": after "in" a country or a region is the land, though also a first name.
      const bool land_after_in = s.has(i, kMajorPlace) && !s.has(i, kCity) && i > 0 && s.key(i - 1) == "in";
      const Flags other = city_after_a ? (kOther & ~kWord) : land_after_in ? (kOther & ~(kFirstName | kCommon)) : kOther;
      if (s.has(i, other)) return std::nullopt;
      // "da ferri": after "da" a surname is whose place it is.
      if (!s.has(i, kMajorPlace) && s.has(i, kSurname) && s.key(i - 1) == "da") return std::nullopt;
    }
    return lower;
  }
  if (const auto quarter = quarter_named_after_city(s, i)) return quarter;
  const auto place = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & (kMunicipality | kSaintShortForm)) != 0 && (e.place_case & ~capitals) == 0;
  });
  // Viale is a municipality too, but "in Viale della Vittoria" is an
  // address; "Piazza Brembana" is the town.
  if (place && place->length() == 1 && s.has(i, kStreet)) return std::nullopt;
  if (place) return with_hamlet(s, *place, false);
  return place;
}

// "VERBALE DI RIUNIONE": in a heading in capitals, a place that is also an
// ordinary word, after another word in capitals, is the word.
bool word_in_capitals_heading(const Scan& s, std::size_t i) {
  return s.is_upper(i) && i > 0 && s.spaced(i) && s.is_upper(i - 1) && s.has(i, kWord);
}

// The preposition before token i, if any: "a Roma", "ad Asti", "d'Italia".
const Entry* preposition_before(const Scan& s, std::size_t i) {
  if (i == 0) return nullptr;
  if (s.spaced(i) && s.is_word(i - 1) && s.has(i - 1, kPlacePreposition)) return s.entry(i - 1);
  return nullptr;
}

// A small town that is also an ordinary word ("Perito", "Riunione", "Cattolica"),
// where the word reads better: before another capitalised word ("Diploma di
// Perito Agrario"), or in capitals after a weak preposition ("VERBALE DI
// RIUNIONE"), where the capital says nothing. A city keeps its name.
bool is_word_more_than_town(const Scan& s, std::size_t i, bool strong_preposition) {
  if (!s.has(i, kWord) || s.has(i, kCity)) return false;
  if (s.spaced(i + 1) && s.is_capitalised(i + 1)) return true;
  return s.is_upper(i) && !strong_preposition;
}

// Words after which a preposition gives where someone or something is, capitalised or not.
bool is_where_word(std::string_view key) {
  for (const std::string_view word : {"nato", "nata", "nati", "residente", "residenti", "domiciliato", "domiciliata",
                                      "sito", "sita", "siti", "site", "ubicato", "ubicata", "sede", "stabilimento"}) {
    if (key == word) return true;
  }
  return false;
}

// "Amministratore di Sostegno", "Specialista in Medicina dello Sport", "Forgia a
// Carbone": formal texts capitalise the words of a title; a small town that is
// also a word, after a preposition that follows a capitalised word that names
// nothing, inside the sentence, is one of those words. Not after a body or a street that
// a town belongs to ("Comune di Carbone"), nor after a word saying where.
bool word_in_title_phrase(const Scan& s, std::size_t i) {
  if (!s.has(i, kCommon | kWord) || s.has(i, kCity | kMajorPlace)) return false;
  if (i < 2 || !s.spaced(i - 1) || !s.spaced(i) || !s.is_word(i - 2)) return false;
  const std::size_t k = i - 2;
  if (!s.is_capitalised(k) || s.sentence_start(k) || s.is_upper(k) != s.is_upper(i)) return false;
  // Chat capitalises only names ("da ate Bing a Monti").
  if (lower_case_sentence(s, i)) return false;
  if (!s.is_free(k) || s.has(k, kFunction) || is_where_word(s.key(k))) return false;
  // A name before the preposition may own the town ("Rossi di Carbone"); a word no list holds not taken
  // as a name already is a title's.
  constexpr Flags kOwner = kTerritorialHead | kOrgHead | kNamedHead | kBranchHead | kOfficeHead | kStreet |
                           kMunicipality | kMajorPlace | kFirstName | kSurname | kNameAbroad | kKnownOrg | kTitle;
  return !s.has(k, kOwner);
}

// "lavoro a sabaudia o pontinia": in chat a second town, after "o" or "e",
// shares the preposition of a town in lower case taken right before; the
// preposition's entry, or null. The lower-case checks of a lone town still apply.
const Entry* preposition_of_lower_town_before(const Scan& s, std::size_t i) {
  if (i < 3 || s.token(i).shape != Shape::Lower || !s.spaced(i) || !s.spaced(i - 1)) return nullptr;
  if (s.key(i - 1) != "o" && s.key(i - 1) != "e") return nullptr;
  const std::size_t town = i - 2;
  if (!s.is_word(town) || s.is_free(town) || s.is_blocked(town) || s.token(town).shape != Shape::Lower ||
      !s.has(town, kMunicipality)) {
    return nullptr;
  }
  return preposition_before(s, town);
}

// "Aglianico del Vulture", "Dolcetto di Dogliani", "Nero di Troia": a wine named by its grape and
// its land names the wine, not the place.
bool in_wine_name(const Scan& s, std::size_t i) {
  static constexpr WordSet grapes{"aglianico", "vermentino", "nebbiolo", "barbera", "dolcetto", "brunello", "cannonau",
                              "primitivo", "lambrusco", "sangiovese", "moscato", "verdicchio", "greco", "fiano",
                              "falanghina", "vernaccia", "trebbiano", "malvasia", "sagrantino", "cesanese",
                              "grignolino", "refosco", "negroamaro", "nero", "lacrima"};
  if (i < 2 || !s.spaced(i)) return false;
  std::size_t of = i - 1;
  // "Nebbiolo d'Alba": "d" and an apostrophe joined to the land.
  if (s.is_kind(of, TokenKind::Apostrophe) && s.joined(i) && s.joined(of) && of > 1) --of;
  const std::string_view key = s.key(of);
  if (key != "di" && key != "del" && key != "della" && key != "dei" && key != "d") return false;
  const std::size_t grape = of - 1;
  return s.spaced(of) && s.token(grape).shape == Shape::Capitalised && grapes.contains(s.key(grape)) &&
         !s.sentence_start(grape);
}

}  // namespace

bool after_site_word(const Scan& s, std::size_t i) {
  // "stabilimento di Adria", "il sindaco di Alba": a word for a site no person owns, or for a
  // town's people, before "di" makes the name after it the town, though also a first name.
  // A shop or a store may be someone's ("il negozio di Bruno").
  static constexpr WordSet words{"stabilimento", "stabilimenti", "sede", "sedi", "filiale", "filiali", "comune",
                             "territorio", "abitanti", "sindaco", "cittadini", "stazione", "porto", "ospedale",
                             "periferia", "provincia", "diocesi"};
  if (i < 2 || !s.spaced(i) || s.key(i - 1) != "di" || !s.spaced(i - 1)) return false;
  return s.is_word(i - 2) && s.token(i - 2).shape == Shape::Lower && words.contains(s.key(i - 2));
}

std::optional<PlaceMatch> match_place_after_preposition(const Scan& s, std::size_t i) {
  const Entry* preposition = preposition_before(s, i);
  if (preposition == nullptr) preposition = preposition_of_lower_town_before(s, i);
  if (preposition == nullptr) return std::nullopt;
  const auto place = place_at(s, i);
  if (!place || in_wine_name(s, i)) return std::nullopt;
  // "la chiesa di San Lazzaro" is the saint's; "a san lazzaro", "da San Donà" the town.
  if (is_saint_short_form(s, *place) && (preposition->flags & kStrongPreposition) == 0 && s.key(i - 1) != "da") {
    return std::nullopt;
  }
  // "a Ne", "di Lei": a pronoun, not Ne in Liguria or Lei in Sardinia.
  if (place->length() == 1 && s.has(i, kFunction | kNever)) return std::nullopt;
  // "Reparto di Medicina Interna": a place that is also a word, followed by
  // a capitalised word, names something else.
  if (place->length() == 1 && s.has(i, kCommon) && s.spaced(i + 1) && s.is_capitalised(i + 1)) return std::nullopt;
  if (place->length() == 1 && word_in_capitals_heading(s, i)) return std::nullopt;
  if (place->length() == 1 && word_in_title_phrase(s, i)) return std::nullopt;
  if (place->length() == 1 && is_word_more_than_town(s, i, (preposition->flags & kStrongPreposition) != 0)) {
    return std::nullopt;
  }
  return PlaceMatch{with_hamlet(s, *place, true), (preposition->flags & kStrongPreposition) != 0};
}

namespace {

// Words for a spot that a name no list holds follows with "di": "le frazioni di Marcellise",
// "plesso di Savutano", "stazione di Larderello", "parcheggio di Genna Silana".
bool is_spot_word(std::string_view key) {
  static constexpr WordSet words{"frazione", "frazioni", "località", "borgata", "borgate", "contrada", "contrade",
                             "abitato", "plesso", "stazione", "aeroporto", "parcheggio", "spiaggia", "spiagge",
                             "impianti", "paese", "paesino", "borghi"};
  return words.contains(key);
}

// Words whose plural names several spots at once, with or without "di": "le frazioni
// Villacanale e Fontesambuco", "le contrade Rosa Marina e Pilone".
bool is_plural_spot_word(std::string_view key) {
  return key == "frazioni" || key == "contrade" || key == "borgate";
}

// Words after which "a" or "in" gives where someone lives or was born.
bool is_home_word(std::string_view key) {
  static constexpr WordSet words{"residente", "residenti", "nato", "nata", "nati", "nate", "domiciliato", "domiciliata",
                             "domiciliati", "abita", "abitano", "abito", "vive", "vivono", "vivo", "risiede",
                             "risiedono"};
  return words.contains(key);
}

// Where a name no list holds starts at token i: a capitalised word of no list, or a saint's
// word before one ("San Briccio"); the span of up to three such words.
std::optional<TokenSpan> unknown_place_name(const Scan& s, std::size_t i) {
  if (s.token(i).shape != Shape::Capitalised || !s.is_free(i)) return std::nullopt;
  // A first name or a word further on is the name's ("spiaggia di Rena Bianca").
  constexpr Flags kNotPlace = kFunction | kNever | kStreet | kOrgHead | kTitle | kCompanyForm | kCue | kGreeting |
                              kKnownOrg;
  const bool saint = s.has(i, kSaint) && s.spaced(i + 1) && s.token(i + 1).shape == Shape::Capitalised;
  if (!saint && s.entry(i) != nullptr) return std::nullopt;
  std::size_t end = i + 1;
  while (end < i + 3 && s.spaced(end) && s.is_free(end) && s.token(end).shape == Shape::Capitalised &&
         !s.has(end, kNotPlace)) {
    ++end;
  }
  if (saint && end == i + 1) return std::nullopt;
  // "Fornaci di Barga": a hamlet and the town it lies in are one place.
  if (s.spaced(end) && s.key(end) == "di" && s.token(end).shape == Shape::Lower && s.spaced(end + 1)) {
    const auto town = s.longest(end + 1, [](const Entry& e, std::uint32_t capitals) {
      return (e.flags & kMunicipality) != 0 && (e.flags & (kWord | kCommon | kFunction | kNever)) == 0 &&
             (e.place_case & ~capitals) == 0 && (capitals & 1u) != 0;
    });
    if (town && s.is_free(end + 1)) return TokenSpan{i, town->end};
  }
  return TokenSpan{i, end};
}

// The spot word that the name at token i follows: right before it, after "di", or, after a
// plural one, further back over the names already taken and their commas and "e".
std::optional<std::size_t> spot_word_before(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i)) return std::nullopt;
  std::size_t k = i - 1;
  if (s.is_word(k) && s.key(k) == "di" && s.token(k).shape == Shape::Lower && k > 0 && s.spaced(k)) {
    --k;
    // "i residenti di San Nicola": a place's people.
    if (s.is_word(k) && (is_spot_word(s.key(k)) || s.key(k) == "residenti" || s.key(k) == "abitanti")) return k;
    return std::nullopt;
  }
  if (s.is_word(k) && is_plural_spot_word(s.key(k))) return k;
  // "residenti a Chilivani", "nata in Xyz": after a word saying where someone lives.
  if (s.is_word(k) && (s.key(k) == "a" || s.key(k) == "in") && k > 0 && s.spaced(k) && s.is_word(k - 1) &&
      is_home_word(s.key(k - 1))) {
    return k - 1;
  }
  // "frazioni di Pianezze, Marcellise e San Briccio": back over a bounded list.
  if (!(s.is_mark(k, ",") || (s.is_word(k) && (s.key(k) == "e" || s.key(k) == "ed")))) return std::nullopt;
  // The list holds a name taken right before its comma or "e".
  if (k == 0 || !s.is_word(k - 1) || s.is_free(k - 1)) return std::nullopt;
  constexpr std::size_t kReach = 16;
  for (std::size_t steps = 0; k > 0 && steps < kReach; ++steps) {
    --k;
    if (s.is_word(k) && s.token(k).shape == Shape::Lower) {
      if (s.key(k) == "di" && k > 0 && is_plural_spot_word(s.key(k - 1))) return k - 1;
      if (is_plural_spot_word(s.key(k))) return k;
      // "residenti a Chilivani e San Nicola"
      if ((s.key(k) == "a" || s.key(k) == "in") && k > 0 && s.is_word(k - 1) && is_home_word(s.key(k - 1))) return k - 1;
      if (s.key(k) != "e" && s.key(k) != "ed") return std::nullopt;
    } else if (s.is_word(k) ? s.is_free(k) : !s.is_mark(k, ",") && !s.is_kind(k, TokenKind::Apostrophe)) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

// "la metro Loreto", "fermata metro Sesto Rondò": a stop is named after its place, known or not.
std::optional<TokenSpan> stop_name(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1) || s.token(i - 1).shape != Shape::Lower) return std::nullopt;
  const std::string_view cue = s.key(i - 1);
  if (cue != "metro" && cue != "fermata" && cue != "metropolitana") return std::nullopt;
  constexpr Flags kNotPlace = kFunction | kNever | kStreet | kOrgHead | kTitle | kCompanyForm | kCue | kGreeting |
                              kKnownOrg;
  std::size_t end = i;
  while (end < i + 3 && (end == i || s.spaced(end)) && s.is_free(end) && s.token(end).shape == Shape::Capitalised &&
         !s.is_single_capital(end) && !s.has(end, kNotPlace)) {
    ++end;
  }
  if (end == i) return std::nullopt;
  return TokenSpan{i, end};
}

// "lungo la statale 106", "un tratto della statale Adriatica": news name a road by its kind alone,
// after an article, with its number or its name. Not "la scuola statale", nor "la statale per Sestri".
std::optional<TokenSpan> road_by_kind(const Scan& s, std::size_t i) {
  if (s.token(i).shape != Shape::Lower || (s.key(i) != "statale" && s.key(i) != "provinciale") || i == 0 ||
      !s.spaced(i) || !s.spaced(i + 1) || !s.is_free(i + 1)) {
    return std::nullopt;
  }
  const std::string_view article = s.key(i - 1);
  if (article != "la" && article != "della" && article != "sulla" && article != "alla" && article != "dalla" &&
      article != "nella") {
    return std::nullopt;
  }
  const std::size_t n = i + 1;
  if (s.is_kind(n, TokenKind::Number) && s.key(n).size() <= 3) return TokenSpan{i, n + 1};
  if (s.token(n).shape == Shape::Capitalised && !s.has(n, kFunction | kNever | kStreet | kOrgHead | kTitle) &&
      !(s.spaced(n + 1) && s.is_capitalised(n + 1))) {
    return TokenSpan{i, n + 1};
  }
  return std::nullopt;
}

std::optional<TokenSpan> match_place_after_spot_word(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || s.sentence_start(i)) return std::nullopt;
  if (const auto stop = stop_name(s, i)) return stop;
  if (const auto road = road_by_kind(s, i)) return road;
  const auto spot = spot_word_before(s, i);
  if (!spot) return std::nullopt;
  // "Stazione di Posta", "Impianti di Risalita": in a capitalised name the words are its own; a
  // sentence may still open with the spot's word ("Plesso di Savutano").
  if (s.token(*spot).shape != Shape::Lower && !(s.token(*spot).shape == Shape::Capitalised && s.sentence_start(*spot))) {
    return std::nullopt;
  }
  return unknown_place_name(s, i);
}

namespace {

// Whether the item of a list that starts at token i ends with token end - 1: a line's end, a
// comma, a bracket, a full stop, "e", or a dash ("Hotel Il Gabbiano, Taormina (2020-2024)").
bool item_ends_at(const Scan& s, std::size_t end) {
  if (end >= s.size() || s.token(end).gap_before == Gap::Break) return true;
  if (s.is_mark(end, ",") || s.is_mark(end, ".") || s.is_mark(end, ")") || s.is_mark(end, ";")) return true;
  if (s.spaced(end) && (s.is_mark(end, "(") || s.is_kind(end, TokenKind::Hyphen) || s.is_mark(end, "\xE2\x80\x93"))) {
    return true;
  }
  return s.spaced(end) && s.key(end) == "e";
}

}  // namespace

std::optional<TokenSpan> match_place_in_list(const Scan& s, std::size_t i) {
  // "a Molfetta e Giovinazzo", "di Penne e Popoli", "Campobasso, Isernia, Larino e Vasto": after a
  // place and a comma or "e", a town that is also a word or a surname is the next town of the list.
  // After a firm and a comma, a town closing its item is where the firm is: "Ristorante Il
  // Gambero Rosso, Taormina (2020-2024)".
  if (i < 2 || !s.spaced(i) || s.token(i).shape != Shape::Capitalised || !s.is_free(i)) return std::nullopt;
  const std::size_t link = i - 1;
  const bool comma = s.is_mark(link, ",") && s.joined(link);
  const bool conjunction = s.is_word(link) && s.spaced(link) && (s.key(link) == "e" || s.key(link) == "o");
  if ((!comma && !conjunction) || s.sentence_start(i)) return std::nullopt;
  // "via dei Bizantini 15, Nicastro": after a street, its number and a comma, the address's town.
  if (comma && i >= 3 && s.is_kind(i - 2, TokenKind::Number) && s.spaced(i - 2) && !s.is_free(i - 3) &&
      !s.is_blocked(i - 3)) {
    const auto town = place_at(s, i);
    if (town && !s.has(i, kFunction | kNever | kTitle | kCue | kOrgHead) && item_ends_at(s, town->end)) return town;
  }
  const auto before = s.label_ending_at(link);
  if (!before || *before == NameLabel::PER || (*before == NameLabel::ORG && !comma)) return std::nullopt;
  const auto place = place_at(s, i);
  if (!place) return std::nullopt;
  if (*before == NameLabel::ORG && !item_ends_at(s, place->end)) return std::nullopt;
  if (place->length() == 1) {
    if (s.has(i, kFunction | kNever | kTitle | kCue | kStreet | kOrgHead | kNameVerb | kShortForm)) return std::nullopt;
    // "A Milano, Bianchi ha detto": a surname before its verb is the subject, not the next town.
    if (s.has(i, kSurname | kFirstName) && s.spaced(i + 1) && s.has(i + 1, kNameVerb)) return std::nullopt;
    // "a Roma e Paola mi ha detto": a first name only as a city of some weight that closes its item
    // ("a Lisbona, Ginevra e Berna").
    if (s.has(i, kFirstName)) {
      if (!s.has(i, kMajorPlace)) return std::nullopt;
      if (!item_ends_at(s, i + 1)) return std::nullopt;
    }
    // "Roma e Medicina Interna": a word before a capitalised word names something else.
    if (s.has(i, kWord | kCommon) && s.spaced(i + 1) && s.is_capitalised(i + 1)) return std::nullopt;
  }
  return with_hamlet(s, *place, true);
}

bool followed_by_place(const Scan& s, std::size_t end) {
  if (!(s.is_mark(end, ",") && s.joined(end)) && !(s.spaced(end) && s.key(end) == "e")) return false;
  const std::size_t k = end + 1;
  if (!s.spaced(k) || s.token(k).shape != Shape::Capitalised || !s.is_free(k)) return false;
  const auto town = place_at(s, k);
  return town && !s.has(k, kFirstName | kSurname | kFunction | kNever | kCommon);
}

std::optional<TokenSpan> match_province_code(const Scan& s, std::size_t i) {
  // "Faenza (RA)": two capitals alone in brackets, after a word.
  if (i < 2 || s.token(i).shape != Shape::Upper || !s.has(i, kProvinceCode) || s.key(i).size() != 2) return std::nullopt;
  if (!s.is_mark(i - 1, "(") || !s.joined(i) || !s.is_mark(i + 1, ")") || !s.joined(i + 1)) return std::nullopt;
  if (!s.spaced(i - 1) || !s.is_word(i - 2)) return std::nullopt;
  // "Regolamento (CE)": after an ordinary word the capitals are a code.
  if (s.is_free(i - 2) && s.has(i - 2, kWord | kNever | kFunction) && !s.has(i - 2, kMunicipality)) return std::nullopt;
  return TokenSpan{i, i + 1};
}

namespace {

// "(MI)" or "(Ucraina)" right after token end - 1: the province or the
// country of the place before it.
bool bracketed_area_at(const Scan& s, std::size_t end) {
  if (!s.is_mark(end, "(") || !s.spaced(end) || !s.joined(end + 1) || !s.is_mark(end + 2, ")") || !s.joined(end + 2)) {
    return false;
  }
  const std::size_t k = end + 1;
  if (s.is_upper(k) && s.key(k).size() == 2 && s.has(k, kProvinceCode)) return true;
  return s.is_capitalised(k) && s.has(k, kMajorPlace) && !s.has(k, kFunction | kNever);
}

}  // namespace

std::optional<TokenSpan> match_place_before_area(const Scan& s, std::size_t i) {
  // "Vasto (CH)", "nata a Ternopil (Ucraina)", "MONTEVARCHI (AR)": what
  // stands before a province or a country in brackets is a place, even a
  // word or a first name, and even one no list holds.
  if (!s.is_capitalised(i) || !s.is_free(i) || s.has(i, kStreet | kFunction | kNever | kTitle)) return std::nullopt;
  if (const auto known = s.longest(i, [](const Entry& e, std::uint32_t capitals) {
        return (e.flags & kMunicipality) != 0 && (e.place_case & ~capitals) == 0;
      });
      known && bracketed_area_at(s, known->end)) {
    return known;
  }
  if (s.entry(i) == nullptr && !s.is_single_capital(i) && bracketed_area_at(s, i + 1)) return TokenSpan{i, i + 1};
  return std::nullopt;
}

namespace {

// Words for a mountain, a valley, a sea, an island...: with the capitalised
// name after them they are one place ("Monte Mucrone", "Valle Brembana",
// "Mar Tirreno"); "Marina di" and "Porto di" take a town's name.
bool is_geographic_head(std::string_view key) {
  static constexpr WordSet words{"monte", "monti", "valle", "valli", "mar",    "isola",   "isole",   "fiume", "torrente",
                             "punta", "piana", "colli", "lago",  "laghi", "laguna", "golfo", "stretto"};
  return words.contains(key);
}

// Words for a pass, a hill, a gorge, an upland, falls, caves, a bay or a pier ("Passo del
// Tonale", "Colle del Gallo", "Gola di Gorropu", "Pian Grande", "Cascate del Mulino", "Grotte di
// Frasassi", "Molo Angioino"), whose name may open with "di" or "del".
bool is_pass_head(std::string_view key) {
  static constexpr WordSet words{"passo",     "colle",     "gola",        "forca",     "pian",       "cascata",
                             "cascate",   "grotta",    "grotte",      "promontorio", "altopiano", "altipiano",
                             "ghiacciaio", "penisola", "arcipelago",  "baia",      "molo"};
  return words.contains(key);
}

std::optional<TokenSpan> geographic_name(const Scan& s, std::size_t i) {
  if (!s.is_capitalised(i) || !s.is_free(i) || s.is_upper(i) != s.is_upper(i + 1)) return std::nullopt;
  std::size_t k = i + 1;
  const std::string_view head = s.key(i);
  if (head == "marina" || head == "porto") {
    if (!s.spaced(k) || s.key(k) != "di" || !s.is_free(k)) return std::nullopt;
    ++k;
  } else if (is_pass_head(head)) {
    // "Forca di Presta", "Colle del Gallo": the name may open with its preposition.
    const std::string_view of = s.key(k);
    const bool of_word = of == "di" || of == "del" || of == "della" || of == "dello" || of == "dei" || of == "degli" ||
                         of == "delle";
    if (of_word && s.spaced(k) && s.is_free(k) && s.token(k).shape == Shape::Lower && s.spaced(k + 1) &&
        s.is_capitalised(k + 1)) {
      ++k;
    }
  } else if (!is_geographic_head(head)) {
    return std::nullopt;
  }
  std::size_t last = k;
  for (std::size_t count = 0; k < s.size() && s.spaced(k) && s.is_free(k) && count < 5; ++count) {
    if (s.is_capitalised(k) && !s.has(k, kFunction | kNever | kStreet | kOrgHead | kTitle | kCompanyForm)) {
      last = ++k;
    } else if (last > i + 1 && s.is_word(k) && s.token(k).shape == Shape::Lower && s.has(k, kConnector) &&
               s.key(k) != "e" && s.key(k) != "ed" && s.spaced(k + 1) && s.is_capitalised(k + 1)) {
      ++k;
    } else {
      break;
    }
  }
  // "d'Aosta" after "Valle": an apostrophe joined to both words.
  if (last == i + 1 && s.is_word(k) && s.key(k) == "d" && s.spaced(k) && s.is_kind(k + 1, TokenKind::Apostrophe) &&
      s.joined(k + 1) && s.joined(k + 2) && s.is_capitalised(k + 2)) {
    last = k + 3;
  }
  if (last <= i + 1 || ((head == "marina" || head == "porto") && last == i + 2)) return std::nullopt;
  return TokenSpan{i, last};
}

// "Hotel Miramare - Cattolica": a name alone after a dash, ending the line,
// is where the venue before it stands.
bool closes_address_line(const Scan& s, std::size_t i) {
  const bool dash_before = i > 0 && s.spaced(i) && (s.is_kind(i - 1, TokenKind::Hyphen) || s.is_mark(i - 1, "\xE2\x80\x93"));
  return dash_before && (i + 1 >= s.size() || s.token(i + 1).gap_before == Gap::Break);
}

}  // namespace

namespace {

// Countries, regions and areas take an article, towns do not: chat writes
// "arrivano dalla germania", "torna nelle filippine", "sui navigli".
// A chat also names them by the article alone: "il visto per il canada", "la germania è lontana".
std::optional<TokenSpan> lower_case_area_after_article(const Scan& s, std::size_t i) {
  if (!s.is_word(i) || !s.is_free(i) || s.token(i).shape != Shape::Lower || i == 0) return std::nullopt;
  // "nell'alto adige", "dall'umbria": the article elided before the name.
  std::size_t before = i - 1;
  if (s.is_kind(before, TokenKind::Apostrophe) && s.joined(i) && s.joined(before) && before > 0) {
    --before;
  } else if (!s.spaced(i)) {
    return std::nullopt;
  }
  if (!s.is_word(before) || s.token(before).shape != Shape::Lower) return std::nullopt;
  const std::string_view elided = s.key(before);
  const bool elided_preposition = before + 1 < i && (elided == "nell" || elided == "dall" || elided == "sull" ||
                                                     elided == "dell" || elided == "all");
  const bool elided_article = before + 1 < i && elided == "l";  // "l'italia è bella"
  if (before + 1 < i && !elided_preposition && !elided_article) return std::nullopt;
  const std::string_view article = elided_preposition ? std::string_view("nel")
                                   : elided_article   ? std::string_view("la")
                                                      : s.key(before);
  if (!is_articled_preposition(article) && !((article == "il" || article == "la") && lower_case_sentence(s, i))) {
    return std::nullopt;
  }
  // Quarters take the article too: "al vomero", "nel rione sanità", "alla garbatella".
  const bool articled = is_articled_preposition(article);
  const auto area = s.longest(i, [articled](const Entry& e, std::uint32_t capitals) {
    const bool land = (e.flags & kMajorPlace) != 0 && (e.flags & kCity) == 0;
    return (land || (articled && (e.flags & kQuarter) != 0)) && capitals == 0;
  });
  if (!area) return std::nullopt;
  constexpr Flags kOther = kFunction | kNever | kCommon | kFirstName | kSurname | kCue | kTitle | kGreeting | kWord |
                           kLowerWord;
  if (area->length() == 1 && s.has(i, kOther)) return std::nullopt;
  // "della oxford university press": more words no list holds make a firm's name.
  if (s.spaced(area->end) && s.is_word(area->end) && s.entry(area->end) == nullptr) return std::nullopt;
  return area;
}

}  // namespace

namespace {

// Chat writes lakes, valleys and seaside quarters in lower case: "lago d'iseo",
// "val d'orcia", "marina di pietrasanta". The head, "di" or "d'", and a place
// of the lists; after "d'" also a word no list holds.
std::optional<TokenSpan> lower_geographic_name(const Scan& s, std::size_t i) {
  const std::string_view head = s.key(i);
  if (head != "lago" && head != "val" && head != "valle" && head != "marina" && head != "isola" && head != "monte") {
    return std::nullopt;
  }
  std::size_t k = i + 1;
  bool elided = false;
  if (!s.spaced(k)) return std::nullopt;
  if (s.key(k) == "d" && s.spaced(k) && s.is_kind(k + 1, TokenKind::Apostrophe) && s.joined(k + 1) && s.joined(k + 2)) {
    k += 2;
    elided = true;
  } else if ((s.key(k) == "di" || s.key(k) == "del") && s.spaced(k) && s.spaced(k + 1)) {
    ++k;
  } else {
    return std::nullopt;
  }
  if (!s.is_word(k) || s.token(k).shape != Shape::Lower || !s.is_free(k) || !s.is_free(k - 1)) return std::nullopt;
  if (s.has(k, kFunction | kNever)) return std::nullopt;
  const auto town = s.longest(k, [](const Entry& e, std::uint32_t capitals) {
    return (e.flags & kMunicipality) != 0 && capitals == 0;
  });
  if (town) return TokenSpan{i, town->end};
  if (elided && s.entry(k) == nullptr && s.key(k).size() >= 3) return TokenSpan{i, k + 1};
  return std::nullopt;
}

// "Acciai Speciali Terni", "Corecom Basilicata", "Oggi Treviso": a place right after a capitalised
// word inside a sentence, with nothing between, ends a name no list holds (a firm's, a paper's).
// Not after a word for a place's part or kind ("Borgo", "Lago"), which its own rules read.
// Words before a region or a country that name a part of it: "Alta Valtellina", "Nord Italia", "Basso Lazio".
bool is_area_part_word(std::string_view key) {
  for (const std::string_view word : {"alta", "alto", "bassa", "basso", "nord", "sud", "centro", "media", "medio"}) {
    if (key == word) return true;
  }
  return false;
}

// "Alta Valtellina", "Nord Italia": the part's word before a region or a country, in its case.
TokenSpan with_area_part(const Scan& s, TokenSpan place) {
  const std::size_t i = place.first;
  if (i == 0 || !s.spaced(i) || !s.is_free(i - 1) || !s.is_capitalised(i - 1) || !is_area_part_word(s.key(i - 1)) ||
      s.is_upper(i - 1) != s.is_upper(i)) {
    return place;
  }
  const Entry* entry = s.phrase_entry(place);
  if (entry == nullptr || (entry->flags & kMajorPlace) == 0 || (entry->flags & kCity) != 0) return place;
  return TokenSpan{i - 1, place.end};
}

bool ends_unknown_name(const Scan& s, TokenSpan place) {
  const std::size_t i = place.first;
  if (i > 0 && s.spaced(i) && s.is_free(i - 1) && s.is_capitalised(i - 1) && !s.sentence_start(i - 1) &&
      !is_area_part_word(s.key(i - 1)) &&
      s.is_upper(i - 1) == s.is_upper(i) && !s.is_single_capital(i - 1) &&
      !s.has(i - 1, kStreet | kMunicipality | kMajorPlace | kTitle | kSaint)) {
    return true;
  }
  // "Firenze Today", "Montepulciano Bene Comune": a town of one word before a capitalised word that
  // names nothing, inside a sentence, opens a name.
  // A postcode before it, or a wider gap after it, makes it a field of an address ("10126 Torino   Nazionalità").
  const std::size_t n = place.end;
  if (place.length() != 1 || s.sentence_start(i) || !s.spaced(n) || !s.is_free(n) ||
      s.token(n).shape != Shape::Capitalised || s.token(i).shape != Shape::Capitalised ||
      s.token(n).start != s.token(i).end + 1 || (i > 0 && s.is_kind(i - 1, TokenKind::Number))) {
    return false;
  }
  return !s.has(n, kStreet | kMunicipality | kMajorPlace | kFunction | kNever | kTitle | kSaint | kFirstName | kSurname) &&
         !is_district_word(s.key(n));
}

std::optional<TokenSpan> standalone_place(const Scan& s, std::size_t i) {
  if (s.is_word(i) && s.token(i).shape == Shape::Lower && s.is_free(i) && lower_case_sentence(s, i)) {
    if (const auto lake = lower_geographic_name(s, i)) return lake;
  }
  if (!s.is_capitalised(i)) return lower_case_area_after_article(s, i);  // else lower case only after a preposition
  if (const auto geographic = geographic_name(s, i)) {
    // A town whose name starts so ("Monte San Biagio") is the town.
    const auto town = place_at(s, i);
    return town && town->end >= geographic->end ? town : geographic;
  }
  const auto place = place_at(s, i);
  if (!place) return std::nullopt;
  if (is_saint_short_form(s, *place)) return std::nullopt;
  // A place joined by a hyphen stays whole: its words alone would read as other names ("Emilia").
  bool hyphenated = false;
  for (std::size_t k = place->first; k < place->end && !hyphenated; ++k) hyphenated = s.is_kind(k, TokenKind::Hyphen);
  if (!hyphenated && ends_unknown_name(s, *place)) return std::nullopt;
  if (const TokenSpan part = with_area_part(s, *place); part.first != place->first) return part;
  if (place->length() > 1) return place;  // "Reggio Emilia", "San Donato Milanese"
  const Entry* entry = s.entry(i);
  if (entry == nullptr || (entry->flags & (kFunction | kNever | kShortForm)) != 0) return std::nullopt;
  // "Camerino, 14 dicembre": a town that is also a word heads a dated line at a line's start only.
  if ((entry->flags & kCommon) != 0) {
    const bool dated = i + 2 < s.size() && s.is_mark(i + 1, ",") && s.joined(i + 1) &&
                       s.is_kind(i + 2, TokenKind::Number) && (i == 0 || s.token(i).gap_before == Gap::Break);
    return dated ? std::optional<TokenSpan>(place) : std::nullopt;
  }
  if (word_in_capitals_heading(s, i)) return std::nullopt;
  const bool major = (entry->flags & kMajorPlace) != 0;
  if ((entry->flags & (kFirstName | kSurname)) != 0 && !major) return std::nullopt;
  // A capitalised word opening a sentence says little; a dateline ("Lodi,
  // 3 marzo") or a large town says more.
  // A dateline also ends in a dash: "ORBETELLO – Il WWF".
  const bool dateline = s.is_mark(i + 1, ",") ||
                        (s.spaced(i + 1) && (s.is_kind(i + 1, TokenKind::Hyphen) || s.is_mark(i + 1, "\xE2\x80\x93") ||
                                             s.is_mark(i + 1, "\xE2\x80\x94")));
  if (s.sentence_start(i) && !major && !dateline) return std::nullopt;
  // "Brindisi di saluto", "Oggetto: Riunione": an ordinary word opening a sentence.
  if (s.sentence_start(i) && (entry->flags & kWord) != 0 && !dateline) return std::nullopt;
  // Alone, a town or a country that is also a word is the word ("entro Quindici
  // giorni", "VERBALE DI RIUNIONE"), unless it is a city or a dateline.
  if ((entry->flags & kWord) != 0 && (entry->flags & kCity) == 0 && !dateline && !closes_address_line(s, i)) {
    return std::nullopt;
  }
  return place;
}

}  // namespace

std::optional<TokenSpan> match_standalone_place(const Scan& s, std::size_t i) {
  const auto place = standalone_place(s, i);
  if (!place || in_wine_name(s, i)) return std::nullopt;
  return with_hamlet(s, *place, true);
}

}  // namespace zandrelo::ner_sidecar
