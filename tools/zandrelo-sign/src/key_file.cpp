// The private-key file forms. PKCS#8 for Ed25519 (RFC 8410) is a fixed DER
// layout, so it is matched byte for byte rather than parsed as general ASN.1:
//   30 2e 02 01 00 30 05 06 03 2b 65 70 04 22 04 20 <32-byte seed>
// and the version-1 form with the public key attached:
//   30 51 02 01 01 30 05 06 03 2b 65 70 04 22 04 20 <seed> 81 21 00 <public key>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/sign/sign.hpp"
#include "zandrelo/crypto/base64.hpp"

namespace zandrelo::sign {
namespace {

constexpr std::array<std::uint8_t, 16> kPkcs8Prefix = {0x30, 0x2e, 0x02, 0x01, 0x00, 0x30, 0x05, 0x06,
                                                       0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};
constexpr std::array<std::uint8_t, 16> kPkcs8WithPublicPrefix = {0x30, 0x51, 0x02, 0x01, 0x01, 0x30, 0x05, 0x06,
                                                                 0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};
constexpr std::array<std::uint8_t, 3> kPublicKeyTag = {0x81, 0x21, 0x00};
constexpr std::string_view kPemBegin = "-----BEGIN PRIVATE KEY-----";
constexpr std::string_view kPemEnd = "-----END PRIVATE KEY-----";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

tl::unexpected<SignError> key_error(std::string detail) {
  return tl::unexpected(SignError{SignError::Kind::KeyFormat, std::move(detail)});
}

crypto::Ed25519Seed seed_at(const std::uint8_t* bytes) {
  crypto::Ed25519Seed seed{};
  std::copy(bytes, bytes + seed.size(), seed.begin());
  return seed;
}

tl::expected<crypto::Ed25519Seed, SignError> from_der(const std::vector<std::uint8_t>& der) {
  if (der.size() == 48 && std::equal(kPkcs8Prefix.begin(), kPkcs8Prefix.end(), der.begin()))
    return seed_at(der.data() + 16);
  if (der.size() == 83 && std::equal(kPkcs8WithPublicPrefix.begin(), kPkcs8WithPublicPrefix.end(), der.begin()) &&
      std::equal(kPublicKeyTag.begin(), kPublicKeyTag.end(), der.begin() + 48)) {
    const crypto::Ed25519Seed seed = seed_at(der.data() + 16);
    // An attached public key that is not the seed's would sign for a key
    // other than the one the publisher believes in.
    auto public_key = crypto::ed25519_public_key(seed);
    if (!public_key) return tl::unexpected(SignError{SignError::Kind::SigningFailed, public_key.error().message()});
    if (!std::equal(public_key->begin(), public_key->end(), der.begin() + 51))
      return key_error(std::string(kKeysDisagreeText));
    return seed;
  }
  return key_error(std::string(kNotEd25519KeyText));
}

tl::expected<crypto::Ed25519Seed, SignError> from_pem(std::string_view text) {
  const std::size_t end = text.find(kPemEnd);
  if (end == std::string_view::npos) return key_error(std::string(kPemNotClosedText));
  std::string body;
  for (const char c : text.substr(kPemBegin.size(), end - kPemBegin.size()))
    if (!is_blank(c)) body.push_back(c);
  if (!trimmed(text.substr(end + kPemEnd.size())).empty()) return key_error(std::string(kTextAfterPemText));
  auto der = crypto::base64_decode(body);
  if (!der) return key_error(std::string(kPemBase64Text) + der.error().message());
  return from_der(*der);
}

}  // namespace

tl::expected<crypto::Ed25519Seed, SignError> read_private_key(std::span<const std::uint8_t> file) {
  if (file.size() == 32) return seed_at(file.data());
  const std::string_view text = trimmed(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  if (text.starts_with(kPemBegin)) return from_pem(text);
  if (text.size() == 64) {
    auto bytes = crypto::hex_decode(text);
    if (!bytes) return key_error(std::string(kHexText) + bytes.error().message());
    return seed_at(bytes->data());
  }
  return key_error(std::string(kKeyShapeText));
}

std::string private_key_pem(const crypto::Ed25519Seed& seed) {
  std::vector<std::uint8_t> der(kPkcs8Prefix.begin(), kPkcs8Prefix.end());
  der.insert(der.end(), seed.begin(), seed.end());
  // 48 bytes are 64 base64 characters: one PEM line.
  return std::string(kPemBegin) + "\n" + crypto::base64_encode(der) + "\n" + std::string(kPemEnd) + "\n";
}

}  // namespace zandrelo::sign
