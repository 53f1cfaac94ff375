#include "zandrelo/records/stored_document.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

void status_to_json(DocumentStatus status, std::string& out) { json::write_json_string(name_of(status), out); }

tl::expected<DocumentStatus, json::Error> status_from_name(std::string_view name) {
  return enum_from_name<DocumentStatus>(name);
}

tl::expected<DocumentStatus, json::Error> status_from_json_value(const json::Value& value) {
  return enum_from_value<DocumentStatus>(value);
}

// Defined beside its enumeration so the writer's file needs no record header.
void JsonObjectWriter::write_status_field(std::string_view key, DocumentStatus value) {
  status_to_json(value, field(key));
}

void StoredDocument::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("id", id);
  w.write_string_field("nome", nome);
  w.write_status_field("stato", stato);
  w.write_string_field("creato_il", creato_il);
  w.write_string_field("modificato_il", modificato_il);
  w.write_string_field("lingua_analisi", lingua_analisi);
  w.write_string_list_field("dizionari", dizionari);
  w.write_u64_field("num_pagine", num_pagine);
  w.write_bool_field("pagine_stimate", pagine_stimate);
  w.write_optional_string_field("testo_originale", testo_originale);
  w.write_optional_string_field("testo_protetto", testo_protetto);
  w.write_optional_string_field("risposta_ai", risposta_ai);
  w.write_optional_string_field("testo_ripristinato", testo_ripristinato);
  w.write_optional_string_field("entita_json", entita_json);
  w.write_optional_string_field("mapping_json", mapping_json);
  w.write_optional_string_field("esito_leak_json", esito_leak_json);
  w.finish();
}

void StoredDocument::list_to_json(std::span<const StoredDocument> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    list[i].to_json(out);
  }
  out.push_back(']');
}

tl::expected<StoredDocument, json::Error> StoredDocument::from_json_object(const json::Object& members) {
  return record_from_object<StoredDocument>(members);
}

tl::expected<StoredDocument, json::Error> StoredDocument::from_json_array(const json::Array& elements) {
  return record_from_array<StoredDocument>(elements);
}

}  // namespace zandrelo::records
