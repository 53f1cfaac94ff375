// The round-parameterised core against the SipHash-2-4 reference vectors
// (veorq/SipHash, vectors.h, arrays vectors_sip64 and vectors_sip128: key
// 00..0f, message i the bytes 00..i-1), read from the conformance
// data (tests/data/vectors), in both output forms.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zandrelo/detection/siphash.hpp"
#include "zandrelo/json/value.hpp"

namespace {

using namespace zandrelo;
using detection::SipKey;

constexpr SipKey kReferenceKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

struct Vector {
  std::string name{};       // "bits64_length_N", "bits128_length_N", or "data_absent"
  std::string fault{};  // set when the file could not be used
  std::string message{};
  bool wide = false;           // the 128-bit form
  std::uint64_t expected = 0;  // the 64-bit form
  detection::SipHash128 expected128{};
};

void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }

std::string member_text(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  return m != nullptr && m->is_string() ? m->as_string() : std::string();
}

std::string bytes_of_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    unsigned byte = 0;
    std::from_chars(hex.data() + i, hex.data() + i + 2, byte, 16);
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

bool read_u64(const std::string& text, std::uint64_t& value) {
  const std::string_view digits = std::string_view(text).substr(text.starts_with("0x") ? 2 : 0);
  return !digits.empty() && std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ec == std::errc{};
}

std::vector<Vector> load_vectors() {
  const std::string path = std::string(ZANDRELO_TESTDATA_DIR) + "/vectors/siphash24.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {Vector{.name = "data_absent", .fault = "test data absent: " + path + " cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  const auto file = json::parse_value(text.str());
  if (!file) return {Vector{.name = "data_absent", .fault = path + " is not JSON: " + file.error().text()}};
  std::vector<Vector> out;
  for (const bool wide : {false, true}) {
    const std::string list_name = wide ? "siphash24_128" : "siphash24_64";
    const json::Value* list = file->find(list_name);
    if (list == nullptr || !list->is_array())
      return {Vector{.name = "data_absent", .fault = path + " has no " + list_name + " list"}};
    for (const json::Value& item : list->as_array()) {
      Vector v;
      v.wide = wide;
      const std::string hex = member_text(item, "message_hex");
      v.name = std::string(wide ? "bits128" : "bits64") + "_length_" + std::to_string(hex.size() / 2);
      v.message = bytes_of_hex(hex);
      const bool read = wide ? read_u64(member_text(item, "u64_lo"), v.expected128.h1) &&
                                   read_u64(member_text(item, "u64_hi"), v.expected128.h2)
                             : read_u64(member_text(item, "u64"), v.expected);
      if (!read) v.fault = "unreadable value in " + list_name + " of " + path;
      out.push_back(std::move(v));
    }
  }
  return out;
}

class SipHash24Reference : public ::testing::TestWithParam<Vector> {};

TEST_P(SipHash24Reference, MatchesTheReference) {
  const Vector& v = GetParam();
  // The data is in the repository: missing or unreadable, it is a failure.
  if (!v.fault.empty()) FAIL() << v.fault;
  if (v.wide) {
    EXPECT_EQ(detection::siphash128(v.message, kReferenceKey, detection::kSipHash24), v.expected128);
  } else {
    EXPECT_EQ(detection::siphash(v.message, kReferenceKey, detection::kSipHash24), v.expected);
  }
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

// SipHash-1-3 in its 128-bit form (the asset table's index): no published
// vectors exist, so these were computed by a separate implementation written
// from the algorithm's description, itself checked against every 2-4 vector
// above. The key pair is (0, hash key), as the table uses it.
struct Wide13Case {
  std::string_view name;
  std::string message;
  std::uint64_t k1;
  detection::SipHash128 expected;
};

TEST(SipHash13Wide, MatchesAnIndependentImplementation) {
  const Wide13Case cases[] = {
      {"empty_zero_key", "", 0, {0x2134935d61d9b40dULL, 0xb91c5ed031fb3303ULL}},
      {"page_key", "/index.html", 0x0123456789abcdefULL, {0x1f0beca239ce646fULL, 0x50d1a7d8ddc964b6ULL}},
      {"fifteen_bytes", std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e", 15),
       0xfedcba9876543210ULL, {0x22eeb0df70bff3ffULL, 0x214dd7bf337217c5ULL}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detection::siphash128(c.message, SipKey{0, c.k1}, detection::kSipHash13), c.expected) << c.name;
  }
}

TEST(SipHasher, TheWideFormAlsoTakesAnySplit) {
  const std::string message = "/assets/inter-latin-400-normal.woff2";
  const auto whole = detection::siphash128(message, kReferenceKey, detection::kSipHash13);
  for (std::size_t a = 0; a <= message.size(); ++a) {
    detection::SipHasher h(kReferenceKey, detection::kSipHash13, detection::SipOutput::Bits128);
    h.update(std::string_view(message).substr(0, a));
    h.update(std::string_view(message).substr(a));
    ASSERT_EQ(h.finish128(), whole) << a;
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

#if defined(__SANITIZE_ADDRESS__)
#define ZANDRELO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANDRELO_ASAN 1
#endif
#endif

// The sanitizer tree is built without NDEBUG: there, asking a 64-bit hasher
// for 128 bits must stop at the assert.
TEST(SipHasherDeathTest, TheSanitizerTreeChecksAsserts) {
#ifdef ZANDRELO_ASAN
  const detection::SipHasher h(SipKey{}, detection::kSipHash13);
  // The value is of no interest: only whether the call stops.
  EXPECT_DEATH((void)h.finish128(), "Bits128");
#else
  GTEST_SKIP() << "asserts are checked in the sanitizer tree";
#endif
}

}  // namespace
