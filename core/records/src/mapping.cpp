/*
 * Gives MappingEntry and EntityMapping their JSON entry points. Each one forwards in a single line
 * to the shared write_record, read_record and read_record_text templates, so key order and error
 * texts come from those templates.
 */
#include "zandrelo/records/mapping.hpp"

namespace zandrelo::records {

void MappingEntry::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<MappingEntry, json::Error> MappingEntry::read_json(json::TextReader& reader) {
  return read_record<MappingEntry>(reader);
}

void EntityMapping::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<EntityMapping, json::Error> EntityMapping::from_json_text(std::string_view text) {
  return read_record_text<EntityMapping>(text);
}

tl::expected<EntityMapping, json::Error> EntityMapping::read_json(json::TextReader& reader) {
  return read_record<EntityMapping>(reader);
}

}  // namespace zandrelo::records
