// Reading a Wycheproof vector file from the conformance data
// (ZANDRELO_TESTDATA_DIR/vectors, tests/data/vectors in the repository).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/json/value.hpp"

namespace zandrelo::crypto::testing {

// The file, or why it cannot be used; the tests fail with that text.
[[nodiscard]] inline tl::expected<json::Value, std::string> load_wycheproof(std::string_view file_name) {
  const std::string path = std::string(ZANDRELO_TESTDATA_DIR) + "/vectors/" + std::string(file_name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return tl::unexpected("test data absent: " + path + " cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  auto value = json::parse_value(text.str());
  if (!value) return tl::unexpected(path + " is not valid JSON: " + value.error().text());
  return std::move(*value);
}

// Member `key` of `object` as a string, or "" when absent or not a string.
inline std::string string_member(const json::Value& object, std::string_view key) {
  const json::Value* member = object.find(key);
  return member != nullptr && member->is_string() ? member->as_string() : std::string();
}

// Member `key` as a non-negative integer, or 0.
inline std::uint64_t integer_member(const json::Value& object, std::string_view key) {
  const json::Value* member = object.find(key);
  if (member == nullptr || !member->is_number()) return 0;
  const json::Number& n = member->as_number();
  return n.kind == json::Number::Kind::PosInt ? n.u : 0;
}

}  // namespace zandrelo::crypto::testing
