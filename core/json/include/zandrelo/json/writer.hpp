// zandrelo/json/writer.hpp — the compact JSON writer of every record.
//
// The output is fixed byte for byte (dictionary package signatures are made
// over it): no white space anywhere, members in the order written, integers
// in shortest decimal form, texts escaped as below and nothing else escaped:
//   "  -> \"     \ -> \\     U+0008 \b  U+0009 \t  U+000A \n  U+000C \f  U+000D \r
//   other U+0000..U+001F -> \u00XX (lower-case hex); "/", U+007F and
//   non-ASCII characters are written as their UTF-8 bytes.
//
//   std::string out;
//   ObjectWriter w(out);                     // "{"
//   w.write_string_field("placeholder", "[EMAIL_1]");
//   w.write_u64_field("start", 7);
//   w.finish();                               // {"placeholder":"[EMAIL_1]","start":7}
//
// Writing appends to the caller's buffer and cannot fail. Records write
// through their field tables (zandrelo/records/json_fields.hpp), which use
// these calls.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zandrelo::json {

// Appends the text as a JSON string (with its quotation marks).
void write_json_string(std::string_view text, std::string& out);
// Appends the text as a JSON string, or null when absent.
void write_optional_string(const std::optional<std::string>& text, std::string& out);
// "[" the texts as JSON strings separated by "," "]".
void write_string_list(std::span<const std::string> list, std::string& out);
void write_bool(bool value, std::string& out);

// Appends an integer in shortest decimal form.
template <std::integral T>
void write_integer(T value, std::string& out) {
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

class ObjectWriter {
 public:
  // Appends "{".
  explicit ObjectWriter(std::string& out);
  // Appends "}".
  void finish();

  void write_string_field(std::string_view key, std::string_view value);
  void write_optional_string_field(std::string_view key, const std::optional<std::string>& value);
  void write_string_list_field(std::string_view key, std::span<const std::string> value);
  void write_bool_field(std::string_view key, bool value);
  void write_u64_field(std::string_view key, std::uint64_t value);
  void write_u32_field(std::string_view key, std::uint32_t value);
  void write_i32_field(std::string_view key, std::int32_t value);

  // For a field kind of the caller's own: appends the comma (unless first),
  // the key and the colon, and gives the output for the value.
  std::string& field(std::string_view key);

 private:
  std::string& out_;
  bool first_ = true;
};

}  // namespace zandrelo::json
