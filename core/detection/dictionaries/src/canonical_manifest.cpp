// The signed message. Written field by field here, not by the manifest
// record's own writer, so a change to the file form can never change what
// signatures cover; the golden-bytes test pins every byte.
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/json/writer.hpp"

namespace zandrelo::dictionaries {

std::vector<std::uint8_t> canonical_manifest_bytes(const records::PacchettoDizionario& package) {
  const records::ManifestPacchetto& m = package.manifest;
  std::string text;
  text.reserve(512 + package.contenuto.size());
  json::ObjectWriter w(text);
  w.write_u32_field("versione_formato", m.versione_formato);
  w.write_string_field("id", m.id);
  w.write_string_field("nome", m.nome);
  w.write_string_field("versione", m.versione);
  w.write_string_field("lingua", m.lingua);
  w.write_string_field("settore", m.settore);
  w.write_string_field("pubblicato_il", m.pubblicato_il);
  w.write_string_field("app_minima", m.app_minima);
  w.write_string_field("canale", records::name_of(m.canale));
  w.write_string_field("impronta_contenuto", m.impronta_contenuto);
  w.write_string_field("licenza", m.licenza);
  w.write_optional_string_field("note", m.note);
  w.finish();
  text.push_back('\0');
  text.append(package.contenuto);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace zandrelo::dictionaries
