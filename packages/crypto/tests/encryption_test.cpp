/*
 * Tests the sealed-payload pair encrypt_aes256_gcm and decrypt_aes256_gcm. It covers round trips
 * at lengths around the 16-byte block, a fresh nonce on each call, refusal of any one-byte change,
 * truncation or other key, and refusal of an oversized input. Keys come from fixed_key, so every
 * run uses the same keys. The Tampering fixture seals one payload in SetUp, and each test alters
 * its own copy of it.
 */
#include <sys/mman.h>

#include <string>

#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

using testing::from_text;

// Byte i is seed + i, wrapping modulo 256, so seed 7 gives 7, 8, 9, and so on. Different small
// seeds give different keys, and AnotherKey relies on this with seeds 3 and 4.
Key fixed_key(std::uint8_t seed) {
  Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i);
  return key;
}

struct RoundTripCase {
  std::string_view name;
  std::size_t length;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, CiphertextIsPlaintextPlusTagAndOpens) {
  std::vector<std::uint8_t> plaintext(GetParam().length);
  // Each byte holds its index modulo 256, so a shifted or reordered decryption shows up as a
  // mismatch.
  for (std::size_t i = 0; i < plaintext.size(); ++i) plaintext[i] = static_cast<std::uint8_t>(i);
  const Key key = fixed_key(7);
  const auto payload = encrypt_aes256_gcm(key, plaintext);
  ASSERT_TRUE(payload.has_value());
  // The tag adds 16 bytes. For length 0, the ciphertext is the 16-byte tag alone.
  EXPECT_EQ(payload->ciphertext.size(), plaintext.size() + 16);
  const auto opened = decrypt_aes256_gcm(key, *payload);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, plaintext);
}

// The lengths 15, 16 and 17 fall on each side of one AES block, testing partial and exact final
// blocks. The length 100000 spans 6250 blocks.
constexpr RoundTripCase kRoundTripCases[] = {
    {.name = "empty_is_tag_alone", .length = 0},
    {.name = "one_byte", .length = 1},
    {.name = "one_short_of_a_block", .length = 15},
    {.name = "one_block", .length = 16},
    {.name = "one_past_a_block", .length = 17},
    {.name = "many_blocks", .length = 100000},
};

// The lambda turns each case name into the test suffix, for example
// Encryption/RoundTrip.one_block.
INSTANTIATE_TEST_SUITE_P(Encryption, RoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Encryption, SamePlaintextTwiceDiffersAndBothOpen) {
  const Key key = fixed_key(1);
  const auto plaintext = from_text("Mario Rossi, via Roma 1");
  const auto a = encrypt_aes256_gcm(key, plaintext);
  const auto b = encrypt_aes256_gcm(key, plaintext);
  ASSERT_TRUE(a.has_value());
  ASSERT_TRUE(b.has_value());
  // Both calls use the same key and plaintext, so only a new nonce can make the payloads differ.
  EXPECT_NE(a->nonce, b->nonce);
  EXPECT_NE(a->ciphertext, b->ciphertext);
  EXPECT_EQ(decrypt_aes256_gcm(key, *a).value(), plaintext);
  EXPECT_EQ(decrypt_aes256_gcm(key, *b).value(), plaintext);
}

// Every single-byte change anywhere in the payload must be caught.
class Tampering : public ::testing::Test {
 protected:
  // A fatal failure in SetUp stops the test body from running, so the tests never see an empty
  // payload_.
  void SetUp() override {
    auto sealed = encrypt_aes256_gcm(key_, plaintext_);
    ASSERT_TRUE(sealed.has_value());
    payload_ = *sealed;
  }
  const Key key_ = fixed_key(3);
  const std::vector<std::uint8_t> plaintext_ = from_text("codice fiscale RSSMRA80A01H501U");
  EncryptedPayload payload_;
};

TEST_F(Tampering, AnyCiphertextOrTagByte) {
  // The ciphertext field holds the tag as well, so this loop also flips every tag byte.
  for (std::size_t i = 0; i < payload_.ciphertext.size(); ++i) {
    EncryptedPayload altered = payload_;
    altered.ciphertext[i] ^= 0x01;
    const auto opened = decrypt_aes256_gcm(key_, altered);
    ASSERT_FALSE(opened.has_value()) << "byte " << i;
    // The error must equal a default DecryptionError, so nothing in it reveals which byte failed.
    EXPECT_EQ(opened.error(), DecryptionError{});
  }
}

TEST_F(Tampering, AnyNonceByte) {
  for (std::size_t i = 0; i < payload_.nonce.size(); ++i) {
    EncryptedPayload altered = payload_;
    // XOR with 0x80 flips the top bit of each nonce byte in turn.
    altered.nonce[i] ^= 0x80;
    EXPECT_FALSE(decrypt_aes256_gcm(key_, altered).has_value()) << "byte " << i;
  }
}

TEST_F(Tampering, AnotherKey) {
  EXPECT_FALSE(decrypt_aes256_gcm(fixed_key(4), payload_).has_value());
}

// Lengths 0 to 15 are all shorter than the 16-byte tag, and each one must be refused.
TEST_F(Tampering, ShorterThanTheTag) {
  for (std::size_t length = 0; length < 16; ++length) {
    EncryptedPayload cut = payload_;
    cut.ciphertext.resize(length);
    EXPECT_FALSE(decrypt_aes256_gcm(key_, cut).has_value()) << "length " << length;
  }
}

// Removing the first byte or adding a trailing zero changes the length by one, and both must fail.
TEST_F(Tampering, DroppedOrAddedBytes) {
  EncryptedPayload shorter = payload_;
  shorter.ciphertext.erase(shorter.ciphertext.begin());
  EXPECT_FALSE(decrypt_aes256_gcm(key_, shorter).has_value());
  EncryptedPayload longer = payload_;
  longer.ciphertext.push_back(0);
  EXPECT_FALSE(decrypt_aes256_gcm(key_, longer).has_value());
}

// The length is 2^36 + 1 bytes, one byte past 64 GiB. The test expects the internal CipherFailed
// error and its fixed text.
TEST(Encryption, RefusesMoreThanTwoToThe36Bytes) {
  // Address space only: the cipher must refuse before touching a byte, and
  // PROT_NONE turns any read into a crash.
  const std::size_t length = (std::size_t{1} << 36) + 1;
  // PROT_NONE with MAP_NORESERVE reserves address space without committing memory.
  void* region = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
  // Where the reservation is refused, the test is skipped instead of failed.
  if (region == MAP_FAILED) GTEST_SKIP() << "cannot reserve 64 GiB of address space here";
  const std::span<const std::uint8_t> huge(static_cast<const std::uint8_t*>(region), length);
  const auto payload = encrypt_aes256_gcm(fixed_key(5), huge);
  // The region is unmapped before the assertions, so a failing ASSERT does not leave the
  // reservation mapped.
  munmap(region, length);
  ASSERT_FALSE(payload.has_value());
  EXPECT_EQ(payload.error().kind, InternalError::Kind::CipherFailed);
  EXPECT_EQ(payload.error().message(), "cifratura fallita (non dovrebbe accadere)");
}

}  // namespace
}  // namespace zandrelo::crypto
