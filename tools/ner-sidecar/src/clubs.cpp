// Sports clubs named by their sport and their town, or by a club word and
// their town: "Cagliari Calcio", "bologna basket", "Rugby Parma", "Volley
// San Donato", "Boxe Vesuviana", "Virtus Verona", "Pro Recco", "AS Roma".
//
// A town with its sport is a club, never the town; the club words are Latin
// and English words clubs take ("Virtus", "Libertas", "Sporting").
#include "passes.hpp"
#include "word_set.hpp"

namespace zandrelo::ner_sidecar {
namespace {

constexpr std::string_view kSports[] = {"calcio", "basket", "volley", "pallavolo", "pallacanestro", "pallanuoto",
                                        "rugby", "hockey", "baseball", "softball", "atletica", "scherma", "boxe",
                                        "pugilistica", "futsal", "calcetto", "handball", "pallamano", "ciclistica",
                                        "podistica"};
constexpr std::string_view kClubWords[] = {"virtus", "union", "sporting", "atletico", "real", "dinamo", "fortitudo",
                                           "libertas", "pro", "juve", "audace", "robur", "fulgor", "folgore", "vis",
                                           "polisportiva"};
// Club words that name one club alone, as fans call it: "la virtus", "forza fortitudo".
bool is_lone_club_word(std::string_view key) { return key == "virtus" || key == "fortitudo" || key == "libertas"; }
// The clubs of towns that are feminine as their towns are, so only an article tells them:
// "la roma", "contro la lazio" (the region is masculine: "il lazio").
constexpr std::string_view kFeminineClubs[] = {"roma", "lazio"};
bool is_feminine_club(std::string_view key) { return key == "roma" || key == "lazio"; }

// Words of fans and matches after which a town with its article is the club:
// "tifoso della lazio", "abbonamento al torino", "la partita della dinamo".
constexpr std::string_view kFansWords[] = {"tifoso", "tifosa", "tifosi", "tifose", "abbonamento", "abbonato",
                                           "abbonata", "abbonati", "partita", "partite", "maglia", "sciarpa",
                                           "curva", "gol"};
// Clubs as fans call them, never alone: "il toro" is a bull, "la viola" a flower. "juve" and
// "samp" are known names, read whole elsewhere ("juve stabia").
bool is_fans_nickname(std::string_view key) {
  return key == "toro" || key == "dinamo" || key == "olimpia" || key == "viola";
}

// Club forms before the town, in capitals: "AS Roma", "US Lecce", "SSC Napoli".
constexpr std::string_view kClubAcronyms[] = {"as", "ac", "us", "ss", "ssc", "usd", "asd", "acd", "ssd", "fc", "usc"};

bool is_sport(std::string_view key) {
  static constexpr WordSet words{kSports};
  return words.contains(key);
}

bool is_club_word(std::string_view key) {
  static constexpr WordSet words{kClubWords};
  return words.contains(key);
}

bool is_club_acronym(std::string_view key) {
  static constexpr WordSet words{kClubAcronyms};
  return words.contains(key);
}

// The words a club's article goes with: "il volley san donato", "contro la virtus verona".
bool after_article(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1)) return false;
  static constexpr WordSet words{"il", "lo", "la", "del", "dello", "della", "al", "allo", "alla", "dal", "dalla",
                                  "nel", "nella", "col", "contro", "vs", "forza", "sul", "sulla"};
  return words.contains(s.key(i - 1));
}

bool is_one_of_articles(std::string_view key) {
  static constexpr WordSet words{"il", "lo", "la", "del", "dello", "della", "al", "allo", "alla"};
  return words.contains(key);
}

// The feminine article or the fans' cry before a club: "la roma", "della lazio", "forza roma".
bool after_feminine_article(const Scan& s, std::size_t i) {
  if (i == 0 || !s.spaced(i) || !s.is_word(i - 1)) return false;
  static constexpr WordSet words{"la", "della", "alla", "dalla", "nella", "sulla", "forza"};
  return words.contains(s.key(i - 1));
}

