#include "zandrelo/records/command_records.hpp"

#include "zandrelo/records/json_writer.hpp"

namespace zandrelo::records {

void DictionaryInfo::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("id", id);
  w.write_string_field("name", name);
  w.write_string_field("version", version);
  w.write_string_field("description", description);
  w.write_string_field("language", language);
  w.write_u64_field("pattern_count", pattern_count);
  w.write_bool_field("enabled", enabled);
  w.finish();
}

void DictionaryInfo::list_to_json(std::span<const DictionaryInfo> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    list[i].to_json(out);
  }
  out.push_back(']');
}

void ScanFinding::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("category", category);
  w.write_string_field("value", value);
  w.write_u64_field("start", start);
  w.write_u64_field("end", end);
  w.write_string_field("severity", severity);
  w.finish();
}

void StorageStatus::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_bool_field("available", available);
  w.write_string_field("key_source", key_source);
  w.write_optional_string_field("error", error);
  w.finish();
}

void ScanResult::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_bool_field("blocked", blocked);
  w.write_string_field("risk", risk);
  w.write_u64_field("residual_count", residual_count);
  w.write_u64_field("findings_count", findings_count);
  w.write_findings_field("findings", findings);
  w.finish();
}

void ProtectResult::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("protected_text", protected_text);
  w.write_optional_string_field("session_id", session_id);
  w.write_optional_string_field("mapping_cifrato", mapping_cifrato);
  w.finish();
}

void RestoreResult::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("status", status);
  w.write_optional_string_field("restored_text", restored_text);
  w.write_u64_field("placeholders_in_mapping", placeholders_in_mapping);
  w.write_u64_field("placeholders_restored", placeholders_restored);
  w.write_string_list_field("missing_placeholders", missing_placeholders);
  w.write_string_list_field("altered_placeholders", altered_placeholders);
  w.finish();
}

void LoadedDocument::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_string_field("text", text);
  w.write_string_field("file_name", file_name);
  w.write_string_field("format", format);
  w.write_u64_field("pages", pages);
  w.write_bool_field("pages_estimated", pages_estimated);
  w.finish();
}

void DetectionResult::to_json(std::string& out) const {
  JsonObjectWriter w(out);
  w.write_entities_field("entities", entities);
  w.write_bool_field("ner_ran", ner_ran);
  w.write_optional_string_field("ner_error", ner_error);
  w.write_string_field("ner_model", ner_model);
  w.write_string_field("ner_license", ner_license);
  w.write_string_list_field("dictionaries_used", dictionaries_used);
  w.write_coverage_field("coverage", coverage);
  w.finish();
}

}  // namespace zandrelo::records
