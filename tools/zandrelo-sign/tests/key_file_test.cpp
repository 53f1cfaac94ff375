#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/sign/sign.hpp"
#include "zandrelo/crypto/base64.hpp"

namespace {

using namespace zandrelo;
using sign::read_private_key;
using sign::SignError;

std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

crypto::Ed25519KeyPair fresh() {
  auto pair = crypto::ed25519_keypair();
  EXPECT_TRUE(pair);
  return pair ? *pair : crypto::Ed25519KeyPair{};
}

// A PKCS#8 document around DER bytes, in 64-character lines as PEM writers do.
std::string pem_of(const std::vector<std::uint8_t>& der) {
  const std::string b64 = crypto::base64_encode(der);
  std::string out = "-----BEGIN PRIVATE KEY-----\n";
  for (std::size_t i = 0; i < b64.size(); i += 64) out += b64.substr(i, 64) + "\n";
  return out + "-----END PRIVATE KEY-----\n";
}

std::vector<std::uint8_t> der(std::vector<std::uint8_t> prefix, const crypto::Ed25519Seed& seed,
                              std::vector<std::uint8_t> suffix = {}) {
  prefix.insert(prefix.end(), seed.begin(), seed.end());
  prefix.insert(prefix.end(), suffix.begin(), suffix.end());
  return prefix;
}

const std::vector<std::uint8_t> kV0 = {0x30, 0x2e, 0x02, 0x01, 0x00, 0x30, 0x05, 0x06,
                                       0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};
const std::vector<std::uint8_t> kV1 = {0x30, 0x51, 0x02, 0x01, 0x01, 0x30, 0x05, 0x06,
                                       0x03, 0x2b, 0x65, 0x70, 0x04, 0x22, 0x04, 0x20};

TEST(ReadPrivateKey, AcceptedForms) {
  const auto pair = fresh();
  const std::string raw(pair.seed.begin(), pair.seed.end());
  std::vector<std::uint8_t> with_public(pair.public_key.begin(), pair.public_key.end());
  with_public.insert(with_public.begin(), {0x81, 0x21, 0x00});

  const std::string forms[] = {
      raw,
      crypto::hex_encode(pair.seed),
      " " + crypto::hex_encode(pair.seed) + "\r\n",
      sign::private_key_pem(pair.seed),
      pem_of(der(kV0, pair.seed)),
      pem_of(der(kV1, pair.seed, with_public)),
  };
  for (const auto& form : forms) {
    const auto seed = read_private_key(bytes_of(form));
    ASSERT_TRUE(seed) << seed.error().message();
    EXPECT_EQ(*seed, pair.seed);
  }
}

TEST(ReadPrivateKey, WritesTheOpensslPkcs8Layout) {
  const auto pair = fresh();
  EXPECT_EQ(sign::private_key_pem(pair.seed), pem_of(der(kV0, pair.seed)));
}

struct RefusedCase {
  std::string_view name;
  std::string file;
  std::string_view message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class KeyRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(KeyRefused, SaysWhy) {
  const auto seed = read_private_key(bytes_of(GetParam().file));
  ASSERT_FALSE(seed);
  EXPECT_EQ(seed.error().kind, SignError::Kind::KeyFormat);
  EXPECT_EQ(seed.error().message(), GetParam().message);
}

const crypto::Ed25519Seed kSeed = {1, 2, 3};

std::vector<std::uint8_t> mismatched_public() {
  std::vector<std::uint8_t> tail = {0x81, 0x21, 0x00};
  tail.resize(35, 0x07);
  return tail;
}

std::vector<std::uint8_t> x25519() {
  auto d = der(kV0, kSeed);
  d[11] = 0x6e;  // 1.3.101.110, the X25519 key
  return d;
}

const RefusedCase kRefused[] = {
    {"thirty_one_bytes", std::string(31, 'a'),
     "chiave privata non leggibile: attesi 32 byte grezzi, 64 cifre esadecimali o un PEM \"PRIVATE KEY\""},
    {"hex_not_hex", std::string(63, '0') + "g",
     "chiave privata non leggibile: esadecimale non valido: Invalid character 'g' at position 63"},
    {"pem_without_end", "-----BEGIN PRIVATE KEY-----\nAAAA\n",
     "chiave privata non leggibile: PEM senza riga di chiusura"},
    {"pem_bad_base64", "-----BEGIN PRIVATE KEY-----\nAA*A\n-----END PRIVATE KEY-----\n",
     "chiave privata non leggibile: base64 del PEM non valido: Invalid symbol 42, offset 2."},
    {"pem_text_after_end", pem_of(der(kV0, kSeed)) + "x",
     "chiave privata non leggibile: testo dopo la chiusura del PEM"},
    {"pem_x25519_key", pem_of(x25519()),
     "chiave privata non leggibile: PEM che non contiene una chiave privata Ed25519 (PKCS#8)"},
    {"pem_mismatched_public_key", pem_of(der(kV1, kSeed, mismatched_public())),
     "chiave privata non leggibile: la chiave pubblica allegata non corrisponde a quella privata"},
    {"public_key_pem", "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA\n-----END PUBLIC KEY-----\n",
     "chiave privata non leggibile: attesi 32 byte grezzi, 64 cifre esadecimali o un PEM \"PRIVATE KEY\""},
};

INSTANTIATE_TEST_SUITE_P(ReadPrivateKey, KeyRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
