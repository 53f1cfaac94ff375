// What every caller of the random source does when it fails: stop with the
// internal error, never fall back to a zero or repeated value.
//
// OpenSSL 3.0 still honours a replaced RAND_METHOD in RAND_bytes; the
// interface is deprecated but is the only way to make the source fail.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rand.h>

#include <gtest/gtest.h>

#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

int refuse_bytes(unsigned char*, int) { return 0; }
int always_ready() { return 1; }

const RAND_METHOD kFailingSource = {
    nullptr, refuse_bytes, nullptr, nullptr, refuse_bytes, always_ready,
};

class RandomSourceFails : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = RAND_get_rand_method();
    ASSERT_EQ(RAND_set_rand_method(&kFailingSource), 1);
  }
  void TearDown() override { RAND_set_rand_method(previous_); }

  const InternalError expected_{InternalError::Kind::RandomSourceUnavailable};

 private:
  const RAND_METHOD* previous_ = nullptr;
};

TEST_F(RandomSourceFails, RandomBytesReportsAndZeroes) {
  std::vector<std::uint8_t> buffer(40, 0xaa);
  const auto drawn = random_bytes(buffer);
  ASSERT_FALSE(drawn.has_value());
  EXPECT_EQ(drawn.error(), expected_);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(40, 0));
}

TEST_F(RandomSourceFails, NoKey) {
  const auto key = generate_key();
  ASSERT_FALSE(key.has_value());
  EXPECT_EQ(key.error(), expected_);
}

TEST_F(RandomSourceFails, NoEncryption) {
  const std::vector<std::uint8_t> plaintext = {1, 2, 3};
  const auto payload = encrypt_aes256_gcm(Key{}, plaintext);
  ASSERT_FALSE(payload.has_value());
  EXPECT_EQ(payload.error(), expected_);
}

TEST_F(RandomSourceFails, NoUuid) {
  const auto uuid = uuid_v4();
  ASSERT_FALSE(uuid.has_value());
  EXPECT_EQ(uuid.error(), expected_);
}

TEST_F(RandomSourceFails, NoKeyPair) {
  const auto pair = ed25519_keypair();
  ASSERT_FALSE(pair.has_value());
  EXPECT_EQ(pair.error(), expected_);
}

}  // namespace
}  // namespace zandrelo::crypto
