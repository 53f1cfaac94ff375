/*
 * Binds the dictionary package records and the DictionaryChannel enumeration to the generic
 * routines. A channel reads from a bare name or from a JSON text. The manifest and the package
 * write through write_record; the package reads from a whole text or from a reader's position, the
 * manifest only from a reader's position.
 */
#include "zandrelo/records/dictionary_package.hpp"

namespace zandrelo::records {

tl::expected<DictionaryChannel, json::Error> dictionary_channel_from_name(std::string_view name) {
  return enum_from_name<DictionaryChannel>(name);
}

tl::expected<DictionaryChannel, json::Error> dictionary_channel_read_json(json::TextReader& r) {
  return enum_read_json<DictionaryChannel>(r);
}

void ManifestPacchetto::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<ManifestPacchetto, json::Error> ManifestPacchetto::read_json(json::TextReader& r) {
  return read_record<ManifestPacchetto>(r);
}

void PacchettoDizionario::to_json(std::string& out) const { write_record(*this, out); }

// Reads one package from the entire text, where read_json below starts at the reader's current
// position.
tl::expected<PacchettoDizionario, json::Error> PacchettoDizionario::from_json_text(std::string_view text) {
  return read_record_text<PacchettoDizionario>(text);
}

tl::expected<PacchettoDizionario, json::Error> PacchettoDizionario::read_json(json::TextReader& r) {
  return read_record<PacchettoDizionario>(r);
}

}  // namespace zandrelo::records
