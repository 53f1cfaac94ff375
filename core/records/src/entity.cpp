/*
 * Connects DetectedEntity and EntityCategory to the generic record routines. An entity writes with
 * write_record and reads from an argument's object form, its array form or an array of entities.
 * The category reads either from a parsed argument value or from a JSON text at the reader's
 * position.
 */
#include "zandrelo/records/entity.hpp"

namespace zandrelo::records {

void DetectedEntity::to_json(std::string& out) const { write_record(*this, out); }

tl::expected<DetectedEntity, json::Error> DetectedEntity::from_json_object(const json::Object& members) {
  return record_from_object<DetectedEntity>(members);
}

tl::expected<DetectedEntity, json::Error> DetectedEntity::from_json_array(const json::Array& elements) {
  return record_from_array<DetectedEntity>(elements);
}

// Takes an already parsed JSON array and builds one entity for each element through the shared
// list reader.
tl::expected<std::vector<DetectedEntity>, json::Error> DetectedEntity::list_from_json_value(
    const json::Array& elements) {
  return record_list_from_value<DetectedEntity>(elements);
}

// The key's position comes from detail::field_index over this record's fields, not from a list
// kept here.
int DetectedEntity::identify_field(std::string_view key) { return detail::field_index<DetectedEntity>(key); }

tl::expected<EntityCategory, json::Error> category_from_json_value(const json::Value& v) {
  return enum_from_value<EntityCategory>(v);
}

tl::expected<EntityCategory, json::Error> category_read_json(json::TextReader& r) {
  return enum_read_json<EntityCategory>(r);
}

}  // namespace zandrelo::records
