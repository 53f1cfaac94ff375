#include "zandrelo/records/coverage.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

void CoperturaScansione::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_list_field("dizionari_usati", dizionari_usati);
  w.write_string_list_field("dizionari_mancanti", dizionari_mancanti);
  w.write_bool_field("ner_attivo", ner_attivo);
  w.write_string_field("ner_modello", ner_modello);
  w.write_u64_field("voci_vocabolario", voci_vocabolario);
  w.write_u64_field("impronta_testo", impronta_testo);
  w.finish();
}

tl::expected<CoperturaScansione, json::Error> CoperturaScansione::from_json_object(const json::Object& members) {
  return record_from_object<CoperturaScansione>(members);
}

tl::expected<CoperturaScansione, json::Error> CoperturaScansione::from_json_array(const json::Array& elements) {
  return record_from_array<CoperturaScansione>(elements);
}

}  // namespace zandrelo::records
