/*
 * Each result record writes itself as one JSON object into `out`, field by field in a fixed order,
 * through records::JsonObjectWriter. finish must come last to close the object.
 */
#include "zandrelo/app/protection_results.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::app {

void ProtectResult::to_json(std::string& out) const {
  records::JsonObjectWriter w(out);
  w.write_string_field("protected_text", protected_text);
  // The session id and the encrypted mapping are optional and go through the optional writer; the
  // protected text is always written.
  w.write_optional_string_field("session_id", session_id);
  w.write_optional_string_field("mapping_cifrato", mapping_cifrato);
  w.finish();
}

void RestoreResult::to_json(std::string& out) const {
  records::JsonObjectWriter w(out);
  w.write_string_field("status", status);
  w.write_optional_string_field("restored_text", restored_text);
  w.write_u64_field("placeholders_in_mapping", placeholders_in_mapping);
  w.write_u64_field("placeholders_restored", placeholders_restored);
  // Both placeholder lists are written as string lists, even when empty.
  w.write_string_list_field("missing_placeholders", missing_placeholders);
  w.write_string_list_field("altered_placeholders", altered_placeholders);
  w.finish();
}

void ScanResult::to_json(std::string& out) const {
  records::JsonObjectWriter w(out);
  w.write_bool_field("blocked", blocked);
  w.write_string_field("risk", risk);
  w.write_u64_field("residual_count", residual_count);
  w.write_u64_field("findings_count", findings_count);
  // The findings are written as one field by the writer's own findings method, after the two
  // counts.
  w.write_findings_field("findings", findings);
  w.finish();
}

}  // namespace zandrelo::app
