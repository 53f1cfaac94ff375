// The bare cipher with explicit nonce and AAD. Known answers: AES-256 cases
// 13 and 14 of "The Galois/Counter Mode of Operation (GCM)", McGrew and
// Viega, the test vectors NIST SP 800-38D refers to.
#include <string>

#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/aes_gcm.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

using testing::array_from_hex;
using testing::from_hex;
using testing::from_text;

// One published vector; every field but name is hex, and ciphertext_and_tag is the ciphertext
// followed by the 16-byte tag.
struct KnownAnswer {
  std::string_view name;
  std::string_view key;
  std::string_view nonce;
  std::string_view plaintext;
  std::string_view ciphertext_and_tag;
};

class GcmKnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

// Checks that sealing gives the vector's bytes and that opening them gives the plaintext back,
// both with empty AAD.
TEST_P(GcmKnownAnswer, SealsAndOpens) {
  const auto& c = GetParam();
  const auto key = array_from_hex<32>(c.key);
  const auto nonce = array_from_hex<12>(c.nonce);
  const auto plaintext = from_hex(c.plaintext);
  const auto sealed = aes256_gcm_seal(key, nonce, {}, plaintext);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(hex_encode(*sealed), c.ciphertext_and_tag);
  const auto opened = aes256_gcm_open(key, nonce, {}, from_hex(c.ciphertext_and_tag));
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, plaintext);
}

constexpr std::string_view kZeroKey =
    "0000000000000000000000000000000000000000000000000000000000000000";
constexpr std::string_view kZeroNonce = "000000000000000000000000";

// Case 13 has an empty plaintext, so its whole expected output is the 16-byte tag; case 14 seals
// one 16-byte block, giving 16 bytes of ciphertext plus the tag.
constexpr KnownAnswer kKnownAnswers[] = {
    {.name = "gcm_test_case_13_empty",
     .key = kZeroKey,
     .nonce = kZeroNonce,
     .plaintext = "",
     .ciphertext_and_tag = "530f8afbc74536b9a963b4f1c4cb738b"},
    {.name = "gcm_test_case_14_one_block",
     .key = kZeroKey,
     .nonce = kZeroNonce,
     .plaintext = "00000000000000000000000000000000",
     .ciphertext_and_tag = "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919"},
};

// Each instance is named after its row, so a failure names the vector.
INSTANTIATE_TEST_SUITE_P(AesGcm, GcmKnownAnswer, ::testing::ValuesIn(kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening succeeds only with the exact AAD used for sealing: one changed letter or no AAD both
// make it fail.
TEST(AesGcm, AssociatedDataIsAuthenticated) {
  const Key key{};
  const Nonce nonce{};
  const auto aad = from_text("intestazione");
  const auto sealed = aes256_gcm_seal(key, nonce, aad, from_text("dati"));
  ASSERT_TRUE(sealed.has_value());
  EXPECT_TRUE(aes256_gcm_open(key, nonce, aad, *sealed).has_value());
  EXPECT_FALSE(aes256_gcm_open(key, nonce, from_text("intestazionE"), *sealed).has_value());
  EXPECT_FALSE(aes256_gcm_open(key, nonce, {}, *sealed).has_value());
}

TEST(AesGcm, AssociatedDataDoesNotChangeTheEncryptedBytes) {
  // GCM's AAD only enters the tag: the body must equal the no-AAD body.
  const Key key{};
  const Nonce nonce{};
  const auto plaintext = from_text("dati");
  // Same key and nonce in both calls, so the same keystream is used and only the AAD differs
  // between them.
  const auto with = aes256_gcm_seal(key, nonce, from_text("x"), plaintext);
  const auto without = aes256_gcm_seal(key, nonce, {}, plaintext);
  ASSERT_TRUE(with.has_value());
  ASSERT_TRUE(without.has_value());
  // end() - 16 drops the tag; "dati" is 4 bytes, so 4 body bytes are compared and must match,
  // while the two tags must differ.
  EXPECT_TRUE(std::equal(with->begin(), with->end() - 16, without->begin()));
  EXPECT_FALSE(std::equal(with->end() - 16, with->end(), without->end() - 16));
}

}  // namespace
}  // namespace zandrelo::crypto
