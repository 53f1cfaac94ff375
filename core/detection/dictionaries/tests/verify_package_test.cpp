/*
 * Tests verify_dictionary_package on packages built by the package fixture, which signs the
 * canonical manifest bytes in the dictionaries context with a key pair made for each test. The
 * fixture trusts only that pair's public key unless a test replaces the list before verifying. The
 * cases show that the format is checked before everything else and the content fingerprint before
 * any look at the signature. They also show that blank signatures are refused unless allowed, that
 * every manifest field and the content are bound by the signature, and that each error's Italian
 * message matches byte for byte. A last group pins the application version and the built-in
 * trusted key.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "package_fixture.hpp"
#include "zandrelo/dictionaries/package.hpp"

namespace {

using namespace zandrelo;
using dictionaries::PackageError;
using dictionaries::verify_dictionary_package;
using dictionaries::testing::new_key_pair;
using dictionaries::testing::sample_package;
using dictionaries::testing::signed_package;
using records::PacchettoDizionario;

// The text for SignatureError::InvalidSignature, shared by every case where the signature parses
// but no trusted key verifies it over these bytes.
constexpr std::string_view kNotThisContent =
    "La firma non \xC3\xA8 valida per questo contenuto: il file potrebbe essere stato alterato o firmato da una "
    "chiave non autorizzata";

// A key whose y has no x on the curve (y = 2).
constexpr crypto::Ed25519PublicKey kNotACurvePoint = {2};

class VerifyDictionaryPackage : public ::testing::Test {
 protected:
  // Declared before trusted, so trusted's initialiser reads an already built key pair: members
  // initialise in declaration order.
  crypto::Ed25519KeyPair signer = new_key_pair();
  std::vector<crypto::Ed25519PublicKey> trusted{signer.public_key};

  PacchettoDizionario signed_sample() const { return signed_package(sample_package(), signer.seed); }

  // Uses the built-in application version, pinned to 0.1.0 below, and refuses unsigned packages
  // unless told otherwise.
  tl::expected<void, PackageError> verify(const PacchettoDizionario& p, bool allow_unsigned = false) const {
    return verify_dictionary_package(p, trusted, dictionaries::APP_VERSION, allow_unsigned);
  }
};

TEST_F(VerifyDictionaryPackage, SignedByATrustedKeyPasses) {
  const auto ok = verify(signed_sample());
  EXPECT_TRUE(ok) << ok.error().message();
}

TEST_F(VerifyDictionaryPackage, SecondOfTwoTrustedKeysPasses) {
  const auto other = new_key_pair();
  trusted = {other.public_key, signer.public_key};
  const auto ok = verify(signed_sample());
  EXPECT_TRUE(ok) << ok.error().message();
}

TEST_F(VerifyDictionaryPackage, FormatIsCheckedFirst) {
  auto p = sample_package();  // unsigned, fingerprint wrong, app too old as well
  // The expected format is 1. Format 2 must win over the unsigned state, the unset fingerprint and
  // the too-high minimum version, all present here.
  p.manifest.versione_formato = 2;
  p.manifest.app_minima = "9.0";
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::UnsupportedFormat);
  EXPECT_EQ(r.error().message(), "Formato del pacchetto non supportato: trovato 2, atteso 1");
}

struct VersionCase {
  std::string_view name;
  std::string app_minima;
  bool passes;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class AppMinima : public VerifyDictionaryPackage, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AppMinima, AgainstTheApplicationVersion) {
  auto p = sample_package();
  p.manifest.app_minima = GetParam().app_minima;
  // Signing after the edit keeps the fingerprint and signature valid, so only the version
  // comparison can fail.
  const auto r = verify(signed_package(p, signer.seed));
  if (GetParam().passes) {
    EXPECT_TRUE(r) << r.error().message();
    return;
  }
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::AppTooOld);
  EXPECT_EQ(r.error().message(), "Questo dizionario richiede Zandrelo " + GetParam().app_minima +
                                     " o successivo (versione corrente 0.1.0)");
}

// Against current version 0.1.0: "0.1" compares equal and "abc" does not count as newer, while
// "0.1.1" and "1.0" do. " 0.2 " is refused and echoed with its blanks in the message.
const VersionCase kVersions[] = {
    {"same", "0.1.0", true},  {"short_same", "0.1", true},   {"older", "0.0.9", true}, {"junk_is_zero", "abc", true},
    {"patch_newer", "0.1.1", false}, {"major_newer", "1.0", false}, {"written_as_given", " 0.2 ", false},
};

INSTANTIATE_TEST_SUITE_P(VerifyDictionaryPackage, AppMinima, ::testing::ValuesIn(kVersions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerifyDictionaryPackage, CurrentVersionIsReportedAsGiven) {
  auto p = sample_package();
  p.manifest.app_minima = "0.2";
  // The current version is passed as "0.1.x" and reported verbatim, so the message copies the text
  // rather than a parsed form.
  const auto r = verify_dictionary_package(signed_package(p, signer.seed), trusted, "0.1.x", false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "Questo dizionario richiede Zandrelo 0.2 o successivo (versione corrente 0.1.x)");
}

TEST_F(VerifyDictionaryPackage, ContentByteChangedIsAlteredBeforeAnySignatureCheck) {
  auto p = signed_sample();
  // Flipping the low bit of one byte breaks the fingerprint. The non-hex signature would count as
  // malformed if it were read, so getting ContentAltered proves the fingerprint is checked first.
  p.contenuto[10] ^= 0x01;
  p.firma = "not even hex";
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::ContentAltered);
  EXPECT_EQ(r.error().message(),
            "Il contenuto del dizionario non corrisponde a quello dichiarato: il file \xC3\xA8 stato alterato");
}

TEST_F(VerifyDictionaryPackage, UpperCaseFingerprintNeverMatches) {
  auto p = sample_package();
  p.contenuto = "x";  // fingerprint "af63f54c86021707": it has letters to raise
  p = signed_package(p, signer.seed);
  // The fingerprint is compared as exact text, so upper-case hex digits count as a different
  // fingerprint.
  for (auto& c : p.manifest.impronta_contenuto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::ContentAltered);
}

struct UnsignedCase {
  std::string_view name;
  std::string firma;
};

void PrintTo(const UnsignedCase& c, std::ostream* os) { *os << c.name; }

class Unsigned : public VerifyDictionaryPackage, public ::testing::WithParamInterface<UnsignedCase> {};

TEST_P(Unsigned, IsRefusedUnlessAllowed) {
  auto p = signed_sample();
  // Blank text of each of these kinds, non-ASCII blanks included, counts as no signature at all
  // rather than as a malformed one.
  p.firma = GetParam().firma;
  const auto refused = verify(p);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, PackageError::Kind::Unsigned);
  EXPECT_EQ(refused.error().message(),
            "Il dizionario non \xC3\xA8 firmato e questa versione di Zandrelo accetta solo dizionari firmati");
  // Allowed: passes without a signature check, even with no trusted key.
  trusted.clear();
  EXPECT_TRUE(verify(p, /*allow_unsigned=*/true));
}

