// Every error text of the storage library: the display texts of its errors
// and the details its checks report.
#include "zandrelo/storage/storage_error.hpp"

#include "error_texts.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/preferences_error.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

const std::string_view kFolderNotLockedText = "Impossibile bloccare la cartella dati: ";
const std::string_view kNoAnswerText = "nessuna risposta";
const std::string_view kNoDefaultCollectionText = "nessuna raccolta predefinita";
const std::string_view kSearchFailedText = "ricerca fallita";
const std::string_view kWriteRefusedText = "scrittura rifiutata";

namespace {

std::string_view name_of(StorageError::Kind kind) {
  switch (kind) {
    case StorageError::Kind::Database: return "Database";
    case StorageError::Kind::Cifratura: return "Cifratura";
    case StorageError::Kind::ChiaveNonDisponibile: return "ChiaveNonDisponibile";
    case StorageError::Kind::NonTrovato: return "NonTrovato";
  }
  return "Database";  // only a cast can produce another kind
}

}  // namespace

std::string StorageError::message() const {
  switch (kind) {
    case Kind::Database: return "Errore nel database: " + text;
    case Kind::Cifratura: return "Errore di cifratura: " + text;
    case Kind::ChiaveNonDisponibile: return "Impossibile accedere alla chiave: " + text;
    case Kind::NonTrovato: return "Documento non trovato: " + text;
  }
  return text;  // only a cast can produce another kind
}

std::string StorageError::debug_text() const { return std::string(name_of(kind)) + "(" + utf8::debug_quoted(text) + ")"; }

std::string PreferencesError::message() const {
  switch (kind) {
    case Kind::ReadFailed: return "Errore nella lettura delle preferenze: " + text;
    case Kind::WriteFailed: return "Errore nella scrittura delle preferenze: " + text;
    case Kind::CryptoFailed: return "Errore di cifratura/de-cifratura: " + text;
    case Kind::Corrupt: return "Preferenze corrotte o manomesse: " + text;
  }
  return text;  // only a cast can produce another kind
}

std::string DataFolderLockError::message() const {
  switch (kind) {
    case Kind::File: return file.cause;
    case Kind::InUse: return "cartella dati in uso da un'altra istanza di Zandrelo";
  }
  return file.cause;  // only a cast can produce another kind
}

PreferencesError edit_lock_failure(const DataFolderLockError& cause) {
  return PreferencesError{PreferencesError::Kind::WriteFailed, std::string(kFolderNotLockedText) + cause.message()};
}

std::string CredentialStoreFailure::message() const {
  switch (kind) {
    case Kind::Unreachable: return "Secret Service non raggiungibile: " + text;
    case Kind::NoDefaultCollection:
    case Kind::SearchFailed:
    case Kind::WriteRefused: return text;
    case Kind::CollectionLocked: return "raccolta predefinita bloccata";
    case Kind::SecretNotLoaded: return "segreto non caricato";
    case Kind::SecretNotText: return "il segreto non è testo";
    case Kind::ItemLocked: return "voce bloccata";
    case Kind::CallNotStarted: return "impossibile avviare la chiamata: " + text;
    case Kind::TimedOut: return "nessuna risposta dal Secret Service entro il tempo limite";
    case Kind::NotUsed: return "portachiavi non usato dal server di sviluppo";
  }
  return text;  // only a cast can produce another kind
}

std::string DataProtectionFailure::message() const {
  switch (kind) {
    case Kind::MachineIdUnreadable: return "identificativo della macchina non disponibile: " + file.cause;
    case Kind::MachineIdEmpty: return "identificativo della macchina vuoto";
    case Kind::Internal: return internal.message();
    case Kind::NotProtected: return "il contenuto non è protetto per l'utente";
    case Kind::ForeignOrAltered: return "contenuto protetto da un altro utente o su un'altra macchina, o alterato";
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::storage
