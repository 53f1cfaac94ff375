// Every text of the signing tool: the display texts of its error, the
// details its readers report and the program's lines.
#include "error_texts.hpp"
#include "zandrelo/sign/sign.hpp"

namespace zandrelo::sign {

const std::string_view kKeysDisagreeText = "la chiave pubblica allegata non corrisponde a quella privata";
const std::string_view kNotEd25519KeyText = "PEM che non contiene una chiave privata Ed25519 (PKCS#8)";
const std::string_view kPemNotClosedText = "PEM senza riga di chiusura";
const std::string_view kTextAfterPemText = "testo dopo la chiusura del PEM";
const std::string_view kPemBase64Text = "base64 del PEM non valido: ";
const std::string_view kHexText = "esadecimale non valido: ";
const std::string_view kKeyShapeText = "attesi 32 byte grezzi, 64 cifre esadecimali o un PEM \"PRIVATE KEY\"";

const std::string_view kManifestNotObjectText = "atteso un oggetto JSON";

const std::string_view kUsageText =
    "uso:\n"
    "  zandrelo-sign keygen <file chiave privata>\n"
    "  zandrelo-sign public-key <file chiave privata>\n"
    "  zandrelo-sign pack <manifesto.json> <contenuto.json> <file chiave privata> <pacchetto.pkg.json>\n";
const std::string_view kLinePrefix = "zandrelo-sign: ";

namespace {

// "<what> (<path>): <cause>"
std::string file_failure(std::string_view what, std::string_view path, std::string_view cause) {
  return std::string(what) + " (" + std::string(path) + "): " + std::string(cause);
}

}  // namespace

std::string key_unreadable_text(std::string_view path, std::string_view cause) {
  return file_failure("impossibile leggere la chiave privata", path, cause);
}

std::string key_not_created_text(std::string_view path, std::string_view cause) {
  return file_failure("impossibile creare il file della chiave privata", path, cause);
}

std::string wrong_package_name_text(std::string_view path) {
  return "il nome del pacchetto deve finire in .pkg.json (" + std::string(path) + ")";
}

std::string manifest_unreadable_text(std::string_view path, std::string_view cause) {
  return file_failure("impossibile leggere il manifesto", path, cause);
}

std::string content_unreadable_text(std::string_view path, std::string_view cause) {
  return file_failure("impossibile leggere il contenuto", path, cause);
}

std::string package_not_written_text(std::string_view path, std::string_view cause) {
  return file_failure("impossibile scrivere il pacchetto", path, cause);
}

std::string with_path_text(std::string_view message, std::string_view path) {
  return std::string(message) + " (" + std::string(path) + ")";
}

std::string SignError::message() const {
  switch (kind) {
    case Kind::KeyFormat: return "chiave privata non leggibile: " + detail;
    case Kind::ManifestInvalid: return "manifesto non valido: " + detail;
    case Kind::ContentNotUtf8: return "il contenuto non \u00e8 UTF-8 valido";
    case Kind::ContentRefused: return "contenuto rifiutato: " + detail;
    case Kind::PackageRefused: return "pacchetto rifiutato dalla verifica: " + detail;
    case Kind::SigningFailed: return "firma non riuscita: " + detail;
  }
  return {};
}

}  // namespace zandrelo::sign