const UnsignedCase kUnsigned[] = {
    {"empty", ""},
    {"blanks", "   "},
    {"line_breaks_and_tabs", "\r\n\t\n"},
    {"unicode_blanks", "\xC2\xA0\xE3\x80\x80"},
};

INSTANTIATE_TEST_SUITE_P(VerifyDictionaryPackage, Unsigned, ::testing::ValuesIn(kUnsigned),
                         [](const auto& info) { return std::string(info.param.name); });

// Every manifest field is covered by the signature. Each row changes one
// after signing, keeping the format, version and fingerprint checks passing.
struct TamperCase {
  std::string_view name;
  std::function<void(PacchettoDizionario&)> tamper;
};

void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

class Tampered : public VerifyDictionaryPackage, public ::testing::WithParamInterface<TamperCase> {};

// Each tamper happens after signing. The row is refused at the signature, not earlier, and the
// error keeps the crypto layer's InvalidSignature kind.
TEST_P(Tampered, SignatureNoLongerHolds) {
  auto p = signed_sample();
  GetParam().tamper(p);
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::SignatureRejected);
  EXPECT_EQ(r.error().signature.kind, crypto::SignatureError::Kind::InvalidSignature);
  EXPECT_EQ(r.error().message(), kNotThisContent);
}

// The note rows show that an absent note and an empty one sign differently. The content rows
// recompute the fingerprint, so the content check passes and only the signature, which covers the
// fingerprint, catches them.
const TamperCase kTampered[] = {
    {"id", [](PacchettoDizionario& p) { p.manifest.id = "sanita2"; }},
    {"nome", [](PacchettoDizionario& p) { p.manifest.nome = "Sanita"; }},
    {"versione", [](PacchettoDizionario& p) { p.manifest.versione = "1.0.1"; }},
    {"lingua", [](PacchettoDizionario& p) { p.manifest.lingua = "en"; }},
    {"settore", [](PacchettoDizionario& p) { p.manifest.settore = "legale"; }},
    {"pubblicato_il", [](PacchettoDizionario& p) { p.manifest.pubblicato_il = "2026-01-16"; }},
    {"app_minima", [](PacchettoDizionario& p) { p.manifest.app_minima = "0.0.1"; }},
    {"canale", [](PacchettoDizionario& p) { p.manifest.canale = records::DictionaryChannel::Beta; }},
    {"licenza", [](PacchettoDizionario& p) { p.manifest.licenza = "MIT"; }},
    {"note_absent_to_empty", [](PacchettoDizionario& p) { p.manifest.note = ""; }},
    {"note_added", [](PacchettoDizionario& p) { p.manifest.note = "nuova"; }},
    {"content_byte_with_its_fingerprint",
     [](PacchettoDizionario& p) {
       // Turns the first C of "CC-" in the sample regex into D, a one-byte change.
       p.contenuto[p.contenuto.find("CC-")] = 'D';
       p.manifest.impronta_contenuto = dictionaries::content_fingerprint(p.contenuto);
     }},
    {"content_swapped_with_its_fingerprint",
     [](PacchettoDizionario& p) {
       // A whole other dictionary with a matching fingerprint is still refused, because the signed
       // fingerprint differs.
       p.contenuto = R"({"id":"x","name":"x","version":"1","language":"it","description":"","patterns":[]})";
       p.manifest.impronta_contenuto = dictionaries::content_fingerprint(p.contenuto);
     }},
};

