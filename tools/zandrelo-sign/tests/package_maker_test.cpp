#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/sign/sign.hpp"

namespace {

using namespace zandrelo;
using sign::make_package;
using sign::SignError;

constexpr std::string_view kManifest =
    R"({"versione_formato":1,"id":"sanita","nome":"Sanità","versione":"1.0.0","lingua":"it","settore":"sanitario",)"
    R"("pubblicato_il":"2026-01-15","app_minima":"0.1.0","canale":"Stable","licenza":"CC-BY-4.0","note":null})";

constexpr std::string_view kContent =
    R"({"id":"sanita","name":"Sanità","version":"1.0.0","language":"it","description":"Termini clinici",)"
    R"("patterns":[{"id":"cc","label":"Cartella","category":"CartellaClinica","regex":"CC-\\d{6}","confidence":"High"}]})"
    "\n";

std::string manifest_with(std::string_view key, std::string_view value) {
  std::string m(kManifest);
  m.insert(m.size() - 1, ",\"" + std::string(key) + "\":" + std::string(value));
  return m;
}

class MakePackage : public ::testing::Test {
 protected:
  crypto::Ed25519KeyPair pair = *crypto::ed25519_keypair();

  tl::expected<void, dictionaries::PackageError> verify(const records::PacchettoDizionario& p) const {
    const crypto::Ed25519PublicKey keys[] = {pair.public_key};
    return dictionaries::verify_dictionary_package(p, keys, dictionaries::APP_VERSION, false);
  }
};

TEST_F(MakePackage, FileReadsBackAndPassesTheApplicationsCheck) {
  const auto made = make_package(kManifest, std::string(kContent), pair.seed);
  ASSERT_TRUE(made) << made.error().message();
  EXPECT_EQ(made->manifest.impronta_contenuto, dictionaries::content_fingerprint(kContent));
  EXPECT_EQ(made->firma.size(), 128u);

  const auto file = records::PacchettoDizionario::from_json_text(sign::package_file_text(*made));
  ASSERT_TRUE(file) << file.error().text();
  EXPECT_EQ(*file, *made);
  const auto ok = verify(*file);
  EXPECT_TRUE(ok) << ok.error().message();
  EXPECT_TRUE(dictionaries::parse_dictionary_source(file->contenuto));
}

TEST_F(MakePackage, ComputedFingerprintReplacesAGivenOne) {
  const auto made = make_package(manifest_with("impronta_contenuto", R"("0000000000000000")"),
                                 std::string(kContent), pair.seed);
  ASSERT_TRUE(made) << made.error().message();
  EXPECT_EQ(made->manifest.impronta_contenuto, dictionaries::content_fingerprint(kContent));
  EXPECT_TRUE(verify(*made));
}

TEST_F(MakePackage, PackageForALaterApplicationIsMade) {
  std::string m(kManifest);
  m.replace(m.find("0.1.0"), 5, "2.0");
  const auto made = make_package(m, std::string(kContent), pair.seed);
  ASSERT_TRUE(made) << made.error().message();
  EXPECT_EQ(verify(*made).error().kind, dictionaries::PackageError::Kind::AppTooOld);
}

struct RefusedCase {
  std::string_view name;
  std::string manifest;
  std::string content;
  SignError::Kind kind;
  std::string_view message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PackageRefused : public MakePackage, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PackageRefused, SaysWhy) {
  const auto made = make_package(GetParam().manifest, GetParam().content, pair.seed);
  ASSERT_FALSE(made);
  EXPECT_EQ(made.error().kind, GetParam().kind);
  EXPECT_EQ(made.error().message(), GetParam().message);
}

std::string without(std::string_view key) {
  std::string m(kManifest);
  const auto at = m.find("\"" + std::string(key) + "\"");
  const auto comma = m.find(',', at);
  m.erase(at, comma - at + 1);
  return m;
}

const RefusedCase kRefused[] = {
    {"manifest_not_json", "{", std::string(kContent), SignError::Kind::ManifestInvalid,
     "manifesto non valido: EOF while parsing an object at line 1 column 1"},
    {"manifest_an_array", "[]", std::string(kContent), SignError::Kind::ManifestInvalid,
     "manifesto non valido: atteso un oggetto JSON"},
    {"manifest_without_licenza", without("licenza"), std::string(kContent), SignError::Kind::ManifestInvalid,
     "manifesto non valido: missing field `licenza`"},
    {"content_not_utf8", std::string(kManifest), "{\"id\":\"\xFF\"}", SignError::Kind::ContentNotUtf8,
     "il contenuto non \xC3\xA8 UTF-8 valido"},
    {"content_not_a_source", std::string(kManifest), "{}", SignError::Kind::ContentRefused,
     "contenuto rifiutato: dizionario '(sconosciuto)': JSON non valido \xE2\x80\x94 missing field `id` at line 1 "
     "column 2"},
    {"content_unknown_category", std::string(kManifest),
     R"({"id":"s","name":"","version":"","language":"","description":"","patterns":[)"
     R"({"id":"p","label":"","category":"nome","regex":"x","confidence":"High"}]})",
     SignError::Kind::ContentRefused,
     "contenuto rifiutato: dizionario 's', pattern 'p': la categoria 'nome' non esiste nella tassonomia"},
    {"format_version_2", [] {
       std::string m(kManifest);
       m.replace(m.find(":1,"), 3, ":2,");
       return m;
     }(),
     std::string(kContent), SignError::Kind::PackageRefused,
     "pacchetto rifiutato dalla verifica: Formato del pacchetto non supportato: trovato 2, atteso 1"},
};

INSTANTIATE_TEST_SUITE_P(MakePackage, PackageRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
