// Every text of the shell: the bridge's refusals and its start-up errors.
#include <cstring>

#include "zandrelo/shell/bridge.hpp"
#include "zandrelo/shell/startup.hpp"

namespace zandrelo::shell {

// These three texts are compared byte for byte in bridge_test. The last one ends in a space
// because the refused operation's name is appended to it, as in "Operazione non consentita:
// platform.set_size".
const std::string_view kInvalidMessageText = "Messaggio non valido per il bridge.";
const std::string_view kForeignOriginText = "Origine non autorizzata.";
const std::string_view kOperationNotAllowedText = "Operazione non consentita: ";

// Appends the operation name and a full stop, so "platform.alert" gives "Argomenti non validi per
// platform.alert.".
std::string invalid_platform_arguments_text(std::string_view name) {
  return "Argomenti non validi per " + std::string(name) + ".";
}

namespace {

// Joins a fixed prefix, the step that failed and strerror's text for the error number. EINVAL at
// the stack-size step ends in ": dimensione dello stack: Invalid argument" under the C library's
// English messages.
std::string thread_failure(std::string_view step, int error) {
  return "impossibile avviare il thread di creazione del contesto: " + std::string(step) + ": " +
         std::strerror(error);
}

}  // namespace

std::string StartupError::message() const {
  switch (kind) {
    case Kind::ThreadAttributes: return thread_failure("attributi", error);
    case Kind::StackSize: return thread_failure("dimensione dello stack", error);
    case Kind::ThreadStart: return thread_failure("creazione", error);
    case Kind::ThreadJoin: return thread_failure("attesa", error);
    case Kind::NoContext: return "creazione del contesto dell'applicazione fallita";
    case Kind::NoScreen: return "avvio dell'applicazione fallito: nessuno schermo disponibile per la finestra";
    case Kind::NoWindow: return "avvio dell'applicazione fallito: finestra non creata";
  }
  return "creazione del contesto dell'applicazione fallita";  // only a cast can produce another kind
}

}  // namespace zandrelo::shell
