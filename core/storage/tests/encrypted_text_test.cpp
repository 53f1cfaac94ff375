// The encrypted-text form and its two readers of the same bytes:
// decrypt_text (mapping) and decrypt_field (database columns).
#include <gtest/gtest.h>

#include <string>

#include "fakes.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/storage/encrypted_text.hpp"

namespace zandrelo::storage {
namespace {

using Kind = PreferencesError::Kind;

using testing::key_of;
const crypto::Key kKey = key_of(7);
const crypto::Key kOtherKey = key_of(8);

// Seals with a fresh nonce. On failure the EXPECT records it and an empty string is returned, so
// tables built before any test runs, such as kAb, still get a value.
std::string sealed(std::string_view text, const crypto::Key& key = kKey) {
  auto s = encrypt_text(key, text);
  EXPECT_TRUE(s);
  return s ? *s : std::string();
}

// The ciphertext part with one character changed (it stays base64).
std::string altered(std::string text) {
  // Swaps the third character after the point between 'A' and 'B' (any other character becomes
  // 'A'). The text stays base64 but no longer matches its tag. The input needs a point followed by
  // at least three characters.
  auto& c = text[text.find('.') + 3];
  c = c == 'A' ? 'B' : 'A';
  return text;
}

// Builds nonce parts of a chosen wrong length on either side of the accepted one: 11 zero bytes
// give 16 characters and 13 give 20.
std::string base64_of_zeros(std::size_t n) { return crypto::base64_encode(std::vector<std::uint8_t>(n, 0)); }

// The layout is 16 nonce characters, a point at index 16, then the ciphertext. With no plaintext
// only the 16 tag bytes remain: 24 characters ending in "==", so 16 + 1 + 24 = 41.
TEST(EncryptedText, EmptyTextIsFortyOneCharacters) {
  const auto text = sealed("");
  ASSERT_EQ(text.size(), 41u);
  EXPECT_EQ(text[16], '.');
  EXPECT_TRUE(text.ends_with("=="));
  EXPECT_EQ(decrypt_text(kKey, text), std::string());
}

TEST(EncryptedText, LengthFollowsThePlaintext) {
  for (std::size_t n : {1u, 2u, 3u, 17u, 100u, 1000u}) {
    const auto text = sealed(std::string(n, 'x'));
    // 17 fixed characters plus the padded base64 of n + 16 bytes. For n = 1, 4 * (19 / 3) = 24,
    // total 41; for n = 3, 4 * 7 = 28, total 45.
    EXPECT_EQ(text.size(), 17 + 4 * ((n + 16 + 2) / 3)) << n;
    // No blank or line break appears at any length.
    EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos);
  }
}

TEST(EncryptedText, FreshNonceEveryTime) {
  const auto a = sealed("stesso testo");
  const auto b = sealed("stesso testo");
  EXPECT_NE(a, b);
  // The first 16 characters are the nonce, so differing prefixes show a new nonce per call and not
  // only a different ciphertext.
  EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
  EXPECT_EQ(decrypt_text(kKey, a), "stesso testo");
  EXPECT_EQ(decrypt_text(kKey, b), "stesso testo");
}

TEST(EncryptedText, FieldAndTextShareTheForm) {
  // The output of either writer must be accepted by the other reader.
  const auto field = encrypt_field(kKey, "Contratto è firmato");
  ASSERT_TRUE(field);
  EXPECT_EQ(decrypt_text(kKey, *field), "Contratto è firmato");
  EXPECT_EQ(decrypt_field(kKey, sealed("Contratto è firmato")), "Contratto è firmato");
}

// One malformed input with each reader's wording. decrypt_text returns a PreferencesError;
// decrypt_field returns a StorageError of kind Cifratura whose text is field_error.
struct Failure {
  std::string_view name;
  std::string input;
  PreferencesError text_error;   // decrypt_text
  std::string field_error;       // decrypt_field (always Cifratura)
};
// Makes gtest print the row name instead of dumping the input bytes.
void PrintTo(const Failure& row, std::ostream* os) { *os << row.name; }

class EncryptedTextRefuses : public ::testing::TestWithParam<Failure> {};

TEST_P(EncryptedTextRefuses, InBothFamilies) {
  const auto text = decrypt_text(kKey, GetParam().input);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), GetParam().text_error);
  const auto field = decrypt_field(kKey, GetParam().input);
  ASSERT_FALSE(field);
  EXPECT_EQ(field.error(), (StorageError{StorageError::Kind::Cifratura, GetParam().field_error}));
}