INSTANTIATE_TEST_SUITE_P(VerifyDictionaryPackage, Tampered, ::testing::ValuesIn(kTampered),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse of note_absent_to_empty: signed with an empty note, verified with none.
TEST_F(VerifyDictionaryPackage, NoteRemovedAfterSigningIsRejected) {
  auto p = sample_package();
  p.manifest.note = "";
  p = signed_package(p, signer.seed);
  p.manifest.note = std::nullopt;
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), kNotThisContent);
}

TEST_F(VerifyDictionaryPackage, UntrustedSignerIsRejected) {
  const auto stranger = new_key_pair();
  // A valid signature by a key outside the trusted list reads the same as a forged one.
  const auto r = verify(signed_package(sample_package(), stranger.seed));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), kNotThisContent);
}

TEST_F(VerifyDictionaryPackage, NoTrustedKeyIsAnInvalidSignature) {
  trusted.clear();
  const auto r = verify(signed_sample());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::SignatureRejected);
  // With no key to try, the detail text is empty and the kind is still InvalidSignature.
  EXPECT_EQ(r.error().signature, (crypto::SignatureError{crypto::SignatureError::Kind::InvalidSignature, ""}));
  EXPECT_EQ(r.error().message(), kNotThisContent);
}

TEST_F(VerifyDictionaryPackage, CarriesTheLastKeysRefusal) {
  // The first key is a real point but not the signer's, and the second fails to decompress. The
  // error reported is the last key's refusal, InvalidKey, with the crypto layer's own text after
  // the prefix.
  trusted = {new_key_pair().public_key, kNotACurvePoint};
  const auto r = verify(signed_sample());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().signature.kind, crypto::SignatureError::Kind::InvalidKey);
  EXPECT_EQ(r.error().message(), "Chiave non valida: signature error: Cannot decompress Edwards point");
}

