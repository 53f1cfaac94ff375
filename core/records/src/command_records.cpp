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

}  // namespace zandrelo::records
