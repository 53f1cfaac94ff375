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

#include "zandrelo/records/json_error.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/records/json_value.hpp"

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

  static constexpr RecordSpec<6> kSpec{"struct CoperturaScansione",
                                       "struct CoperturaScansione with 6 elements",
                                       {{{"dizionari_usati"},
                                         {"dizionari_mancanti"},
                                         {"ner_attivo"},
                                         {"ner_modello"},
                                         {"voci_vocabolario"},
                                         {"impronta_testo"}}}};

  template <class In>
  static FieldResult read_field(CoperturaScansione& c, std::size_t index, In& in) {
    switch (index) {
      case 0: return in.string_list(c.dizionari_usati);
      case 1: return in.string_list(c.dizionari_mancanti);
      case 2: return in.boolean(c.ner_attivo);
      case 3: return in.string(c.ner_modello);
      case 4: return in.count(c.voci_vocabolario);
      default: return in.u64(c.impronta_testo);
    }
  }
};

}  // namespace zandrelo::records
