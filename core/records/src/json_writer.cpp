/*
 * Produces the fixed compact JSON described in the header: write_json_string escapes texts, and
 * JsonObjectWriter appends an object's members to the caller's buffer one at a time. Each typed
 * write_..._field first calls field, which adds the comma (except before the first member), the
 * quoted key and the colon, then appends the value. Nested records and lists are written by
 * calling each element's own to_json on the same buffer. The constructor writes the opening brace
 * and finish the closing one, so finish comes after the last field and only once.
 */
#include "zandrelo/records/json_writer.hpp"

#include <charconv>

#include "zandrelo/records/command_records.hpp"
#include "zandrelo/records/coverage.hpp"
#include "zandrelo/records/entity.hpp"
#include "zandrelo/records/mapping.hpp"

namespace zandrelo::json {

// Copies plain bytes in runs rather than one at a time: a byte that needs escaping first flushes
// the run before it, then writes its escape, and the run restarts just after it. Every byte from
// 0x20 up other than the quotation mark and the backslash counts as plain, so U+007F and UTF-8
// bytes pass unchanged.
void write_json_string(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t run = 0;  // start of the pending run of plain bytes
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
  }
  // Flushes the last run; for a text with nothing to escape, this single append copies the whole
  // text.
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

}  // namespace zandrelo::json

namespace zandrelo::records {
namespace {

template <class T>
void append_integer(std::string& out, T value) {
  // 24 characters hold any 64-bit value with its sign (at most 20), so to_chars always has room;
  // res.ptr marks the end of the digits, which come with no leading zeros and no plus sign.
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

}  // namespace

// Example: "a" and "b" give ["a","b"]; an empty list gives [].
void string_list_to_json(std::span<const std::string> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    json::write_json_string(list[i], out);
  }
  out.push_back(']');
}

JsonObjectWriter::JsonObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }

void JsonObjectWriter::finish() { out_.push_back('}'); }

// first_ is cleared on the first call, so only later members get the leading comma:
// {"placeholder":"[EMAIL_1]","start":7}. The key is escaped like any other text.
std::string& JsonObjectWriter::field(std::string_view key) {
  if (!first_) out_.push_back(',');
  first_ = false;
  json::write_json_string(key, out_);
  out_.push_back(':');
  return out_;
}

void JsonObjectWriter::write_string_field(std::string_view key, std::string_view value) {
  json::write_json_string(value, field(key));
}

// An absent value writes the null keyword; a present empty text writes "".
void JsonObjectWriter::write_optional_string_field(std::string_view key, const std::optional<std::string>& value) {
  auto& out = field(key);
  if (value) {
    json::write_json_string(*value, out);
  } else {
    out += "null";
  }
}

void JsonObjectWriter::write_string_list_field(std::string_view key, std::span<const std::string> value) {
  string_list_to_json(value, field(key));
}

void JsonObjectWriter::write_bool_field(std::string_view key, bool value) { field(key) += value ? "true" : "false"; }
void JsonObjectWriter::write_u64_field(std::string_view key, std::uint64_t value) { append_integer(field(key), value); }
void JsonObjectWriter::write_u32_field(std::string_view key, std::uint32_t value) { append_integer(field(key), value); }
void JsonObjectWriter::write_i32_field(std::string_view key, std::int32_t value) { append_integer(field(key), value); }

// Enumerations are written as their variant name, quoted and escaped through name_of.
void JsonObjectWriter::write_category_field(std::string_view key, EntityCategory value) {
  json::write_json_string(name_of(value), field(key));
}
void JsonObjectWriter::write_source_field(std::string_view key, DetectionSource value) {
  json::write_json_string(name_of(value), field(key));
}
void JsonObjectWriter::write_confidence_field(std::string_view key, ConfidenceLevel value) {
  json::write_json_string(name_of(value), field(key));
}
void JsonObjectWriter::write_review_status_field(std::string_view key, ReviewStatus value) {
  json::write_json_string(name_of(value), field(key));
}

// Each entity writes its own complete object into the same buffer, so its member order and
// escaping follow its own record.
void JsonObjectWriter::write_entities_field(std::string_view key, std::span<const DetectedEntity> value) {
  auto& out = field(key);
  out.push_back('[');
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) out.push_back(',');
    value[i].to_json(out);
  }
  out.push_back(']');
}

void JsonObjectWriter::write_findings_field(std::string_view key, std::span<const ScanFinding> value) {
  auto& out = field(key);
  out.push_back('[');
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) out.push_back(',');
    value[i].to_json(out);
  }
  out.push_back(']');
}

void JsonObjectWriter::write_mapping_entries_field(std::string_view key, std::span<const MappingEntry> value) {
  auto& out = field(key);
  out.push_back('[');
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) out.push_back(',');
    value[i].to_json(out);
  }
  out.push_back(']');
}

// The coverage record is written as a nested object straight after the key.
void JsonObjectWriter::write_coverage_field(std::string_view key, const CoperturaScansione& value) {
  value.to_json(field(key));
}

}  // namespace zandrelo::records