TEST_F(VerifyDictionaryPackage, SignatureOnlyUnderTheFullContextIsAccepted) {
  auto base = sample_package();
  // The fingerprint is set so each variant fails at the signature rather than as altered content.
  base.manifest.impronta_contenuto = dictionaries::content_fingerprint(base.contenuto);
  const auto canonical = dictionaries::canonical_manifest_bytes(base);
  const std::string context(crypto::context_text(crypto::SigningContext::Dictionaries));

  struct Variant {
    std::string_view name;
    std::vector<std::uint8_t> signed_bytes;
  };
  // The context text run straight into the canonical bytes. Both this and the bare canonical bytes
  // must be refused, so only the framing of crypto::signing_message verifies.
  std::vector<std::uint8_t> no_separator(context.begin(), context.end());
  no_separator.insert(no_separator.end(), canonical.begin(), canonical.end());
  const Variant variants[] = {
      {"context_without_nul", no_separator},
      {"no_context", canonical},
  };
  for (const auto& v : variants) {
    auto signature = crypto::ed25519_sign(signer.seed, v.signed_bytes);
    ASSERT_TRUE(signature);
    auto q = base;
    q.firma = crypto::hex_encode(*signature);
    const auto r = verify(q);
    ASSERT_FALSE(r) << v.name;
    EXPECT_EQ(r.error().message(), kNotThisContent) << v.name;
  }
}

struct MalformedCase {
  std::string_view name;
  std::function<std::string(const std::string&)> firma;  // from the valid signature
  std::string_view message;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class Malformed : public VerifyDictionaryPackage, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(Malformed, IsAMalformedSignature) {
  auto p = signed_sample();
  // Each row derives the bad text from the valid signature, which is 128 hex digits for 64 bytes.
  p.firma = GetParam().firma(p.firma);
  const auto r = verify(p);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, PackageError::Kind::SignatureRejected);
  EXPECT_EQ(r.error().signature.kind, crypto::SignatureError::Kind::MalformedSignature);
  EXPECT_EQ(r.error().message(), GetParam().message);
}

// An odd digit count is reported before bad characters: a trailing line feed gives 129 digits.
// Blanks on both sides give an even 130, so the first blank is named. 126 digits decode to 63
// bytes and 130 to 65, both the wrong length.
const MalformedCase kMalformed[] = {
    {"line_feed_after", [](const std::string& s) { return s + "\n"; }, "Firma malformata: Odd number of digits"},
    {"blank_on_both_sides", [](const std::string& s) { return " " + s + " "; },
     "Firma malformata: Invalid character ' ' at position 0"},
    {"not_hex", [](const std::string& s) { return "zz" + s.substr(2); },
     "Firma malformata: Invalid character 'z' at position 0"},
    {"short", [](const std::string& s) { return s.substr(0, 126); },
     "Firma malformata: lunghezza diversa da 64 byte"},
    {"long", [](const std::string& s) { return s + "00"; }, "Firma malformata: lunghezza diversa da 64 byte"},
};

