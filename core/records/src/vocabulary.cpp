#include "zandrelo/records/vocabulary.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {
namespace {

template <class E>
void write_variant_field(JsonObjectWriter& w, std::string_view key, E value) {
  json::write_json_string(enum_name(value), w.field(key));
}

}  // namespace

tl::expected<Provenienza, json::Error> provenienza_read_json(json::TextReader& r) {
  return enum_read_json<Provenienza>(r);
}
tl::expected<Provenienza, json::Error> provenienza_from_json_value(const json::Value& v) {
  return enum_from_value<Provenienza>(v);
}
tl::expected<ModalitaConfronto, json::Error> modalita_confronto_read_json(json::TextReader& r) {
  return enum_read_json<ModalitaConfronto>(r);
}
tl::expected<ModalitaConfronto, json::Error> modalita_confronto_from_json_value(const json::Value& v) {
  return enum_from_value<ModalitaConfronto>(v);
}

// ---- VoceVocabolario ------------------------------------------------------

void VoceVocabolario::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("id", id);
  w.write_string_field("termine", termine);
  w.write_string_list_field("alias", alias);
  w.write_category_field("categoria", categoria);
  w.write_string_field("lingua", lingua);
  w.write_i32_field("priorita", priorita);
  w.write_optional_string_field("note", note);
  w.write_bool_field("attivo", attivo);
  w.write_string_field("creato_il", creato_il);
  w.write_string_field("modificato_il", modificato_il);
  write_variant_field(w, "provenienza", provenienza);
  write_variant_field(w, "modalita", modalita);
  w.write_bool_field("parola_intera", parola_intera);
  w.write_u64_field("rilevamenti", rilevamenti);
  w.finish();
}

tl::expected<VoceVocabolario, json::Error> VoceVocabolario::read_json(json::TextReader& r) {
  return read_record<VoceVocabolario>(r);
}

tl::expected<std::vector<VoceVocabolario>, json::Error> VoceVocabolario::list_read_json(json::TextReader& r) {
  std::vector<VoceVocabolario> out;
  TextIn in(r);
  if (auto e = in.record_list(out); !e) return tl::unexpected(e.error());
  return out;
}

tl::expected<VoceVocabolario, json::Error> VoceVocabolario::from_json_object(const json::Object& members) {
  return record_from_object<VoceVocabolario>(members);
}

tl::expected<VoceVocabolario, json::Error> VoceVocabolario::from_json_array(const json::Array& elements) {
  return record_from_array<VoceVocabolario>(elements);
}

int VoceVocabolario::identify_field(std::string_view key) { return detail::field_index<VoceVocabolario>(key); }

// ---- NuovaVoce ------------------------------------------------------------

tl::expected<NuovaVoce, json::Error> NuovaVoce::from_json_object(const json::Object& members) {
  return record_from_object<NuovaVoce>(members);
}

tl::expected<NuovaVoce, json::Error> NuovaVoce::from_json_array(const json::Array& elements) {
  return record_from_array<NuovaVoce>(elements);
}

int NuovaVoce::identify_field(std::string_view key) { return detail::field_index<NuovaVoce>(key); }

// ---- Vocabolario ----------------------------------------------------------

void Vocabolario::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_u32_field("schema_version", schema_version);
  auto& list = w.field("voci");
  list.push_back('[');
  for (std::size_t i = 0; i < voci.size(); ++i) {
    if (i) list.push_back(',');
    voci[i].to_json(list);
  }
  list.push_back(']');
  w.finish();
}

tl::expected<Vocabolario, json::Error> Vocabolario::from_json_text(std::string_view text) {
  return read_record_text<Vocabolario>(text);
}

tl::expected<Vocabolario, json::Error> Vocabolario::read_json(json::TextReader& r) {
  return read_record<Vocabolario>(r);
}

// ---- TermSuggestion -------------------------------------------------------

void TermSuggestion::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("termine", termine);
  w.write_u64_field("occorrenze", occorrenze);
  w.finish();
}

void TermSuggestion::list_to_json(std::span<const TermSuggestion> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    list[i].to_json(out);
  }
  out.push_back(']');
}

}  // namespace zandrelo::records
