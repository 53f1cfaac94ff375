// lexicon.hpp — every phrase the recogniser knows, with what it may be.
//
// One table holds the gazetteers (first names, surnames, municipalities,
// regions and provinces) and the grammar words (titles, organisation heads,
// company forms, street words, prepositions, particles, and the words that
// are never, or only with support, a name). A phrase is stored under the
// lookup key of its tokens (tokens.hpp), with single blanks between words,
// and the flags of every list it came from, in a trie over word ids, so a
// longest match stops as soon as no phrase can continue. The broad word list
// takes no node: its words only mark their key in the same hash table.
//
// The lists never change while the program runs, so the build turns them
// into constant tables (lexicon_builder.hpp builds them, the generator
// writes them out as C++): the program reads them in place, with nothing to
// build at start and nothing to free at exit.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace zandrelo::ner_sidecar {

using Flags = std::uint64_t;

enum Flag : Flags {
  kFirstName = Flags{1} << 0,
  kSurname = Flags{1} << 1,
  kMunicipality = Flags{1} << 2,
  kMajorPlace = Flags{1} << 3,         // a large municipality, a region or a province
  kFunction = Flags{1} << 4,           // articles, prepositions, pronouns...: never a name
  kCommon = Flags{1} << 5,             // also an ordinary word: a name only with support
  kNever = Flags{1} << 6,              // months, document words...: never a name
  kParticle = Flags{1} << 7,           // de, di, lo, d'... inside a surname
  kTitle = Flags{1} << 8,              // Sig., Dott.ssa, Avv....: a person name follows
  kCue = Flags{1} << 9,                // paziente, sottoscritto...: a person name may follow
  kOrgHead = Flags{1} << 10,           // Tribunale, Banca, ASL...: starts an organisation
  kOrgComplete = Flags{1} << 11,       // an organisation by itself (INPS)
  kOrgNumbered = Flags{1} << 12,       // may end in a number (ASL Roma 1)
  kCompanyForm = Flags{1} << 13,       // S.p.A., Srl...: ends an organisation
  kStreet = Flags{1} << 14,            // via, piazza...: the following name is an address
  kPlacePreposition = Flags{1} << 15,  // a, di, da, in, presso... before a place
  kStrongPreposition = Flags{1} << 16, // a, in, presso: a place rather than a first name
  kSaint = Flags{1} << 17,             // San, Santa...: a saint's name is no person
  kConnector = Flags{1} << 18,         // di, della, e, &... inside an organisation name
  kArticle = Flags{1} << 19,           // il, la, i... after "per" in an organisation name
  kRole = Flags{1} << 20,              // Generale, Unico, Sanitario...: qualifies an office, never a person
  kKnownOrg = Flags{1} << 21,          // a well-known organisation named without a legal form (Esselunga)
  kTradeWord = Flags{1} << 22,         // Arredamenti, Figli...: ends a firm's name, as a legal form does
  kGreeting = Flags{1} << 23,          // ciao, buongiorno...: a first name may follow, even in lower case
  kProvinceCode = Flags{1} << 24,      // MI, RA...: a province when written in brackets
  kFormLabel = Flags{1} << 25,         // Cognome, Nome e cognome...: a form's field for a person's name
  kWord = Flags{1} << 26,              // an ordinary Italian word (the common-word lexicon): capitalised, still no name
  kNamedHead = Flags{1} << 27,         // Hotel, Ospedale, Bar...: a firm or venue whose own name follows the head
  kSurnameFirst = Flags{1} << 28,      // Hu, Zhang, Nguyen...: a surname written before the given name
  kNameVerb = Flags{1} << 29,          // ha, è, dice...: after a capitalised word at a sentence's start, a subject
  kChatCue = Flags{1} << 30,           // con, sono, da...: in lower-case chat, a first name may follow
  kNamingCue = Flags{1} << 31,         // un certo, si chiama, citofono...: what follows is a name, even a word's
  kShortForm = Flags{1} << 32,         // Ascoli, Cinisello: a town's first word, a place only after a preposition
  kLowerWord = Flags{1} << 33,         // vale, sara, massimo...: a first name that in lower case is mostly a word
  kKindHead = Flags{1} << 34,          // Consiglio, Scuola, Ordine...: with ordinary words only, a kind of body
  kInstitution = Flags{1} << 35,       // Ospedale, Teatro, Museo: a venue that is a public institution
  kTerritorialHead = Flags{1} << 36,   // Comune, Provincia, Regione, Tribunale...: a body others belong to
  kBranchHead = Flags{1} << 37,        // Agenzia, Filiale: a firm's own name after it is the organisation
  kOfficeHead = Flags{1} << 38,        // Ufficio: an organisation only with the body or the region it serves
  kCity = Flags{1} << 39,              // a municipality of 50,000 people or more: its club after "il", "forza"
  kNameAbroad = Flags{1} << 40,        // a first name only the lists of names from abroad hold (Hannes, Clio)
  kCapitalsOnly = Flags{1} << 41,      // a known organisation that in lower case is an ordinary word (Senato, Cremonese)
  kQuarter = Flags{1} << 42,           // a quarter or hamlet of a larger town: one place with the town before it
  kSaintShortForm = Flags{1} << 43,    // San Lazzaro, San Donà: a town's saint, a place only after a, in, presso, da (places.cpp)
  // An ordinary word known only to the broad word list (Bilanciato, Congiunto): the weakest evidence,
  // given only to words no other list holds, so a name, a place or a grammar word keeps its own flags.
  kBroadWord = Flags{1} << 44,
};

