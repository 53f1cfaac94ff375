// Signature checks under the dictionaries context, in the order they run.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "byte_literals.hpp"
#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

using testing::array_from_hex;
using testing::from_text;

// RFC 8032 TEST 1 key pair, used here only as a fixed signer.
const Ed25519Seed kSeed =
    array_from_hex<32>("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
// This public key matches kSeed, so kGood verifies under it.
const Ed25519PublicKey kPublicKey =
    array_from_hex<32>("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
// RFC 8032 TEST 2 public key: a valid point that did not sign.
const Ed25519PublicKey kOtherKey =
    array_from_hex<32>("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
// y = 2 has no x on the curve.
const Ed25519PublicKey kNotAPoint =
    array_from_hex<32>("0200000000000000000000000000000000000000000000000000000000000000");
// Used as the key A in the final table case, paired with the R = identity, S = 0 signature.
const Ed25519PublicKey kIdentity =
    array_from_hex<32>("0100000000000000000000000000000000000000000000000000000000000000");

// The message every table case is checked against. Only the signature and the key vary between
// cases.
const std::vector<std::uint8_t> kMessage = from_text("{\"nome\":\"dizionario medico\"}");

// Signs exactly the given bytes and adds no context, so each caller decides what was signed.
std::string sign_hex(std::span<const std::uint8_t> bytes) {
  return hex_encode(ed25519_sign(kSeed, bytes).value());
}

// Hex text holds only digits and a to f, so only those letters need raising.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Namespace-scope initialisation runs in declaration order within this file, so kSeed and kMessage
// are ready here.
const std::string kGood = sign_hex(signing_message(SigningContext::Dictionaries, kMessage));

// Signs the context text followed directly by the message, without the 0x00 byte. Its refusal
// shows the separator is part of what is checked.
std::string over_context_without_separator() {
  auto bytes = from_text(context_text(SigningContext::Dictionaries));
  bytes.insert(bytes.end(), kMessage.begin(), kMessage.end());
  return sign_hex(bytes);
}

// Adds the 32-byte constant to S, bytes 32 to 63, little-endian with carry. A carry out of the top
// byte is dropped, so the result is S plus the constant, modulo 2^256.
std::string with_s_plus_group_order(std::string signature_hex) {
  auto signature = array_from_hex<64>(signature_hex);
  const auto order =
      testing::from_hex("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
  unsigned carry = 0;
  for (std::size_t i = 0; i < 32; ++i) {
    // The sum is at most 255 + 255 + 1 = 511, so the carry is 0 or 1.
    const unsigned sum = signature[32 + i] + order[i] + carry;
    signature[32 + i] = static_cast<std::uint8_t>(sum);
    carry = sum >> 8;
  }
  return hex_encode(signature);
}

// Callers pass positions inside the text: 0 and 5 of the 128-digit kGood.
std::string with_char(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

// Builds the expected MalformedSignature carrying the decoder's own text.
SignatureError malformed(std::string text) {
  return {.kind = SignatureError::Kind::MalformedSignature, .text = std::move(text)};
}
// The expected error for a key that does not decompress. Its text matches the one pinned in
// errors_test.
const SignatureError kInvalidKey{.kind = SignatureError::Kind::InvalidKey,
                                 .text = "signature error: Cannot decompress Edwards point"};
const SignatureError kInvalidSignature{.kind = SignatureError::Kind::InvalidSignature, .text = ""};

struct VerifyCase {
  std::string name;
  Ed25519PublicKey key;
  std::string signature;
  std::optional<SignatureError> error;  // nullopt: verifies
};

// Each instance runs one VerifyCase from kVerifyCases.
class VerifyWithContext : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(VerifyWithContext, Outcome) {
  const auto& c = GetParam();
  const auto result = verify_with_context(SigningContext::Dictionaries, c.key, kMessage, c.signature);
  if (!c.error) {
    // The streamed message is evaluated only on failure, so error() is reached only when
    // verification did not succeed.
    EXPECT_TRUE(result.has_value()) << result.error().message();
  } else {
    ASSERT_FALSE(result.has_value());
    // Equality covers both kind and text, so a malformed signature must report the decoder's exact
    // wording.
    EXPECT_EQ(result.error(), *c.error) << result.error().message();
  }
}

// kGood is 128 digits, 64 bytes. With 127 digits the odd-length error comes first. With 126, 130
// or 0 digits the length error applies. The "\n0" suffix keeps an even 130 characters, and the
// newline at 128 is reported before the length, so characters are checked before length. The
// hex_prefix case keeps 128 characters, with x at 1. With kNotAPoint, even "zz" or "abc" reports
// InvalidKey. first_digit_of_r_changed picks a digit different from the original.
const VerifyCase kVerifyCases[] = {
    {.name = "lower_case", .key = kPublicKey, .signature = kGood, .error = std::nullopt},
    {.name = "upper_case", .key = kPublicKey, .signature = upper(kGood), .error = std::nullopt},
    {.name = "mixed_case",
     .key = kPublicKey,
     .signature = upper(kGood.substr(0, 64)) + kGood.substr(64),
     .error = std::nullopt},
    // Signature text.
    {.name = "digits_127", .key = kPublicKey, .signature = kGood.substr(0, 127),
     .error = malformed("Odd number of digits")},
    {.name = "digits_126", .key = kPublicKey, .signature = kGood.substr(0, 126),
     .error = malformed("lunghezza diversa da 64 byte")},
    {.name = "digits_130", .key = kPublicKey, .signature = kGood + "00",
     .error = malformed("lunghezza diversa da 64 byte")},
    {.name = "empty", .key = kPublicKey, .signature = "",
     .error = malformed("lunghezza diversa da 64 byte")},
    {.name = "g_as_sixth_character", .key = kPublicKey, .signature = with_char(kGood, 5, 'g'),
     .error = malformed("Invalid character 'g' at position 5")},
    {.name = "trailing_line_feed_and_digit", .key = kPublicKey, .signature = kGood + "\n0",
     .error = malformed("Invalid character '\\n' at position 128")},
    {.name = "hex_prefix", .key = kPublicKey, .signature = "0x" + kGood.substr(2),
     .error = malformed("Invalid character 'x' at position 1")},
    // What was signed.
    {.name = "signed_message_alone", .key = kPublicKey, .signature = sign_hex(kMessage),
     .error = kInvalidSignature},
    {.name = "signed_without_zero_separator", .key = kPublicKey,
     .signature = over_context_without_separator(), .error = kInvalidSignature},
    {.name = "signed_other_message", .key = kPublicKey,
     .signature = sign_hex(signing_message(SigningContext::Dictionaries, from_text("altro"))),
     .error = kInvalidSignature},
    {.name = "other_key", .key = kOtherKey, .signature = kGood, .error = kInvalidSignature},
    {.name = "s_not_reduced", .key = kPublicKey, .signature = with_s_plus_group_order(kGood),
     .error = kInvalidSignature},
    {.name = "first_digit_of_r_changed", .key = kPublicKey, .signature = with_char(kGood, 0, kGood[0] == '0' ? '1' : '0'),
     .error = kInvalidSignature},
    // The key is checked first.
    {.name = "key_not_a_point", .key = kNotAPoint, .signature = kGood, .error = kInvalidKey},
    {.name = "key_not_a_point_and_signature_malformed", .key = kNotAPoint, .signature = "zz",
     .error = kInvalidKey},
    {.name = "key_not_a_point_and_signature_odd", .key = kNotAPoint, .signature = "abc",
     .error = kInvalidKey},
    // Non-strict: a small-order key is not refused as such. With A the
    // identity, [S]B - [k]A is [S]B, so R = identity and S = 0 verify for any
    // message; trusted keys are fixed in the product, never taken from input.
    {.name = "identity_key_accepts_identity_signature", .key = kIdentity,
     .signature = "01" + std::string(126, '0'), .error = std::nullopt},
};

// The name is already a std::string, so it is returned as is.
INSTANTIATE_TEST_SUITE_P(Signatures, VerifyWithContext, ::testing::ValuesIn(kVerifyCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zandrelo::crypto
