// Wycheproof AES-GCM vectors (C2SP/wycheproof, testvectors_v1/aes_gcm_test.json),
// only the groups the product uses: 256-bit key, 96-bit nonce, 128-bit tag.
// Run against the bare cipher with each vector's own nonce and AAD.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wycheproof_file.hpp"
#include "zandrelo/crypto/aes_gcm.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

// One test case as hex strings read from the file. If loading fails, a single placeholder named
// data_absent carries the reason in fault, so the problem shows as one failing test instead of
// none.
struct Vector {
  std::string name{};       // "tcId_N", or "data_absent"
  std::string fault{};  // set when the file could not be used
  std::string comment{};
  std::string key{};
  std::string nonce{};
  std::string aad{};
  std::string message{};
  std::string ciphertext{};
  std::string tag{};
  std::string result{};  // "valid" or "invalid"
};

// Runs while the suite is registered and returns only groups with a 256-bit key, 96-bit nonce and
// 128-bit tag. It returns a single placeholder if the file cannot be loaded, lacks testGroups, or
// has no matching group.
std::vector<Vector> load_vectors() {
  const auto file = testing::load_wycheproof("aes_gcm_test.json");
  if (!file) return {Vector{.name = "data_absent", .fault = file.error()}};
  std::vector<Vector> out;
  const json::Value* groups = file->find("testGroups");
  if (groups == nullptr || !groups->is_array()) {
    return {Vector{.name = "data_absent", .fault = "aes_gcm_test.json has no testGroups"}};
  }
  for (const json::Value& group : groups->as_array()) {
    if (testing::integer_member(group, "keySize") != 256 ||
        testing::integer_member(group, "ivSize") != 96 ||
        testing::integer_member(group, "tagSize") != 128) {
      continue;
    }
    const json::Value* tests = group.find("tests");
    // A group without a tests array is skipped.
    if (tests == nullptr || !tests->is_array()) continue;
    for (const json::Value& test : tests->as_array()) {
      out.push_back(Vector{
          .name = "tcId_" + std::to_string(testing::integer_member(test, "tcId")),
          .comment = testing::string_member(test, "comment"),
          .key = testing::string_member(test, "key"),
          .nonce = testing::string_member(test, "iv"),
          .aad = testing::string_member(test, "aad"),
          .message = testing::string_member(test, "msg"),
          .ciphertext = testing::string_member(test, "ct"),
          .tag = testing::string_member(test, "tag"),
          .result = testing::string_member(test, "result")});
    }
  }
  // An empty result becomes a placeholder, so a filter that matches nothing fails instead of
  // passing with zero tests.
  if (out.empty()) {
    return {Vector{.name = "data_absent", .fault = "aes_gcm_test.json has no AES-256 group"}};
  }
  return out;
}

// Copies the bytes into a zeroed array of N. Callers first confirm the size is exactly N (32 for
// the key, 12 for the nonce), so the copy stays in bounds.
template <std::size_t N>
std::array<std::uint8_t, N> fixed(const std::vector<std::uint8_t>& bytes) {
  std::array<std::uint8_t, N> out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

class WycheproofAesGcm : public ::testing::TestWithParam<Vector> {};

TEST_P(WycheproofAesGcm, Verdict) {
  const Vector& v = GetParam();
  // The data is in the repository: missing or unreadable, it is a failure.
  if (!v.fault.empty()) FAIL() << v.fault;
  SCOPED_TRACE(v.comment);

  const auto key = hex_decode(v.key);
  const auto nonce = hex_decode(v.nonce);
  const auto aad = hex_decode(v.aad);
  const auto message = hex_decode(v.message);
  // The ciphertext and tag are joined because aes256_gcm_open takes them as one sealed buffer, and
  // the seal output is compared against the same joined text.
  const auto sealed = hex_decode(v.ciphertext + v.tag);
  ASSERT_TRUE(key.has_value() && key->size() == 32) << "bad key in the vector file";
  ASSERT_TRUE(nonce.has_value() && nonce->size() == 12) << "bad iv in the vector file";
  ASSERT_TRUE(aad.has_value() && message.has_value() && sealed.has_value())
      << "bad hex in the vector file";

  const Key k = fixed<32>(*key);
  const Nonce n = fixed<12>(*nonce);
  // Opening is tried for every vector. The verdict below decides whether success or refusal is
  // required.
  const auto opened = aes256_gcm_open(k, n, *aad, *sealed);
  if (v.result == "valid") {
    // For valid vectors, sealing with the vector's own nonce must reproduce the exact ciphertext
    // and tag, and opening must return the message.
    const auto ours = aes256_gcm_seal(k, n, *aad, *message);
    ASSERT_TRUE(ours.has_value()) << ours.error().message();
    EXPECT_EQ(hex_encode(*ours), v.ciphertext + v.tag);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, *message);
  } else {
    // Invalid vectors only need opening to fail. Their msg field is not checked.
    EXPECT_FALSE(opened.has_value()) << "Wycheproof says " << v.result;
  }
}

// Each test is named tcId_N after its vector, or data_absent for the placeholder.
INSTANTIATE_TEST_SUITE_P(AesGcm, WycheproofAesGcm, ::testing::ValuesIn(load_vectors()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zandrelo::crypto
