// Every text of the signing tool's table, byte for byte: the display texts
// of its error, the details of a key file that is none, and the program's
// lines, some of which (a key file not created, a package not written) are
// out of the other tests' reach.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/sign/sign.hpp"

namespace {

using namespace zandrelo::sign;
using Kind = SignError::Kind;

struct TextCase {
  std::string_view name;
  std::string text;
  std::string_view expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class SignTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(SignTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

const TextCase kTexts[] = {
    {"key_format", SignError{Kind::KeyFormat, "x"}.message(), "chiave privata non leggibile: x"},
    {"manifest_invalid", SignError{Kind::ManifestInvalid, "x"}.message(), "manifesto non valido: x"},
    {"content_not_utf8", SignError{Kind::ContentNotUtf8, {}}.message(), "il contenuto non è UTF-8 valido"},
    {"content_refused", SignError{Kind::ContentRefused, "x"}.message(), "contenuto rifiutato: x"},
    {"package_refused", SignError{Kind::PackageRefused, "x"}.message(), "pacchetto rifiutato dalla verifica: x"},
    {"signing_failed", SignError{Kind::SigningFailed, "x"}.message(), "firma non riuscita: x"},
    {"keys_disagree", std::string(kKeysDisagreeText), "la chiave pubblica allegata non corrisponde a quella privata"},
    {"not_ed25519_key", std::string(kNotEd25519KeyText), "PEM che non contiene una chiave privata Ed25519 (PKCS#8)"},
    {"pem_not_closed", std::string(kPemNotClosedText), "PEM senza riga di chiusura"},
    {"text_after_pem", std::string(kTextAfterPemText), "testo dopo la chiusura del PEM"},
    {"pem_base64", std::string(kPemBase64Text), "base64 del PEM non valido: "},
    {"hex", std::string(kHexText), "esadecimale non valido: "},
    {"key_shape", std::string(kKeyShapeText), R"(attesi 32 byte grezzi, 64 cifre esadecimali o un PEM "PRIVATE KEY")"},
    {"manifest_not_object", std::string(kManifestNotObjectText), "atteso un oggetto JSON"},
    {"usage", std::string(kUsageText),
     "uso:\n"
     "  zandrelo-sign keygen <file chiave privata>\n"
     "  zandrelo-sign public-key <file chiave privata>\n"
     "  zandrelo-sign pack <manifesto.json> <contenuto.json> <file chiave privata> <pacchetto.pkg.json>\n"},
    {"line_prefix", std::string(kLinePrefix), "zandrelo-sign: "},
    {"key_unreadable", key_unreadable_text("k.pem", "No such file or directory"),
     "impossibile leggere la chiave privata (k.pem): No such file or directory"},
    {"key_not_created", key_not_created_text("k.pem", "File exists"),
     "impossibile creare il file della chiave privata (k.pem): File exists"},
    {"wrong_package_name", wrong_package_name_text("p.json"), "il nome del pacchetto deve finire in .pkg.json (p.json)"},
    {"manifest_unreadable", manifest_unreadable_text("m.json", "Permission denied"),
     "impossibile leggere il manifesto (m.json): Permission denied"},
    {"content_unreadable", content_unreadable_text("c.json", "non è un file regolare"),
     "impossibile leggere il contenuto (c.json): non è un file regolare"},
    {"package_not_written", package_not_written_text("p.pkg.json", "No space left on device"),
     "impossibile scrivere il pacchetto (p.pkg.json): No space left on device"},
    {"with_path", with_path_text("chiave privata non leggibile: PEM senza riga di chiusura", "k.pem"),
     "chiave privata non leggibile: PEM senza riga di chiusura (k.pem)"},
};

INSTANTIATE_TEST_SUITE_P(All, SignTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
