#include "zandrelo/records/entity.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

void DetectedEntity::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("id", id);
  w.write_category_field("category", category);
  w.write_string_field("original_value", original_value);
  w.write_u64_field("start", start);
  w.write_u64_field("end", end);
  w.write_source_field("source", source);
  w.write_confidence_field("confidence", confidence);
  w.write_bool_field("deterministically_validated", deterministically_validated);
  w.write_review_status_field("review_status", review_status);
  w.write_optional_string_field("placeholder", placeholder);
  w.finish();
}

tl::expected<DetectedEntity, json::Error> DetectedEntity::from_json_object(const json::Object& members) {
  return record_from_object<DetectedEntity>(members);
}

tl::expected<DetectedEntity, json::Error> DetectedEntity::from_json_array(const json::Array& elements) {
  return record_from_array<DetectedEntity>(elements);
}

tl::expected<std::vector<DetectedEntity>, json::Error> DetectedEntity::list_from_json_value(
    const json::Array& elements) {
  return record_list_from_value<DetectedEntity>(elements);
}

int DetectedEntity::identify_field(std::string_view key) { return detail::field_index<DetectedEntity>(key); }

tl::expected<EntityCategory, json::Error> category_from_json_value(const json::Value& v) {
  return enum_from_value<EntityCategory>(v);
}

tl::expected<EntityCategory, json::Error> category_read_json(json::TextReader& r) {
  return enum_read_json<EntityCategory>(r);
}

}  // namespace zandrelo::records
