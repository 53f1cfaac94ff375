#include "zandrelo/records/dictionary_package.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

tl::expected<DictionaryChannel, json::Error> dictionary_channel_from_name(std::string_view name) {
  return enum_from_name<DictionaryChannel>(name);
}

tl::expected<DictionaryChannel, json::Error> dictionary_channel_read_json(json::TextReader& r) {
  return enum_read_json<DictionaryChannel>(r);
}

void ManifestPacchetto::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_u32_field("versione_formato", versione_formato);
  w.write_string_field("id", id);
  w.write_string_field("nome", nome);
  w.write_string_field("versione", versione);
  w.write_string_field("lingua", lingua);
  w.write_string_field("settore", settore);
  w.write_string_field("pubblicato_il", pubblicato_il);
  w.write_string_field("app_minima", app_minima);
  json::write_json_string(name_of(canale), w.field("canale"));
  w.write_string_field("impronta_contenuto", impronta_contenuto);
  w.write_string_field("licenza", licenza);
  w.write_optional_string_field("note", note);
  w.finish();
}

tl::expected<ManifestPacchetto, json::Error> ManifestPacchetto::read_json(json::TextReader& r) {
  return read_record<ManifestPacchetto>(r);
}

void PacchettoDizionario::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  manifest.to_json(w.field("manifest"));
  w.write_string_field("contenuto", contenuto);
  w.write_string_field("firma", firma);
  w.finish();
}

tl::expected<PacchettoDizionario, json::Error> PacchettoDizionario::from_json_text(std::string_view text) {
  return read_record_text<PacchettoDizionario>(text);
}

tl::expected<PacchettoDizionario, json::Error> PacchettoDizionario::read_json(json::TextReader& r) {
  return read_record<PacchettoDizionario>(r);
}

}  // namespace zandrelo::records
