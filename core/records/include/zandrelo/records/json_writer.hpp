// zandrelo/records/json_writer.hpp — the compact JSON writer of every record.
//
// The output is fixed byte for byte (dictionary package signatures are made
// over it): no white space anywhere, members in declaration order, every
// declared member written (an absent optional text as null), integers in
// shortest decimal form, texts escaped as below and nothing else escaped:
//   "  -> \"     \ -> \\     U+0008 \b  U+0009 \t  U+000A \n  U+000C \f  U+000D \r
//   other U+0000..U+001F -> \u00XX (lower-case hex); "/", U+007F and
//   non-ASCII characters are written as their UTF-8 bytes.
//
//   std::string out;
//   JsonObjectWriter w(out);                 // "{"
//   w.write_string_field("placeholder", "[EMAIL_1]");
//   w.write_u64_field("start", 7);
//   w.finish();                               // {"placeholder":"[EMAIL_1]","start":7}
//
// Writing appends to the caller's buffer and cannot fail.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zandrelo::json {

// Appends the text as a JSON string (with its quotation marks).
void write_json_string(std::string_view text, std::string& out);

}  // namespace zandrelo::json

namespace zandrelo::records {

enum class EntityCategory : std::uint8_t;
enum class DetectionSource : std::uint8_t;
enum class ConfidenceLevel : std::uint8_t;
enum class ReviewStatus : std::uint8_t;
enum class DocumentStatus : std::uint8_t;
struct DetectedEntity;
struct ScanFinding;
struct MappingEntry;
struct CoperturaScansione;

// "[" the texts as JSON strings separated by "," "]".
void string_list_to_json(std::span<const std::string> list, std::string& out);

class JsonObjectWriter {
 public:
  // Appends "{".
  explicit JsonObjectWriter(std::string& out);
  // Appends "}".
  void finish();

  void write_string_field(std::string_view key, std::string_view value);
  void write_optional_string_field(std::string_view key, const std::optional<std::string>& value);
  void write_string_list_field(std::string_view key, std::span<const std::string> value);
  void write_bool_field(std::string_view key, bool value);
  void write_u64_field(std::string_view key, std::uint64_t value);
  void write_u32_field(std::string_view key, std::uint32_t value);
  void write_i32_field(std::string_view key, std::int32_t value);
  void write_category_field(std::string_view key, EntityCategory value);
  void write_source_field(std::string_view key, DetectionSource value);
  void write_confidence_field(std::string_view key, ConfidenceLevel value);
  void write_review_status_field(std::string_view key, ReviewStatus value);
  // The member's name as a JSON string (stored_document.cpp).
  void write_status_field(std::string_view key, DocumentStatus value);
  void write_entities_field(std::string_view key, std::span<const DetectedEntity> value);
  void write_findings_field(std::string_view key, std::span<const ScanFinding> value);
  void write_mapping_entries_field(std::string_view key, std::span<const MappingEntry> value);
  void write_coverage_field(std::string_view key, const CoperturaScansione& value);

  // For record Parts that add a field kind of their own: appends the comma
  // (unless first), the key and the colon, and gives the output for the value.
  std::string& field(std::string_view key);

 private:
  std::string& out_;
  bool first_ = true;
};

}  // namespace zandrelo::records