INSTANTIATE_TEST_SUITE_P(VerifyDictionaryPackage, Malformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Hex decoding of the signature accepts upper-case digits, unlike the fingerprint comparison.
TEST_F(VerifyDictionaryPackage, UpperCaseSignatureDigitsVerify) {
  auto p = signed_sample();
  for (auto& c : p.firma) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(verify(p));
}

TEST(CompiledInValues, ArePinned) {
  EXPECT_EQ(dictionaries::APP_VERSION, "0.1.0");
  // There is exactly one built-in key. Its hex is pinned so any change to the list fails here, and
  // it must decode to a curve point.
  ASSERT_EQ(dictionaries::TRUSTED_PACKAGE_KEYS.size(), 1u);
  EXPECT_EQ(crypto::hex_encode(dictionaries::TRUSTED_PACKAGE_KEYS[0]),
            "639d5665ac6aa651685f84640cbbe517047cf974bc7ade901ce806c03d02d84b");
  EXPECT_TRUE(crypto::edwards_point_decompresses(dictionaries::TRUSTED_PACKAGE_KEYS[0]));
}

TEST(CompiledInValues, PackageSignedByAnotherKeyIsRefusedByTheBuiltInList) {
  const auto p = signed_package(sample_package(), new_key_pair().seed);
  // Against the built-in list, a package signed with a fresh key fails like any untrusted signer.
  const auto r = verify_dictionary_package(p, dictionaries::TRUSTED_PACKAGE_KEYS, dictionaries::APP_VERSION, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), kNotThisContent);
}

struct MessageCase {
  std::string_view name;
  PackageError error;
  std::string_view text;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

class PackageErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PackageErrorMessage, IsTheItalianTextByteForByte) { EXPECT_EQ(GetParam().error.message(), GetParam().text); }

// A PackageError with only its kind set; the message cases below fill in just the fields that
// their kind's text uses.
PackageError error_of(PackageError::Kind kind) {
  PackageError e;
  e.kind = kind;
  return e;
}

// 4294967295 is the largest 32-bit value, and the message prints it in full.
PackageError unsupported(std::uint32_t found, std::uint32_t expected) {
  auto e = error_of(PackageError::Kind::UnsupportedFormat);
  e.found_format = found;
  e.expected_format = expected;
  return e;
}

PackageError too_old(std::string required, std::string current) {
  auto e = error_of(PackageError::Kind::AppTooOld);
  e.required_version = std::move(required);
  e.current_version = std::move(current);
  return e;
}

// For malformed signatures the error's text follows the prefix, while an invalid signature uses
// the fixed kNotThisContent text.
PackageError rejected(crypto::SignatureError::Kind kind, std::string text) {
  auto e = error_of(PackageError::Kind::SignatureRejected);
  e.signature = {kind, std::move(text)};
  return e;
}

const MessageCase kMessages[] = {
    {"UnsupportedFormat", unsupported(4294967295u, 1),
     "Formato del pacchetto non supportato: trovato 4294967295, atteso 1"},
    {"AppTooOld", too_old("2.0", "0.1.0"), "Questo dizionario richiede Zandrelo 2.0 o successivo (versione corrente 0.1.0)"},
    {"ContentAltered", error_of(PackageError::Kind::ContentAltered),
     "Il contenuto del dizionario non corrisponde a quello dichiarato: il file \xC3\xA8 stato alterato"},
    {"SignatureRejected_malformed", rejected(crypto::SignatureError::Kind::MalformedSignature, "Odd number of digits"),
     "Firma malformata: Odd number of digits"},
    {"SignatureRejected_invalid", rejected(crypto::SignatureError::Kind::InvalidSignature, ""), kNotThisContent},
    {"Unsigned", error_of(PackageError::Kind::Unsigned),
     "Il dizionario non \xC3\xA8 firmato e questa versione di Zandrelo accetta solo dizionari firmati"},
};

INSTANTIATE_TEST_SUITE_P(PackageError, PackageErrorMessage, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
