// The display texts of the app layer's errors, all in one place. The
// commands' own answers (argument errors, "Sessione non trovata.") stay
// beside the commands that give them.
#include "zandrelo/app/export_gate.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"

namespace zandrelo::app {

std::string StoreUseError::message() const {
  switch (kind) {
    case Kind::LockFailed: return std::string(kLockFailedText);
    case Kind::StoreAbsent: return "Archivio locale non disponibile.";
    case Kind::Storage: return storage.message();
  }
  return "Archivio locale non disponibile.";  // only a cast can produce another kind
}

std::string StorageSetupError::message() const {
  switch (kind) {
    case Kind::NoDataFolder: return "Impossibile determinare la cartella dati dell'applicazione.";
    case Kind::NoFolderMade: return "Impossibile creare la cartella dati: " + file.cause;
    case Kind::LocalKey:
    case Kind::Store: return storage.message();
  }
  return storage.message();  // only a cast can produce another kind
}

std::string ProtectError::message() const {
  switch (kind) {
    case Kind::UnknownMode:
      return "Modalità '" + mode + "' non riconosciuta. Usa 'pseudonymize' o 'anonymize'.";
    case Kind::NoLocalKey:
      return "Chiave locale non disponibile: il mapping non potrebbe essere ripristinato dopo la chiusura.";
    case Kind::Encryption: return encryption.message();
    case Kind::SessionIdFailed: return "Errore nel generare l'ID sessione";
    case Kind::LockFailed: return std::string(kLockFailedText);
  }
  return {};  // only a cast can produce another kind
}

std::string ExportGateError::message() const {
  switch (kind) {
    case Kind::Blocked:
      return "Esportazione impedita: il controllo finale ha trovato " + std::to_string(residual_count) +
             " dati sensibili ancora presenti nel testo protetto (rischio " + text +
             "). Risolverli prima di esportare.";
    case Kind::UnknownFormat: return "Formato di esportazione non riconosciuto: " + text;
    case Kind::Written: return written.message();
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::app
