// zandrelo/records/coverage.hpp — what one detection run covered.
//
// `CoperturaScansione` goes out with the detection result and comes back,
// unchanged, with every freshness question about that run. The program keeps
// no copy of it: the front end holds it, so `impronta_testo` must travel as
// an exact 64-bit integer (twenty digits at most), never through a double.
//
//   {"dizionari_usati":["sanita"],"dizionari_mancanti":[],"ner_attivo":true,
//    "ner_modello":"xx_ent_wiki_sm","voci_vocabolario":3,"impronta_testo":3476900567878811119}
//
// It arrives only as a command argument, so there are value readers only (by
// key or by position) and no text reader. All six fields are required; none
// is optional, so null fails like any other wrong type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

struct CoperturaScansione {
  std::vector<std::string> dizionari_usati;     // active dictionaries that were loaded and ran
  std::vector<std::string> dizionari_mancanti;  // active dictionaries not loaded, in active-list order
  bool ner_attivo = false;                      // name recognition was available and answered
  std::string ner_modello;                      // model of the name-recognition provider consulted
  std::uint64_t voci_vocabolario = 0;           // enabled vocabulary entries at the time of the run
  std::uint64_t impronta_testo = 0;             // fingerprint of the scanned text

  bool operator==(const CoperturaScansione&) const = default;

  void to_json(std::string& out) const;
  [[nodiscard]] static tl::expected<CoperturaScansione, json::Error> from_json_object(const json::Object& members);
  [[nodiscard]] static tl::expected<CoperturaScansione, json::Error> from_json_array(const json::Array& elements);

  static constexpr FieldTable kFields{
      "struct CoperturaScansione",
      field("dizionari_usati", &CoperturaScansione::dizionari_usati),
      field("dizionari_mancanti", &CoperturaScansione::dizionari_mancanti),
      field("ner_attivo", &CoperturaScansione::ner_attivo),
      field("ner_modello", &CoperturaScansione::ner_modello),
      count_field("voci_vocabolario", &CoperturaScansione::voci_vocabolario),
      field("impronta_testo", &CoperturaScansione::impronta_testo)};
};

}  // namespace zandrelo::records
