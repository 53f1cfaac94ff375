// Wycheproof EdDSA vectors (C2SP/wycheproof, testvectors_v1/ed25519_test.json)
// against the bare verifier: they are pure Ed25519, no context. Each group's
// key also goes through the decompression check on its own.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wycheproof_file.hpp"
#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

// tcIds where our non-strict verdict differs from Wycheproof's, with why.
// Empty: every Wycheproof verdict agrees with the non-strict rule (S < l,
// R compared as bytes, small-order points not refused).
const std::map<std::uint64_t, std::string_view> kDeviations = {};

struct Vector {
  std::string name{};       // "tcId_N", or "data_absent"
  std::string fault{};  // set when the file could not be used
  std::uint64_t tc_id = 0;
  std::string comment{};
  std::string public_key{};
  std::string message{};
  std::string signature{};
  std::string result{};  // "valid", "invalid" or "acceptable"
};

std::vector<Vector> load_vectors() {
  const auto file = testing::load_wycheproof("ed25519_test.json");
  if (!file) return {Vector{.name = "data_absent", .fault = file.error()}};
  std::vector<Vector> out;
  const json::Value* groups = file->find("testGroups");
  if (groups == nullptr || !groups->is_array()) {
    return {Vector{.name = "data_absent", .fault = "ed25519_test.json has no testGroups"}};
  }
  for (const json::Value& group : groups->as_array()) {
    const json::Value* key = group.find("publicKey");
    const std::string pk = key != nullptr ? testing::string_member(*key, "pk") : std::string();
    const json::Value* tests = group.find("tests");
    if (tests == nullptr || !tests->is_array()) continue;
    for (const json::Value& test : tests->as_array()) {
      const std::uint64_t id = testing::integer_member(test, "tcId");
      out.push_back(Vector{.name = "tcId_" + std::to_string(id),
                           .tc_id = id,
                           .comment = testing::string_member(test, "comment"),
                           .public_key = pk,
                           .message = testing::string_member(test, "msg"),
                           .signature = testing::string_member(test, "sig"),
                           .result = testing::string_member(test, "result")});
    }
  }
  return out;
}

class WycheproofEd25519 : public ::testing::TestWithParam<Vector> {};

TEST_P(WycheproofEd25519, Verdict) {
  const Vector& v = GetParam();
  // The data is in the repository: missing or unreadable, it is a failure.
  if (!v.fault.empty()) FAIL() << v.fault;
  SCOPED_TRACE(v.comment);

  const auto key_bytes = hex_decode(v.public_key);
  const auto message = hex_decode(v.message);
  const auto signature_bytes = hex_decode(v.signature);
  ASSERT_TRUE(key_bytes.has_value() && key_bytes->size() == 32) << "bad key in the vector file";
  ASSERT_TRUE(message.has_value()) << "bad msg in the vector file";
  ASSERT_TRUE(signature_bytes.has_value()) << "bad sig in the vector file";
  Ed25519PublicKey key{};
  std::copy(key_bytes->begin(), key_bytes->end(), key.begin());

  // Every Wycheproof key is a real public key.
  EXPECT_TRUE(edwards_point_decompresses(key));

  // A signature of another length never reaches the verifier (the length
  // check before it refuses); it counts as refused.
  bool accepted = false;
  if (signature_bytes->size() == 64) {
    Ed25519Signature signature{};
    std::copy(signature_bytes->begin(), signature_bytes->end(), signature.begin());
    accepted = ed25519_verify(key, *message, signature);
  }

  if (v.result == "acceptable") return;  // either verdict conforms
  bool expected = v.result == "valid";
  if (const auto deviation = kDeviations.find(v.tc_id); deviation != kDeviations.end()) {
    SCOPED_TRACE(deviation->second);
    expected = !expected;
  }
  EXPECT_EQ(accepted, expected) << "Wycheproof says " << v.result;
}

INSTANTIATE_TEST_SUITE_P(Ed25519, WycheproofEd25519, ::testing::ValuesIn(load_vectors()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zandrelo::crypto
