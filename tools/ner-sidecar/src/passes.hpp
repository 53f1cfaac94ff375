// passes.hpp — the steps of one recognition run, in the order they run.
//
// Each step reads the scan and proposes or takes names; recogniser.cpp
// decides between the proposals made at one token.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scan.hpp"

namespace zandrelo::ner_sidecar {

// The passes, in the order the recogniser runs them.
void block_non_names(Scan& scan);        // exclusions.cpp
void take_company_names(Scan& scan);     // companies.cpp
std::optional<TokenSpan> match_public_body(const Scan& scan, std::size_t i);         // public_bodies.cpp
std::optional<TokenSpan> match_known_organisation(const Scan& scan, std::size_t i);  // public_bodies.cpp
// A head with ordinary words only ("Consiglio Direttivo"): no name, nor a person's.
std::optional<TokenSpan> match_kind_of_body(const Scan& scan, std::size_t i);        // public_bodies.cpp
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
std::optional<TokenSpan> match_standalone_place(const Scan& scan, std::size_t i);
std::optional<TokenSpan> match_place_before_area(const Scan& scan, std::size_t i);
// Whether a comma or "e" and a town of the lists follow token end - 1: "di Alba, Mondovì e Saluzzo".
bool followed_by_place(const Scan& scan, std::size_t end);

// mentions.cpp: once the text is read, the words of the persons found name
// those persons wherever else they stand alone ("Rossi" after "Mario Rossi").
// The text is read in parts (recogniser.cpp), so the words are kept apart
// from the scan they were found in.
class MentionParts {
 public:
  void add(const Scan& scan, const std::vector<PersonMatch>& persons);
  bool empty() const { return by_first_key_.empty(); }

 private:
  friend void take_later_mentions(Scan& scan, const MentionParts& parts);
  struct Word {
    std::string key;
    Gap gap_before;
  };
  // The parts by the key of their first word.
  std::unordered_map<std::string, std::vector<std::vector<Word>>, KeyHash, std::equal_to<>> by_first_key_;
};
void take_later_mentions(Scan& scan, const MentionParts& parts);

}  // namespace zandrelo::ner_sidecar
