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

#include "zandrelo/json/error.hpp"
#include "zandrelo/json/reader.hpp"
#include "zandrelo/records/json_fields.hpp"

namespace zandrelo::records {

struct MappingEntry {
  std::string placeholder;     // brackets included: "[EMAIL_1]"
  std::string original_value;  // the exact text the placeholder replaced

  bool operator==(const MappingEntry&) const = default;

  void to_json(std::string& out) const;
  [[nodiscard]] static tl::expected<MappingEntry, json::Error> read_json(json::TextReader& reader);

  static constexpr FieldTable kFields{
      "struct MappingEntry",
      field("placeholder", &MappingEntry::placeholder),
      field("original_value", &MappingEntry::original_value)};
};

struct EntityMapping {
  std::vector<MappingEntry> mappings;

  bool operator==(const EntityMapping&) const = default;

  void to_json(std::string& out) const;
  // The whole text is one mapping, white space around it allowed.
  [[nodiscard]] static tl::expected<EntityMapping, json::Error> from_json_text(std::string_view text);
  [[nodiscard]] static tl::expected<EntityMapping, json::Error> read_json(json::TextReader& reader);

  static constexpr FieldTable kFields{
      "struct EntityMapping",
      field("mappings", &EntityMapping::mappings)};
};

}  // namespace zandrelo::records