// A word after the town that makes it the town of a time or a kind: "la roma antica", "la roma dei papi".
bool qualifies_town(const Scan& s, std::size_t k) {
  if (k >= s.size() || s.token(k).gap_before == Gap::Break || !s.is_word(k)) return false;
  static constexpr WordSet words{"di", "del", "della", "dei", "degli", "delle", "d", "antica", "imperiale", "barocca",
                             "bene", "nord", "sud", "est", "ovest", "centro", "capitale", "città", "che"};
  return words.contains(s.key(k));
}

// Same case as the first word: all lower in chat, capitalised in writing.
bool same_case(const Scan& s, std::size_t first, std::size_t k) {
  return (s.token(first).shape == Shape::Lower) == (s.token(k).shape == Shape::Lower);
}

// A town at k in the case of `first`, one past its end, or k.
std::size_t town_end(const Scan& s, std::size_t first, std::size_t k) {
  if ((k != first && !s.spaced(k)) || !s.is_free(k) || !s.is_word(k) || !same_case(s, first, k)) return k;
  // A quarter or a parish by its saint: "volley san donato".
  if (s.has(k, kSaint) && s.spaced(k + 1) && s.is_free(k + 1) && s.has(k + 1, kFirstName) && same_case(s, first, k + 1) &&
      !s.longest_with(k, kMunicipality)) {
    return k + 2;
  }
  const auto town = s.longest_with(k, kMunicipality);
  if (!town || is_sport(s.key(k))) return k;  // Calcio is a town too
  for (std::size_t j = k; j < town->end; ++j) {
    if (s.is_word(j) && !s.has(j, kFunction | kSaint) && !same_case(s, first, j)) return k;
  }
  return town->end;
}

// A place's adjective or a word no list holds, capitalised: "Vesuviana", "Libertas".
bool is_club_name_word(const Scan& s, std::size_t k) {
  if (!s.spaced(k) || !s.is_free(k) || s.token(k).shape != Shape::Capitalised) return false;
  if (s.has(k, kFunction | kNever | kTitle | kStreet | kOrgHead | kFirstName)) return false;
  const std::string_view key = s.key(k);
  if (s.entry(k) == nullptr) return true;
  for (const std::string_view end : {"ese", "ana", "ano", "ina", "ino", "ense", "ensis"}) {
    if (key.size() > 5 && key.ends_with(end)) return true;
  }
  return false;
}

// One past a capitalised word of the club's own after its town: "Pallavolo Padova Libertas".
std::size_t with_club_name(const Scan& s, std::size_t end) {
  return is_club_name_word(s, end) && !s.is_capitalised(end + 1) ? end + 1 : end;
}

// The club after a fans' word and its article at i: "tifoso della lazio", "abbonamento al toro".
// A town that is an ordinary word stays a word in lower case: "la partita del paese".
std::optional<TokenSpan> fans_club(const Scan& s, std::size_t i) {
  static constexpr WordSet fans{kFansWords};
  if (!fans.contains(s.key(i)) || !s.spaced(i + 1) || !s.is_word(i + 1) || !s.is_free(i + 1) ||
      !is_one_of_articles(s.key(i + 1))) {
    return std::nullopt;
  }
  const std::size_t k = i + 2;
  if (!s.spaced(k) || !s.is_word(k) || !s.is_free(k) || s.is_upper(k) || s.has(k, kFunction | kNever)) {
    return std::nullopt;
  }
  const bool lower = s.token(k).shape == Shape::Lower;
  std::size_t end = k;
  if (is_fans_nickname(s.key(k))) {
    end = k + 1;
  } else if (!(lower && s.has(k, kWord))) {
    end = town_end(s, k, k);
  }
  if (end == k) return std::nullopt;
  // "la maglia della roma antica", "tifosi del torino di sopra": the town's own words go on.
  if (qualifies_town(s, end) || (s.spaced(end) && s.is_word(end) && !lower && s.is_capitalised(end))) return std::nullopt;
  return TokenSpan{k, end};
}

}  // namespace

