// The texts the development server stops with, after "server di sviluppo: ",
// and every other text of its table.
#include <gtest/gtest.h>

#include <string>

#include "error_texts.hpp"
#include "zandrelo/devserver/server.hpp"

namespace {

using zandrelo::devserver::DevServerError;
using Kind = DevServerError::Kind;

// Pairs one error value with the exact text its message() must return; the name becomes the
// instance's suffix.
struct TextCase {
  std::string_view name;
  DevServerError error;
  std::string_view message;
};

// Lets gtest print only the row name for a failing parameter instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class DevServerErrorTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DevServerErrorTexts, Message) { EXPECT_EQ(GetParam().error.message(), GetParam().message); }

const TextCase kTexts[] = {
    {"no_random_source", {Kind::NoRandomSource, 0, {}}, "sorgente casuale non disponibile"},
    {"listen_failed", {Kind::ListenFailed, 4173, "Address already in use"},
     "impossibile ascoltare su 127.0.0.1:4173: Address already in use"},
    {"listen_failed_without_message", {Kind::ListenFailed, 0, "errore sconosciuto"},
     "impossibile ascoltare su 127.0.0.1:0: errore sconosciuto"},
    {"unknown_port", {Kind::UnknownPort, 0, {}}, "porta di ascolto sconosciuta"},
};

// gtest uses each row's name as the instance name, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, DevServerErrorTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte for byte: the browser tests match some of them, and a failing
// platform operation or the usage line are out of the other tests' reach.
struct DetailCase {
  std::string_view name;
  std::string_view text;
  std::string_view expected;
};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class DevServerDetailTexts : public ::testing::TestWithParam<DetailCase> {};

// Compares each constant with its literal byte for byte, so even the usage line's final line feed
// counts.
TEST_P(DevServerDetailTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

namespace texts = zandrelo::devserver;

// The six refusal texts here are the same ones request_checks_test expects refuse_call to return.
const DetailCase kDetails[] = {
    {"unknown_listen_error", texts::kUnknownListenError, "errore sconosciuto"},
    {"bad_token", texts::kBadTokenText, "Token mancante o errato."},
    {"host_not_allowed", texts::kHostNotAllowedText, "Host non consentito."},
    {"origin_not_allowed", texts::kOriginNotAllowedText, "Origine non consentita."},
    {"method_refused", texts::kMethodRefusedText, "Metodo non consentito."},
    {"no_body_length", texts::kNoBodyLengthText, "Lunghezza del corpo richiesta."},
    {"body_too_large", texts::kBodyTooLargeText, "Corpo della richiesta troppo grande."},
    {"not_found", texts::kNotFoundText, "Non trovato."},
    {"no_answer", texts::kNoAnswerText, "Nessuna risposta."},
    {"bad_script", texts::kBadScriptText, "Risposte di prova non valide."},
    {"stop_prefix", texts::kStopPrefix, "server di sviluppo: "},
    {"usage", texts::kUsageLine, "uso: zandrelo-devserver [--port N] [--resources CARTELLA] [--trusted-key HEX]...\n"},
};

INSTANTIATE_TEST_SUITE_P(All, DevServerDetailTexts, ::testing::ValuesIn(kDetails),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
