// zandrelo/records/mapping.hpp — what one pseudonymisation replaced.
//
// `EntityMapping` lists every placeholder written into a protected text with
// the exact original text it stands for, in the order the replacements were
// made. Protection writes it as JSON and encrypts it; restore decrypts it and
// reads it back. It never arrives as a command argument, so there are text
// readers only, no value readers.
//
//   {"mappings":[{"placeholder":"[EMAIL_1]","original_value":"mario@example.it"}]}
//
//   std::string out;
//   mapping.to_json(out);
//   auto back = EntityMapping::from_json_text(out);   // equal to mapping
//   if (!back) log(back.error().text());               // "... at line 1 column 12"
//
// Both forms of each record read: {"mappings":[...]} or [[...]] for the
// mapping, {"placeholder":..,"original_value":..} or [placeholder, value] for
// an entry. Undeclared keys are skipped; every declared key is required.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/records/json_error.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/records/json_reader.hpp"

namespace zandrelo::records {

struct MappingEntry {
  std::string placeholder;     // brackets included: "[EMAIL_1]"
  std::string original_value;  // the exact text the placeholder replaced

  bool operator==(const MappingEntry&) const = default;

  void to_json(std::string& out) const;
  [[nodiscard]] static tl::expected<MappingEntry, json::Error> read_json(json::TextReader& reader);

  static constexpr RecordSpec<2> kSpec{
      "struct MappingEntry", "struct MappingEntry with 2 elements", {{{"placeholder"}, {"original_value"}}}};

  template <class In>
  static FieldResult read_field(MappingEntry& m, std::size_t index, In& in) {
    return index == 0 ? in.string(m.placeholder) : in.string(m.original_value);
  }
};

struct EntityMapping {
  std::vector<MappingEntry> mappings;

  bool operator==(const EntityMapping&) const = default;

  void to_json(std::string& out) const;
  // The whole text is one mapping, white space around it allowed.
  [[nodiscard]] static tl::expected<EntityMapping, json::Error> from_json_text(std::string_view text);
  [[nodiscard]] static tl::expected<EntityMapping, json::Error> read_json(json::TextReader& reader);

  static constexpr RecordSpec<1> kSpec{
      "struct EntityMapping", "struct EntityMapping with 1 element", {{{"mappings"}}}};

  template <class In>
  static FieldResult read_field(EntityMapping& m, std::size_t, In& in) {
    return in.record_list(m.mappings);
  }
};

}  // namespace zandrelo::records
