// Bare Ed25519. Known answers: RFC 8032 section 7.1, TEST 1, 2 and 3 (the
// 1023-byte TEST 1024 runs with the Wycheproof vectors, tcId 83).
#include <string>

#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

using testing::array_from_hex;
using testing::from_hex;

// All fields hex; secret_key is the 32-byte seed.
struct Rfc8032Case {
  std::string_view name;
  std::string_view secret_key;
  std::string_view public_key;
  std::string_view message;
  std::string_view signature;
};

class Rfc8032 : public ::testing::TestWithParam<Rfc8032Case> {};

// Derives the public key from the seed, signs, compares each with the vector, then verifies;
// Ed25519 signing is deterministic, so the signature must match byte for byte.
TEST_P(Rfc8032, PublicKeySignatureAndVerify) {
  const auto& c = GetParam();
  const auto seed = array_from_hex<32>(c.secret_key);
  const auto message = from_hex(c.message);

  const auto public_key = ed25519_public_key(seed);
  ASSERT_TRUE(public_key.has_value());
  EXPECT_EQ(hex_encode(*public_key), c.public_key);

  const auto signature = ed25519_sign(seed, message);
  ASSERT_TRUE(signature.has_value());
  EXPECT_EQ(hex_encode(*signature), c.signature);

  EXPECT_TRUE(ed25519_verify(*public_key, message, *signature));
}

// Appending one zero byte to the message must make the published signature fail.
TEST_P(Rfc8032, AlteredMessageFails) {
  const auto& c = GetParam();
  auto message = from_hex(c.message);
  message.push_back(0x00);
  EXPECT_FALSE(ed25519_verify(array_from_hex<32>(c.public_key), message,
                              array_from_hex<64>(c.signature)));
}

// The messages are 0, 1 and 2 bytes long.
constexpr Rfc8032Case kRfc8032Cases[] = {
    {.name = "test_1",
     .secret_key = "9d68b2611d09c6f951f6cec145ff2f35cd9047342d34e1508eb9f3485dc22c1f",
     .public_key = "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a",
     .message = "",
     .signature = "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b"},
    {.name = "test_2",
     .secret_key = "4cc0bbe6d2fb48242cf0f6ae9e468999c0b87fd57e9eccb90b6ea340e32da108",
     .public_key = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c",
     .message = "72",
     .signature = "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {.name = "test_3",
     .secret_key = "c5a42b1e6cff00cb6cbe1ff0f18390338fae4f0723a630deeafe7afc8a040c84",
     .public_key = "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025",
     .message = "af82",
     .signature = "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28dc027beceea1ec40a"},
};

INSTANTIATE_TEST_SUITE_P(Ed25519, Rfc8032, ::testing::ValuesIn(kRfc8032Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// S + l is the same scalar mod l, so a verifier that skips the range check
// accepts it: a second valid-looking signature for the same message.
TEST(Ed25519, SPlusGroupOrderIsRefused) {
  // Uses test_2, whose signature, message and key are shown above.
  const auto& c = kRfc8032Cases[1];
  auto signature = array_from_hex<64>(c.signature);
  // The group order l in little-endian bytes, the same order as S in the signature's last 32
  // bytes.
  const auto order = from_hex("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
  unsigned carry = 0;
  // Little-endian addition byte by byte: a sum is at most 255 + 255 + 1 = 511, so the carry is
  // only ever 0 or 1.
  for (std::size_t i = 0; i < 32; ++i) {
    const unsigned sum = signature[32 + i] + order[i] + carry;
    signature[32 + i] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  // No carry out means S + l still fits in 32 bytes, so the changed signature is well formed and
  // differs only in the range of S.
  ASSERT_EQ(carry, 0u);
  EXPECT_FALSE(ed25519_verify(array_from_hex<32>(c.public_key), from_hex(c.message), signature));
}

// A fresh seed must reproduce its own public key and verify its own signature; a second pair must
// differ and must not verify that signature.
TEST(Ed25519, FreshKeyPairSignsAndVerifies) {
  const auto pair = ed25519_keypair();
  ASSERT_TRUE(pair.has_value());
  EXPECT_EQ(ed25519_public_key(pair->seed).value(), pair->public_key);
  const auto message = from_hex("0102030405");
  const auto signature = ed25519_sign(pair->seed, message);
  ASSERT_TRUE(signature.has_value());
  EXPECT_TRUE(ed25519_verify(pair->public_key, message, *signature));
  const auto other = ed25519_keypair();
  ASSERT_TRUE(other.has_value());
  EXPECT_NE(other->public_key, pair->public_key);
  EXPECT_FALSE(ed25519_verify(other->public_key, message, *signature));
}

// y = 2 has no x on the curve, as the point table records, so verify must return false even for an
// all-zero signature and empty message.
TEST(Ed25519, KeyThatDoesNotDecompressNeverVerifies) {
  const auto not_a_point =
      array_from_hex<32>("0200000000000000000000000000000000000000000000000000000000000000");
  EXPECT_FALSE(ed25519_verify(not_a_point, {}, Ed25519Signature{}));
}

}  // namespace
}  // namespace zandrelo::crypto
