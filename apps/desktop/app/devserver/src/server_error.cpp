// The texts of the development server's start-up errors, all in one place.
#include "error_texts.hpp"
#include "zandrelo/devserver/server.hpp"

namespace zandrelo::devserver {

const std::string_view kUnknownListenError = "errore sconosciuto";

std::string DevServerError::message() const {
  switch (kind) {
    case Kind::NoRandomSource: return "sorgente casuale non disponibile";
    case Kind::ListenFailed: return "impossibile ascoltare su 127.0.0.1:" + std::to_string(port) + ": " + text;
    case Kind::UnknownPort: return "porta di ascolto sconosciuta";
  }
  return "porta di ascolto sconosciuta";  // only a cast can produce another kind
}

}  // namespace zandrelo::devserver
