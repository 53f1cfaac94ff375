// passes.hpp — the steps of one recognition run, in the order they run.
//
// Each step reads the scan and proposes or takes names; recogniser.cpp
// decides between the proposals made at one token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scan.hpp"

namespace zandrelo::ner_sidecar {

// The passes, in the order the recogniser runs them.
void block_non_names(Scan& scan);        // exclusions.cpp
void take_company_names(Scan& scan);     // companies.cpp
std::optional<TokenSpan> match_public_body(const Scan& scan, std::size_t i);         // public_bodies.cpp
std::optional<TokenSpan> match_known_organisation(const Scan& scan, std::size_t i);  // public_bodies.cpp
// Whether a key is a word that goes on a firm's name as part of it ("Italia", "Servizi",
// "Distribuzione"): "Generali Italia", "Inrete Distribuzione Energia". public_bodies.cpp
bool is_known_name_tail(std::string_view key);
// A head with ordinary words only ("Consiglio Direttivo"): no name, nor a person's.
std::optional<TokenSpan> match_kind_of_body(const Scan& scan, std::size_t i);        // public_bodies.cpp
// venue_names.cpp: a venue's own name of ordinary words after its word in
// lower case ("bar mercato", "pizzeria il vesuvio"), and an eatery's host
// ("Pizzeria da Michele": one past the host's name).
std::optional<TokenSpan> match_lower_venue_name(const Scan& scan, TokenSpan head);
std::optional<std::size_t> eatery_host_end(const Scan& scan, TokenSpan head);
// A venue named by its host after "da" on a line about eating out or ordering in:
// "prenoto da gennaro", "pizza da zio pino" (the span leaves "da" out); not "vado da marco",
// "cena da mario tuo cugino".
std::optional<TokenSpan> match_host_venue(const Scan& scan, std::size_t i);
// One past the professional a practice is named after ("Studio Dentistico Dr. Marchetti",
// "FARMACIA SAN ROCCO DEL DOTT. ORLANDI"), its head at `head`, its name so far ending at `end`; or `end`.
std::size_t with_titled_holder(const Scan& scan, TokenSpan head, std::size_t end);
// One past a number that goes with a venue's name ending at `end` ("Bagno Mare Nostrum 64",
// "FARMACIA COMUNALE N. 3", not "Hotel Roma 3 stelle"), or `end`.
std::size_t with_venue_number(const Scan& scan, std::size_t end);
// One past a founding year written as part of a name ending at `end` ("Banca Cambiano 1884",
// "Rugby Parma F.C. 1931"; not "Fiat 500", "Guida Michelin 2027"), or `end`; `recent`
// allows this century's years too, as after a club's form. companies.cpp
std::size_t with_founding_year(const Scan& scan, std::size_t end, bool recent = false);
// One past "& figli" or "& bonfanti" after a venue's name in lower case ending at `end`, or `end`.
std::size_t with_lower_partners(const Scan& scan, std::size_t end);
// A name ended by an English word of shops and bars: "zen sushi", "Beauty Lab", "Anytime Fitness".
// The tail is at most three words on; `next_name_tail` gives the first tail word at or after
// `from` (or the scan's size), so the walk asks only where one is near.
std::optional<TokenSpan> match_named_by_tail(const Scan& scan, std::size_t i);
// named_by_kind_word.cpp: a name no list holds where the sentence says a firm stands:
// "lavora alla Brembo", "ordinato su Zalando", "abbonamento Dazn"; at the cue's last word.
std::optional<TokenSpan> match_named_by_context(const Scan& scan, std::size_t i);
std::size_t next_name_tail(const Scan& scan, std::size_t from);
// clubs.cpp: a sports club by its sport or club word and its town ("Cagliari Calcio", "Virtus Verona").
// The sport or club word is at most four words on; `next_club_word` gives the first at or after
// `from` (or the scan's size), so the walk asks only where one is near.
std::optional<TokenSpan> match_sports_club(const Scan& scan, std::size_t i);
std::size_t next_club_word(const Scan& scan, std::size_t from);
// Whether a key names a sport ("calcio", "basket"): what a school or a club's kind teaches or plays.
bool is_sport_word(std::string_view key);
// named_by_kind_word.cpp: a body's own name after a word in lower case for its kind
// ("la cooperativa Taxiblu", "il sindacato Nursind"); the span leaves the word out.
std::optional<TokenSpan> match_named_by_kind_word(const Scan& scan, std::size_t i);
// unknown_brands.cpp: a capitalised word no list holds, a firm's or a brand's by the
// words around it ("caldaia Immergas", "lavora presso Geberit", "InfoJobs").
std::optional<TokenSpan> match_unknown_brand(const Scan& s, std::size_t i);
// acronym_with_town.cpp: an acronym no list holds before a place, "ENPA Milano".
std::optional<TokenSpan> match_acronym_with_town(const Scan& scan, std::size_t i);
std::optional<TokenSpan> match_province_code(const Scan& scan, std::size_t i);       // places.cpp

// persons.cpp
struct PersonMatch {
  TokenSpan span;
  bool lone_first_name = false;    // only a first name: the weakest kind of hit
  bool known_surname = false;      // the surname is in the gazetteer
  std::vector<TokenSpan> parts;    // the name's words, for later lone mentions
};
std::optional<PersonMatch> match_titled_person(const Scan& scan, std::size_t i);
std::optional<PersonMatch> match_person(const Scan& scan, std::size_t i);
// A surname right after a person's name and "e" or a comma: "gli agenti Gasperoni e Muccioli";
// `after_title` when a title or a role word opened the list.
std::optional<PersonMatch> match_next_in_list(const Scan& scan, std::size_t i, bool after_title);

// A lone first name after "," or "e" that follows a first name alone: "a Hassan, Grace e Jun".
std::optional<PersonMatch> match_first_name_in_list(const Scan& scan, std::size_t i);

// addressees.cpp: whether the preposition at token i follows a verb of telling ("scrivo anche a").
bool after_telling_verb(const Scan& scan, std::size_t i);

// places.cpp
struct PlaceMatch {
  TokenSpan span;
  bool strong_preposition = false;  // after a, ad, in, presso
};
std::optional<PlaceMatch> match_place_after_preposition(const Scan& scan, std::size_t i);
// Whether "di" before token i follows a word for a site or a town's people ("sindaco di Alba").
bool after_site_word(const Scan& scan, std::size_t i);
std::optional<TokenSpan> match_standalone_place(const Scan& scan, std::size_t i);
std::optional<TokenSpan> match_place_before_area(const Scan& scan, std::size_t i);
// A name no list holds after a word for a spot: "frazione di Marcellise", "plesso di Savutano",
// "le frazioni Villacanale e Fontesambuco".
std::optional<TokenSpan> match_place_after_spot_word(const Scan& scan, std::size_t i);
// A town after a place just taken and a comma or "e" ("a Molfetta e Giovinazzo"), after a firm
// and a comma, or after a street's number and a comma.
std::optional<TokenSpan> match_place_in_list(const Scan& scan, std::size_t i);
// Whether a comma or "e" and a town of the lists follow token end - 1: "di Alba, Mondovì e Saluzzo".
bool followed_by_place(const Scan& scan, std::size_t end);
std::optional<TokenSpan> match_foreign_street(const Scan& scan, std::size_t i);  // foreign_streets.cpp

// mentions.cpp: once the text is read, the words of the persons found name
// those persons wherever else they stand alone ("Rossi" after "Mario Rossi").
// The text is read in parts (recogniser.cpp), so the words are kept apart
// from the scan they were found in.
class MentionParts {
 public:
  void add(const Scan& scan, const std::vector<PersonMatch>& persons);
  // Adds the parts of `later`, as if its persons had been added after these.
  void merge(MentionParts&& later);
  bool empty() const { return parts_.empty(); }

 private:
  friend void take_later_mentions(Scan& scan, const MentionParts& parts);
  // A part as one key: each word's key with its length before it and, after
  // the first, the gap before it. A token of the text is then asked of the
  // parts in as many lookups as a part has words at most, however many
  // persons the text names.
  static void append_word(std::string& part, std::string_view key, std::optional<Gap> gap_before);
  // The first words of the parts: most tokens are none, and cost one lookup.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> first_keys_;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> parts_;
};
void take_later_mentions(Scan& scan, const MentionParts& parts);

}  // namespace zandrelo::ner_sidecar
