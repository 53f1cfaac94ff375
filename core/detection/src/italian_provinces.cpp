/*
 * Checks a province's two-letter code and finds its names in text, all from one table where a code
 * may appear with several names. is_province_code scans the table for the code, province_name_at
 * takes the longest name that starts at a position and ends a word, and province_name_before tests
 * whether a name of a given code ends just before a position. All three walk the whole table, and
 * name matching goes through name_length_at, so a name's length in the text can exceed its length
 * in the table.
 */
#include "italian_provinces.hpp"

#include <array>

#include "phrase_reader.hpp"

namespace zandrelo::detection {
namespace {

// Codes repeat across entries: "MS" has four names, and each one is matched on its own.
struct Name {
  std::string_view code;
  std::string_view name;  // in lower case where ASCII
};

// Every code with the names it goes by: the chief town, the province's own
// name where it differs, and the usual spellings of both.
constexpr Name kNames[] = {
    {"AG", "agrigento"},
    {"AL", "alessandria"},
    {"AN", "ancona"},
    {"AO", "aosta"},
    {"AO", "valle d'aosta"},
    {"AP", "ascoli piceno"},
    {"AQ", "l'aquila"},
    {"AR", "arezzo"},
    {"AT", "asti"},
    {"AV", "avellino"},
    {"BA", "bari"},
    {"BG", "bergamo"},
    {"BI", "biella"},
    {"BL", "belluno"},
    {"BN", "benevento"},
    {"BO", "bologna"},
    {"BR", "brindisi"},
    {"BS", "brescia"},
    {"BT", "barletta-andria-trani"},
    {"BT", "barletta andria trani"},
    {"BZ", "bolzano"},
    {"BZ", "alto adige"},
    {"CA", "cagliari"},
    {"CB", "campobasso"},
    {"CE", "caserta"},
    {"CH", "chieti"},
    {"CI", "carbonia-iglesias"},
    {"CI", "carbonia iglesias"},
    {"CL", "caltanissetta"},
    {"CN", "cuneo"},
    {"CO", "como"},
    {"CR", "cremona"},
    {"CS", "cosenza"},
    {"CT", "catania"},
    {"CZ", "catanzaro"},
    {"EN", "enna"},
    {"FC", "forl\xC3\xAC-cesena"},
    {"FC", "forl\xC3\xAC cesena"},
    {"FC", "forli-cesena"},
    {"FC", "forli cesena"},
    {"FC", "forl\xC3\xAC"},
    {"FE", "ferrara"},
    {"FG", "foggia"},
    {"FI", "firenze"},
    {"FM", "fermo"},
    {"FR", "frosinone"},
    {"GE", "genova"},
    {"GO", "gorizia"},
    {"GR", "grosseto"},
    {"IM", "imperia"},
    {"IS", "isernia"},
    {"KR", "crotone"},
    {"LC", "lecco"},
    {"LE", "lecce"},
    {"LI", "livorno"},
    {"LO", "lodi"},
    {"LT", "latina"},
    {"LU", "lucca"},
    {"MB", "monza e della brianza"},
    {"MB", "monza e brianza"},
    {"MB", "monza brianza"},
    {"MB", "monza"},
    {"MC", "macerata"},
    {"ME", "messina"},
    {"MI", "milano"},
    {"MN", "mantova"},
    {"MO", "modena"},
    {"MS", "massa-carrara"},
    {"MS", "massa carrara"},
    {"MS", "massa"},
    {"MS", "carrara"},
    {"MT", "matera"},
    {"NA", "napoli"},
    {"NO", "novara"},
    {"NU", "nuoro"},
    {"OG", "ogliastra"},
    {"OR", "oristano"},
    {"OT", "olbia-tempio"},
    {"OT", "olbia tempio"},
    {"PA", "palermo"},
    {"PC", "piacenza"},
    {"PD", "padova"},
    {"PE", "pescara"},
    {"PG", "perugia"},
    {"PI", "pisa"},
    {"PN", "pordenone"},
    {"PO", "prato"},
    {"PR", "parma"},
    {"PT", "pistoia"},
    {"PU", "pesaro e urbino"},
    {"PU", "pesaro-urbino"},
    {"PU", "pesaro urbino"},
    {"PU", "pesaro"},
    {"PU", "urbino"},
    {"PV", "pavia"},
    {"PZ", "potenza"},
    {"RA", "ravenna"},
    {"RC", "reggio di calabria"},
    {"RC", "reggio calabria"},
    {"RE", "reggio nell'emilia"},
    {"RE", "reggio emilia"},
    {"RG", "ragusa"},
    {"RI", "rieti"},
    {"RM", "roma"},
    {"RN", "rimini"},
    {"RO", "rovigo"},
    {"SA", "salerno"},
    {"SI", "siena"},
    {"SO", "sondrio"},
    {"SP", "la spezia"},
    {"SP", "spezia"},
    {"SR", "siracusa"},
    {"SS", "sassari"},
    {"SU", "sud sardegna"},
    {"SV", "savona"},
    {"TA", "taranto"},
    {"TE", "teramo"},
    {"TN", "trento"},
    {"TO", "torino"},
    {"TP", "trapani"},
    {"TR", "terni"},
    {"TS", "trieste"},
    {"TV", "treviso"},
    {"UD", "udine"},
    {"VA", "varese"},
    {"VB", "verbano-cusio-ossola"},
    {"VB", "verbano cusio ossola"},
    {"VB", "verbania"},
    {"VC", "vercelli"},
    {"VE", "venezia"},
    {"VI", "vicenza"},
    {"VR", "verona"},
    {"VS", "medio campidano"},
    {"VT", "viterbo"},
    {"VV", "vibo valentia"},
};

// "l'aquila" also as "L’Aquila": the typographic apostrophe is three bytes.
std::size_t name_length_at(std::string_view text, std::size_t pos, std::string_view name) {
  std::size_t t = pos;
  for (const char c : name) {
    // Only an apostrophe in the name may match the typographic one, which moves the text three
    // bytes ahead for one name byte.
    if (c == '\'' && text.substr(t, 3) == "\xE2\x80\x99") {
      t += 3;
      continue;
    }
    // The name is compared with the folded text byte, so a capital in the text matches the
    // lower-case name. Running past the text's end means no match.
    if (t >= text.size() || fold(text[t]) != c) return 0;
    ++t;
  }
  // This is the length in the text, not in the name: "l'aquila" is 8 bytes, but it returns 10 on
  // "L’Aquila".
  return t - pos;
}

}  // namespace

bool is_province_code(std::string_view code) {
  // This is a linear scan. A code listed several times is found at its first entry.
  for (const Name& n : kNames)
    if (n.code == code) return true;
  return false;
}

std::size_t province_name_at(std::string_view text, std::size_t pos) {
  std::size_t best = 0;
  // Without this guard, text[pos] would be read past the end.
  if (pos >= text.size()) return 0;
  const char first = fold(text[pos]);
  for (const Name& n : kNames) {
    // This is a cheap filter on the first byte before the full comparison, and it assumes no name
    // is empty.
    if (n.name[0] != first) continue;
    const std::size_t length = name_length_at(text, pos, n.name);
    // Keeping the longest match makes "Monza e Brianza" win over "monza". word_ends rejects a name
    // that is only the start of a longer word, such as "roma" in "romano".
    if (length > best && word_ends(text, pos + length)) best = length;
  }
  return best;
}

bool province_name_before(std::string_view text, std::size_t end, std::string_view code) {
  while (end > 0 && text[end - 1] == ' ') --end;
  // Trailing blanks were dropped just above, so "Roma (RM)" tests the name against the text before
  // the space.
  for (const Name& n : kNames) {
    if (n.code != code) continue;
    // The name is at most as long in the text as three bytes per apostrophe more.
    for (std::size_t extra = 0; extra <= 2; extra += 2) {
      // With extra 0 it tries the plain spelling; with extra 2 it tries one typographic
      // apostrophe, as in "L’Aquila", 8 + 2 = 10 bytes.
      const std::size_t length = n.name.size() + extra;
      // This keeps end - length from wrapping below zero.
      if (length > end) continue;
      const std::size_t start = end - length;
      // Equality makes the name end exactly at end. The byte before it must not be a word byte, so
      // "xroma" does not count as "roma".
      if (name_length_at(text, start, n.name) == length && (start == 0 || !is_word_byte(text[start - 1])))
        return true;
    }
  }
  return false;
}

}  // namespace zandrelo::detection
