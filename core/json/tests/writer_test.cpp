/*
 * Checks the JSON writer: write_json_string quotes and escapes one string, and ObjectWriter
 * appends fields in call order to a caller's buffer with no blanks, closing the object on finish.
 */
#include <gtest/gtest.h>

#include <string>

#include "zandrelo/json/writer.hpp"

namespace {

using namespace zandrelo;

std::string escaped(std::string_view text) {
  std::string out;
  json::write_json_string(text, out);
  return out;
}

TEST(JsonWriter, EscapesOnlyTheTableCharacters) {
  EXPECT_EQ(escaped("a\"b"), R"("a\"b")");
  EXPECT_EQ(escaped("a\\b"), R"("a\\b")");
  EXPECT_EQ(escaped("\t\n\x01"), R"("\t\n\u0001")");
  EXPECT_EQ(escaped("\b\f\r\x1b\x1f"), R"("\b\f\r\u001b\u001f")");
  // The explicit length keeps the NUL byte in the view.
  EXPECT_EQ(escaped(std::string_view("\0", 1)), R"("\u0000")");
  // Solidus, DEL and non-ASCII characters stay as they are.
  EXPECT_EQ(escaped("/\x7F\xC3\xA8\xE2\x80\xA8"), "\"/\x7F\xC3\xA8\xE2\x80\xA8\"");
  EXPECT_EQ(escaped(""), R"("")");
}

TEST(JsonWriter, FieldsAreCompactAndInOrder) {
  std::string out;
  json::ObjectWriter w(out);
  w.write_string_field("s", "x");
  // An absent optional is written as null, not left out.
  w.write_optional_string_field("absent", std::nullopt);
  w.write_optional_string_field("present", std::string("y"));
  w.write_string_list_field("empty", {});
  const std::vector<std::string> two{"a", "b"};
  w.write_string_list_field("two", two);
  w.write_bool_field("b", false);
  w.write_u64_field("max", UINT64_MAX);
  w.write_u64_field("zero", 0);
  w.write_i32_field("neg", INT32_MIN);
  w.write_u32_field("u32", UINT32_MAX);
  w.finish();
  EXPECT_EQ(out,
            R"({"s":"x","absent":null,"present":"y","empty":[],"two":["a","b"],"b":false,)"
            R"("max":18446744073709551615,"zero":0,"neg":-2147483648,"u32":4294967295})");
}

TEST(JsonWriter, AppendsToTheCallersBuffer) {
  // Existing buffer contents are kept, and an object with no fields finishes as {}.
  std::string out = "[";
  json::ObjectWriter(out).finish();
  EXPECT_EQ(out, "[{}");
}

}  // namespace
