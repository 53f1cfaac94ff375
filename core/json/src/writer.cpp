/*
 * Appends JSON text to a string the caller owns. write_json_string escapes only what JSON requires
 * and copies all other bytes, non-ASCII included, in bulk runs. ObjectWriter appends '{' on
 * construction, puts a comma before every field after the first, and closes the object only when
 * finish() is called.
 */
#include "zandrelo/json/writer.hpp"

namespace zandrelo::json {

void write_json_string(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t run = 0;  // start of the pending run of plain bytes
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Plain bytes are not copied one at a time: run marks where the pending stretch began, and the
    // stretch is appended when a byte needing an escape, or the end, is reached.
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
  out.append(text.data() + run, text.size() - run);
  out.push_back('"');
}

void write_optional_string(const std::optional<std::string>& text, std::string& out) {
  if (text) {
    write_json_string(*text, out);
  } else {
    out += "null";
  }
}

void write_string_list(std::span<const std::string> list, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out.push_back(',');
    write_json_string(list[i], out);
  }
  out.push_back(']');
}

void write_bool(bool value, std::string& out) { out += value ? "true" : "false"; }

ObjectWriter::ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }

void ObjectWriter::finish() { out_.push_back('}'); }

// Returns the output positioned just after the colon, so the caller must append exactly one value
// before the next field or finish().
std::string& ObjectWriter::field(std::string_view key) {
  if (!first_) out_.push_back(',');
  first_ = false;
  write_json_string(key, out_);
  out_.push_back(':');
  return out_;
}

void ObjectWriter::write_string_field(std::string_view key, std::string_view value) {
  write_json_string(value, field(key));
}
void ObjectWriter::write_optional_string_field(std::string_view key, const std::optional<std::string>& value) {
  write_optional_string(value, field(key));
}
void ObjectWriter::write_string_list_field(std::string_view key, std::span<const std::string> value) {
  write_string_list(value, field(key));
}
void ObjectWriter::write_bool_field(std::string_view key, bool value) { write_bool(value, field(key)); }
void ObjectWriter::write_u64_field(std::string_view key, std::uint64_t value) { write_integer(value, field(key)); }
void ObjectWriter::write_u32_field(std::string_view key, std::uint32_t value) { write_integer(value, field(key)); }
void ObjectWriter::write_i32_field(std::string_view key, std::int32_t value) { write_integer(value, field(key)); }

}  // namespace zandrelo::json
