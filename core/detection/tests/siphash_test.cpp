// The round-parameterised core against the SipHash-2-4 reference vectors
// (veorq/SipHash, vectors.h, array vectors_sip64: key 00..0f, message i the
// bytes 00..i-1), read from the conformance data (tests/data/vectors).
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zandrelo/detection/siphash.hpp"
#include "zandrelo/records/json_value.hpp"

namespace {

using namespace zandrelo;
using detection::SipKey;

constexpr SipKey kReferenceKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

struct Vector {
  std::string name{};       // "length_N", or "data_absent"
  std::string fault{};  // set when the file could not be used
  std::string message{};
  std::uint64_t expected = 0;
};

void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

std::string member_text(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  return m != nullptr && m->is_string() ? m->as_string() : std::string();
}

std::vector<Vector> load_vectors() {
  const std::string path = std::string(ZANDRELO_TESTDATA_DIR) + "/vectors/siphash24.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {Vector{.name = "data_absent", .fault = "test data absent: " + path + " cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  const auto file = json::parse_value(text.str());
  if (!file) return {Vector{.name = "data_absent", .fault = path + " is not JSON: " + file.error().text()}};
  const json::Value* list = file->find("siphash24_64");
  if (list == nullptr || !list->is_array())
    return {Vector{.name = "data_absent", .fault = path + " has no siphash24_64 list"}};
  std::vector<Vector> out;
  for (const json::Value& item : list->as_array()) {
    const std::string hex = member_text(item, "message_hex");
    const std::string u64 = member_text(item, "u64");
    Vector v;
    v.name = "length_" + std::to_string(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      unsigned byte = 0;
      std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
      v.message.push_back(static_cast<char>(byte));
    }
    const std::string_view digits = std::string_view(u64).substr(u64.starts_with("0x") ? 2 : 0);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), v.expected, 16).ec != std::errc{})
      v.fault = "unreadable u64 in " + path;
    out.push_back(std::move(v));
  }
  return out;
}

class SipHash24Reference : public ::testing::TestWithParam<Vector> {};

TEST_P(SipHash24Reference, MatchesTheReference) {
  const Vector& v = GetParam();
  // The data is in the repository: missing or unreadable, it is a failure.
  if (!v.fault.empty()) FAIL() << v.fault;
  EXPECT_EQ(detection::siphash(v.message, kReferenceKey, detection::kSipHash24), v.expected);
}

INSTANTIATE_TEST_SUITE_P(Vectors, SipHash24Reference, ::testing::ValuesIn(load_vectors()),
                         [](const auto& info) { return info.param.name; });

TEST(SipHasher, AnySplitOfTheMessageGivesTheSameHash) {
  std::string message;
  for (int i = 0; i < 40; ++i) message.push_back(static_cast<char>(i * 37));
  const auto whole = detection::siphash(message, kReferenceKey, detection::kSipHash13);
  for (std::size_t a = 0; a <= message.size(); ++a) {
    for (std::size_t b = a; b <= message.size(); b += 3) {
      detection::SipHasher h(kReferenceKey, detection::kSipHash13);
      h.update(std::string_view(message).substr(0, a));
      h.update(std::string_view(message).substr(a, b - a));
      h.update(std::string_view(message).substr(b));
      ASSERT_EQ(h.finish(), whole) << a << " " << b;
    }
  }
}

TEST(SipHasher, FinishLeavesTheHasherUsable) {
  detection::SipHasher h(SipKey{}, detection::kSipHash13);
  h.update("ab");
  const auto first = h.finish();
  EXPECT_EQ(h.finish(), first);
  h.update("c");
  EXPECT_EQ(h.finish(), detection::siphash("abc", SipKey{}, detection::kSipHash13));
}

}  // namespace