bool is_sport_word(std::string_view key) {
  // Disciplines a school or a course teaches, with the sports clubs are named by.
  static constexpr WordSet disciplines{"nuoto", "tennis", "danza", "ginnastica", "judo", "karate", "equitazione",
                                   "ciclismo", "pattinaggio", "arrampicata"};
  return is_sport(key) || disciplines.contains(key);
}

std::size_t next_club_word(const Scan& s, std::size_t from) {
  // One look per word: the sports, the club words and the club forms together.
  static constexpr WordSet any{kSports, kClubWords, kClubAcronyms, kFeminineClubs, kFansWords};
  std::size_t k = from;
  while (k < s.size() && !(s.is_word(k) && any.contains(s.key(k)))) ++k;
  return k;
}

std::optional<TokenSpan> match_sports_club(const Scan& s, std::size_t i) {
  // Most words are small ones: no club starts there.
  if (!s.is_word(i) || !s.is_free(i) || s.has(i, kFunction | kNever)) return std::nullopt;
  const bool lower = s.token(i).shape == Shape::Lower;
  const std::string_view key = s.key(i);
  if (const auto fans = fans_club(s, i)) return fans;
  if (is_feminine_club(key)) {
    // "la Roma-Napoli" is a road or a line; "la roma che amo" may be the town, "la lazio che vince" never is.
    if (!after_feminine_article(s, i) || (key == "roma" && qualifies_town(s, i + 1)) ||
        (s.joined(i + 1) && s.is_kind(i + 1, TokenKind::Hyphen))) {
      return std::nullopt;
    }
    return TokenSpan{i, i + 1};
  }
  // The sport or the club word first: "Rugby Parma", "Volley San Donato", "Virtus Verona".
  if (is_sport(key) || is_club_word(key)) {
    if (lower && !after_article(s, i)) return std::nullopt;
    if (const std::size_t end = town_end(s, i, i + 1); end > i + 1) return TokenSpan{i, lower ? end : with_club_name(s, end)};
    // "Boxe Vesuviana", "Atletica Appennino".
    if (!lower && is_sport(key) && is_club_name_word(s, i + 1)) return TokenSpan{i, i + 2};
    // "grande Virtus!!", "la virtus al palazzetto": the club by its word alone, the name ended.
    if (is_lone_club_word(key) && (i + 1 >= s.size() || !s.spaced(i + 1) || !s.is_word(i + 1) ||
                                   s.token(i + 1).shape == Shape::Lower || s.token(i + 1).gap_before == Gap::Break)) {
      return TokenSpan{i, i + 1};
    }
    return std::nullopt;
  }
  if (!lower && s.is_upper(i) && is_club_acronym(key) && s.spaced(i + 1)) {
    if (const std::size_t end = town_end(s, i + 1, i + 1); end > i + 1 && !s.is_upper(i + 1)) {
      return TokenSpan{i, end};
    }
    return std::nullopt;
  }
  // The town first: "Cagliari Calcio", "bologna basket".
  if (!s.has(i, kMunicipality)) return std::nullopt;
  bool sport_ahead = false;  // before reading the town's name, which costs more
  for (std::size_t k = i + 1; k <= i + 4 && k < s.size() && !sport_ahead; ++k) {
    sport_ahead = s.is_word(k) && is_sport(s.key(k));
  }
  if (!sport_ahead) return std::nullopt;
  const std::size_t end = town_end(s, i, i);
  if (end == i || !s.spaced(end) || !s.is_word(end) || !is_sport(s.key(end)) || !same_case(s, i, end)) {
    return std::nullopt;
  }
  return TokenSpan{i, end + 1};
}

}  // namespace zandrelo::ner_sidecar
