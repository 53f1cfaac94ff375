// Every text of the development server: its start-up errors, its
// refusals and answers, and the lines it stops with.
#include "error_texts.hpp"
#include "zandrelo/devserver/server.hpp"

namespace zandrelo::devserver {

const std::string_view kUnknownListenError = "errore sconosciuto";

const std::string_view kBadTokenText = "Token mancante o errato.";
const std::string_view kHostNotAllowedText = "Host non consentito.";
const std::string_view kOriginNotAllowedText = "Origine non consentita.";
const std::string_view kMethodRefusedText = "Metodo non consentito.";
const std::string_view kNoBodyLengthText = "Lunghezza del corpo richiesta.";
const std::string_view kBodyTooLargeText = "Corpo della richiesta troppo grande.";

const std::string_view kNotFoundText = "Non trovato.";
const std::string_view kNoAnswerText = "Nessuna risposta.";
const std::string_view kBadScriptText = "Risposte di prova non valide.";

const std::string_view kStopPrefix = "server di sviluppo: ";
const std::string_view kUsageLine =
    "uso: zandrelo-devserver [--port N] [--resources CARTELLA] [--trusted-key HEX]...\n";

std::string DevServerError::message() const {
  switch (kind) {
    case Kind::NoRandomSource: return "sorgente casuale non disponibile";
    case Kind::ListenFailed: return "impossibile ascoltare su 127.0.0.1:" + std::to_string(port) + ": " + text;
    case Kind::UnknownPort: return "porta di ascolto sconosciuta";
  }
  return "porta di ascolto sconosciuta";  // only a cast can produce another kind
}

}  // namespace zandrelo::devserver