// "ab" gives 18 ciphertext bytes: 24 base64 characters without padding, so
// a point appended after them is the first bad symbol.
const std::string kAb = sealed("ab");

// substr(16) keeps the point and ciphertext; substr(17) keeps the ciphertext alone. In
// ciphertext_not_base64 the '*' lands at ciphertext offset 6. "AAAA" decodes to 3 bytes, fewer
// than the tag, so it fails as decryption rather than decoding. In second_point the readers part
// ways: decrypt_text takes the extra point as a bad symbol at offset 24, while decrypt_field
// rejects the whole format.
const Failure kFailures[] = {
    {"no_point", "QUJD", {Kind::Corrupt, "formato non riconosciuto"}, "Formato non valido"},
    {"empty", "", {Kind::Corrupt, "formato non riconosciuto"}, "Formato non valido"},
    {"point_alone", ".", {Kind::Corrupt, "nonce di lunghezza errata"}, "Nonce con lunghezza errata"},
    {"leading_point", "." + kAb.substr(17), {Kind::Corrupt, "nonce di lunghezza errata"}, "Nonce con lunghezza errata"},
    {"nonce_of_11_bytes", base64_of_zeros(11) + kAb.substr(16), {Kind::Corrupt, "nonce di lunghezza errata"},
     "Nonce con lunghezza errata"},
    {"nonce_of_13_bytes", base64_of_zeros(13) + kAb.substr(16), {Kind::Corrupt, "nonce di lunghezza errata"},
     "Nonce con lunghezza errata"},
    {"nonce_not_base64", "AAAAAAAA!AAAAAAA" + kAb.substr(16),
     {Kind::Corrupt, "nonce non decodificabile: Invalid symbol 33, offset 8."},
     "Decodifica nonce fallita: Invalid symbol 33, offset 8."},
    {"ciphertext_not_base64", kAb.substr(0, 17) + "A" + kAb.substr(18, 5) + "*" + kAb.substr(24),
     {Kind::Corrupt, "contenuto non decodificabile: Invalid symbol 42, offset 6."},
     "Decodifica ciphertext fallita: Invalid symbol 42, offset 6."},
    {"line_break_at_the_end", kAb + "\n", {Kind::Corrupt, "contenuto non decodificabile: Invalid symbol 10, offset 24."},
     "Decodifica ciphertext fallita: Invalid symbol 10, offset 24."},
    {"second_point", kAb + ".QUJD", {Kind::Corrupt, "contenuto non decodificabile: Invalid symbol 46, offset 24."},
     "Formato non valido"},
    {"altered_ciphertext", altered(kAb), {Kind::CryptoFailed, "decifratura fallita"}, "Decrittazione fallita"},
    {"other_key", sealed("ab", kOtherKey), {Kind::CryptoFailed, "decifratura fallita"}, "Decrittazione fallita"},
    {"shorter_than_the_tag", kAb.substr(0, 17) + "AAAA", {Kind::CryptoFailed, "decifratura fallita"},
     "Decrittazione fallita"},
    {"plaintext_not_utf8", sealed("ok\xff"), {Kind::Corrupt, "contenuto non UTF-8: sequenza non valida dal byte 2"},
     "Conversione UTF-8 fallita: sequenza non valida dal byte 2"},
};

// Row names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EncryptedText, EncryptedTextRefuses, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
  std::string_view name;
  PreferencesError error;
  std::string_view message;
};
void PrintTo(const MessageCase& row, std::ostream* os) { *os << row.name; }

class PreferencesErrorMessage : public ::testing::TestWithParam<MessageCase> {};

// Each kind has a fixed prefix, then ": " and the member text unchanged, even when that text
// already holds a colon, as in read_failed.
TEST_P(PreferencesErrorMessage, PutsTheMembersPrefixFirst) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

const MessageCase kMessages[] = {
    {"read_failed", {Kind::ReadFailed, "Lettura fallita: x"}, "Errore nella lettura delle preferenze: Lettura fallita: x"},
    {"write_failed", {Kind::WriteFailed, "w"}, "Errore nella scrittura delle preferenze: w"},
    {"crypto_failed", {Kind::CryptoFailed, "Decifratura fallita"},
     "Errore di cifratura/de-cifratura: Decifratura fallita"},
    {"corrupt", {Kind::Corrupt, "c"}, "Preferenze corrotte o manomesse: c"},
};

INSTANTIATE_TEST_SUITE_P(EncryptedText, PreferencesErrorMessage, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::storage
