#include "zandrelo/records/mapping.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

void MappingEntry::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("placeholder", placeholder);
  w.write_string_field("original_value", original_value);
  w.finish();
}

tl::expected<MappingEntry, json::Error> MappingEntry::read_json(json::TextReader& reader) {
  return read_record<MappingEntry>(reader);
}

void EntityMapping::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_mapping_entries_field("mappings", mappings);
  w.finish();
}

tl::expected<EntityMapping, json::Error> EntityMapping::from_json_text(std::string_view text) {
  return read_record_text<EntityMapping>(text);
}

tl::expected<EntityMapping, json::Error> EntityMapping::read_json(json::TextReader& reader) {
  return read_record<EntityMapping>(reader);
}

}  // namespace zandrelo::records
