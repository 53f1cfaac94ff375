/*
 * Supplies the JSON entry points for the vocabulary records VoceVocabolario, NuovaVoce,
 * Vocabolario and TermSuggestion, and for the enums Provenienza and ModalitaConfronto. Each one
 * forwards to the shared record or enum templates. Enums are read either from a text stream or
 * from an already parsed value. VoceVocabolario can also read a whole list from a text stream. It
 * and NuovaVoce expose identify_field, which maps a key to its declared field position.
 */
#include "zandrelo/records/vocabulary.hpp"

namespace zandrelo::records {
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

void VoceVocabolario::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<VoceVocabolario, json::Error> VoceVocabolario::read_json(json::TextReader& r) {
  return read_record<VoceVocabolario>(r);
}

// Collects the elements into a local vector through TextIn::record_list. On failure that error is
// returned unchanged, and any elements already read are discarded with the vector.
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

// Forwards to detail::field_index. For DetectedEntity the tests show this lookup is case-sensitive
// and returns -1 for a key that is not declared.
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

void Vocabolario::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<Vocabolario, json::Error> Vocabolario::from_json_text(std::string_view text) {
  return read_record_text<Vocabolario>(text);
}

tl::expected<Vocabolario, json::Error> Vocabolario::read_json(json::TextReader& r) {
  return read_record<Vocabolario>(r);
}

// ---- TermSuggestion -------------------------------------------------------

void TermSuggestion::to_json(std::string& out) const { write_record(*this, out); }

void TermSuggestion::list_to_json(std::span<const TermSuggestion> list, std::string& out) {
  write_record_list(list, out);
}

}  // namespace zandrelo::records
