// SHA-256 answers from FIPS 180-2 appendix B; HKDF cases 1 and 3 of RFC 5869
// appendix A.
#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/digest.hpp"
#include "zandrelo/crypto/hex.hpp"

namespace zandrelo::crypto {
namespace {

using testing::from_hex;
using testing::from_text;

// Known answers for empty input and "abc"; sha256({}) also takes the empty-span path.
TEST(Sha256, KnownAnswers) {
  EXPECT_EQ(hex_encode(sha256({})),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex_encode(sha256(from_text("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// All byte fields are hex; length is the number of output bytes asked for.
struct HkdfCase {
  std::string_view name;
  std::string_view ikm;
  std::string_view salt;
  std::string_view info;
  std::size_t length;
  std::string_view okm;
};

class Hkdf : public ::testing::TestWithParam<HkdfCase> {};

// from_hex("") gives empty spans, so case 3 goes through the path where hkdf_sha256 leaves salt
// and info out.
TEST_P(Hkdf, Rfc5869) {
  const auto& c = GetParam();
  const auto okm = hkdf_sha256(from_hex(c.ikm), from_hex(c.salt), from_hex(c.info), c.length);
  ASSERT_TRUE(okm.has_value()) << okm.error().message();
  EXPECT_EQ(hex_encode(*okm), c.okm);
}

// Both cases ask for 42 bytes, one full 32-byte SHA-256 block and 10 bytes of a second.
constexpr HkdfCase kHkdfCases[] = {
    {.name = "rfc5869_case_1",
     .ikm = "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b",
     .salt = "000102030405060708090a0b0c",
     .info = "f0f1f2f3f4f5f6f7f8f9",
     .length = 42,
     .okm = "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
    {.name = "rfc5869_case_3_no_salt_no_info",
     .ikm = "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b",
     .salt = "",
     .info = "",
     .length = 42,
     .okm = "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
};

INSTANTIATE_TEST_SUITE_P(Digest, Hkdf, ::testing::ValuesIn(kHkdfCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 255 * 32 = 8160 bytes is the largest length accepted; 0 and 8161 fail the range check with
// KeyDerivationFailed, and its message text is pinned too.
TEST(Hkdf, OutputLengthBounds) {
  const auto ikm = from_text("machine-id|1000");
  EXPECT_EQ(hkdf_sha256(ikm, {}, {}, 255 * 32).value().size(), 255u * 32);
  for (const std::size_t bad : {std::size_t{0}, std::size_t{255 * 32 + 1}}) {
    const auto okm = hkdf_sha256(ikm, {}, {}, bad);
    ASSERT_FALSE(okm.has_value()) << bad;
    EXPECT_EQ(okm.error().kind, InternalError::Kind::KeyDerivationFailed);
    EXPECT_EQ(okm.error().message(), "derivazione della chiave fallita (non dovrebbe accadere)");
  }
}

// Same input key and no salt, only the info differs by one byte, yet the 32-byte outputs must
// differ.
TEST(Hkdf, InfoSeparatesKeys) {
  const auto ikm = from_text("machine-id|1000");
  EXPECT_NE(hkdf_sha256(ikm, {}, from_text("a"), 32).value(),
            hkdf_sha256(ikm, {}, from_text("b"), 32).value());
}

}  // namespace
}  // namespace zandrelo::crypto