struct Entry {
  Flags flags = 0;
  // For places and known organisations: bit k set when token k of the phrase is capitalised, so a
  // text token there must be capitalised too ("Reggio nell'Emilia").
  std::uint32_t place_case = 0;
  // For known organisations: bit k set when token k is an acronym in capitals (NATO), so a text
  // token there must be in capitals too ("Nato a: Ancona" is no organisation).
  std::uint32_t upper_case = 0;
};

// Places named like streets, by a word for the kind of place: "Lago di
// Braies", "Parco Sempione". They take the street flag; inside an
// organisation's name they are words of the name ("Condominio Il Parco").
inline constexpr std::string_view kLandmarks[] = {"lago", "parco", "passo", "golfo", "riviera", "val"};
inline bool is_landmark(std::string_view key) {
  for (const std::string_view word : kLandmarks) {
    if (key == word) return true;
  }
  return false;
}

// Hashes a std::string key and a string_view alike, so a map keyed by
// strings is searched by a token's key without copying it.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// One node of the phrase trie.
struct LexiconNode {
  Entry entry;
  bool terminal = false;   // a phrase ends here
  bool continues = false;  // a longer phrase goes on from here
  bool broad = false;      // a word of the broad list that only goes on into phrases
};

// The constant tables, open-addressed with linear probing. The generator
// and the program hash alike through these functions, so a table written
// by one build is only ever read by the same build.
namespace lexicon_tables {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// The value under a key the broad word list alone holds: no node of its own.
inline constexpr std::uint32_t kBroadOnly = 0xFFFFFFFEu;

// A key of `keys`: an empty length marks an empty slot (no key is empty).
struct WordSlot {
  std::uint32_t offset;
  std::uint32_t length;
  std::uint32_t value;  // the word id, or kBroadOnly
};

// An empty slot has kNone as its child.
struct EdgeSlot {
  std::uint64_t key;
  std::uint32_t child;
};

inline std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0x7FB5D329728EA185ull;
  x ^= x >> 27;
  x *= 0x81DADEF4BC2DD44Dull;
  return x ^ (x >> 33);
}

inline std::uint64_t hash_key(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  const char* p = key.data();
  std::size_t n = key.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  if (n > 0) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
  }
  return mix(h);
}

inline std::uint64_t edge_key(std::uint32_t node, std::uint32_t word, bool spaced) {
  return (std::uint64_t{node} << 32) | (std::uint64_t{word} << 1) | (spaced ? 1u : 0u);
}

// Written by the generator (the build's lexicon_tables.cpp).
extern const char keys[];
extern const WordSlot word_slots[];
extern const std::uint64_t word_mask;  // slots - 1, a power of two less one
extern const LexiconNode nodes[];
extern const std::uint32_t node_count;
extern const EdgeSlot edge_slots[];
extern const std::uint64_t edge_mask;

}  // namespace lexicon_tables

// A phrase is a path from the root: its first token's word id, then one
// step per further token (the token's word id and whether blanks part it
// from the one before). Word ids are given to the tokens of the phrases
// only, so a text token that no phrase holds has no id, and a match there
// costs one hash lookup per token, done once for the whole text.
class Lexicon {
 public:
  static constexpr std::uint32_t kNone = lexicon_tables::kNone;

  // The one lexicon of the program: the compiled-in tables.
  static const Lexicon& instance();

  // The id of a token's lookup key, or kNone when no phrase holds it. The
  // node of the one-token phrase of a word is its id.
  std::uint32_t word_id(std::string_view key) const { return lookup(key).id; }
  // A key's id and whether the broad word list alone holds it as a word (no phrase ends at it),
  // both from the one hash lookup.
  struct Lookup {
    std::uint32_t id = kNone;
    bool broad = false;
  };
  Lookup lookup(std::string_view key) const {
    namespace t = lexicon_tables;
    for (std::uint64_t slot = t::hash_key(key) & t::word_mask;; slot = (slot + 1) & t::word_mask) {
      const t::WordSlot& w = t::word_slots[slot];
      if (w.length == 0) return {};
      if (w.length == key.size() && std::memcmp(t::keys + w.offset, key.data(), key.size()) == 0) {
        if (w.value == t::kBroadOnly) return {kNone, true};
        const LexiconNode& n = t::nodes[w.value];
        return {w.value, !n.terminal && n.broad};
      }
    }
  }
  // The node after `node` through the next token, or kNone.
  std::uint32_t next(std::uint32_t node, std::uint32_t word, bool spaced) const {
    namespace t = lexicon_tables;
    if (node == kNone || word == kNone || !t::nodes[node].continues) return kNone;
    const std::uint64_t key = t::edge_key(node, word, spaced);
    for (std::uint64_t slot = t::mix(key) & t::edge_mask;; slot = (slot + 1) & t::edge_mask) {
      const t::EdgeSlot& e = t::edge_slots[slot];
      if (e.child == kNone) return kNone;
      if (e.key == key) return e.child;
    }
  }
  // The entry of the phrase ending at `node`, or null.
  const Entry* entry(std::uint32_t node) const {
    return node != kNone && lexicon_tables::nodes[node].terminal ? &lexicon_tables::nodes[node].entry : nullptr;
  }
  // Whether a longer phrase goes on from `node`.
  bool continues(std::uint32_t node) const { return node != kNone && lexicon_tables::nodes[node].continues; }

  // Longest phrase of any list, in tokens; matches never look further.
  static constexpr std::size_t kMaxPhraseTokens = 24;
};

}  // namespace zandrelo::ner_sidecar
