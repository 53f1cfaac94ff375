// Every error text of the storage library: the display texts of its errors,
// the details its checks report and the key file's notice.
#include "zandrelo/storage/storage_error.hpp"

#include <array>

#include "error_texts.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/preferences_error.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

// Put before a lock failure's own message by edit_lock_failure.
const std::string_view kFolderNotLockedText = "Impossibile bloccare la cartella dati: ";
// Used when a Secret Service connection fails without a GError message. The next three play the
// same role for the collection lookup, the search and the store.
const std::string_view kNoAnswerText = "nessuna risposta";
const std::string_view kNoDefaultCollectionText = "nessuna raccolta predefinita";
const std::string_view kSearchFailedText = "ricerca fallita";
const std::string_view kWriteRefusedText = "scrittura rifiutata";

const std::string_view kInvalidSequenceText = "sequenza non valida dal byte ";

// Texts that end in ": " are prefixes with a detail appended after them; the others are complete
// on their own.
const std::string_view kKeyFileNotReadText = "Impossibile leggere il file della chiave: ";
const std::string_view kKeyFileNotWrittenText = "Impossibile scrivere il file della chiave: ";
const std::string_view kKeyWrongLengthText = "Chiave con lunghezza errata nel file";
const std::string_view kKeyBase64Text = "Decodifica base64 fallita: ";
const std::string_view kDataNotCheckedText = "impossibile verificare i dati cifrati presenti: ";
const std::string_view kKeychainDownWithDataText =
    "portachiavi non disponibile e dati cifrati già presenti nella cartella dati";
const std::string_view kKeychainWriteUnconfirmedText = "scrittura nel portachiavi non confermata";
// A notice rather than a failure: the key was replaced because the folder held nothing encrypted
// under the old one.
const std::string_view kKeyFileReplacedText =
    "local.key vuoto o di lunghezza errata in una cartella senza dati cifrati: sostituito da una chiave nuova";

const std::string_view kDirectoryNotMadeText = "Impossibile creare la directory: ";
const std::string_view kTemporaryNotWrittenText = "Scrittura del temporaneo fallita: ";
const std::string_view kNoFolderText = "Il percorso non ha una directory";
const std::string_view kWriteNotCompletedText = "Impossibile completare la scrittura: ";
const std::string_view kFileNotReadText = "Lettura fallita: ";
const std::string_view kUnreadableContentText = "Contenuto non interpretabile: ";

// The three sets word the same six faults of an encrypted form differently. Entries that end in ":
// " take a detail, and the caller picks the set.
const FormFaultTexts kFileFormTexts = {
    .parts = "Formato del file non riconosciuto",
    .nonce_base64 = "Nonce non decodificabile: ",
    .nonce_length = "Nonce di lunghezza errata",
    .ciphertext_base64 = "Contenuto non decodificabile: ",
    .decryption = "Decifratura fallita",
    .utf8 = "Contenuto non UTF-8: ",
};
const FormFaultTexts kTextFormTexts = {
    .parts = "formato non riconosciuto",
    .nonce_base64 = "nonce non decodificabile: ",
    .nonce_length = "nonce di lunghezza errata",
    .ciphertext_base64 = "contenuto non decodificabile: ",
    .decryption = "decifratura fallita",
    .utf8 = "contenuto non UTF-8: ",
};
const FormFaultTexts kFieldFormTexts = {
    .parts = "Formato non valido",
    .nonce_base64 = "Decodifica nonce fallita: ",
    .nonce_length = "Nonce con lunghezza errata",
    .ciphertext_base64 = "Decodifica ciphertext fallita: ",
    .decryption = "Decrittazione fallita",
    .utf8 = "Conversione UTF-8 fallita: ",
};

const std::string_view kDatabaseNotOpenedText = "Impossibile aprire il database: ";
const std::string_view kPathWithNulText = "il percorso contiene un carattere NUL";
const std::string_view kPathNotUtf8Text = "il percorso non è UTF-8";
const std::string_view kSchemaNotMadeText = "Creazione schema fallita: ";
const std::string_view kLoadNotPreparedText = "Preparazione query carica fallita: ";
const std::string_view kListNotPreparedText = "Preparazione query elenco fallita: ";
const std::string_view kLoadContextText = "lettura del documento";
const std::string_view kListRowContextText = "lettura di una riga dell'elenco";
const std::string_view kSaveFailedText = "Salvataggio documento fallito: ";
const std::string_view kDeleteFailedText = "Eliminazione documento fallita: ";
const std::string_view kRenameFailedText = "Aggiornamento nome fallito: ";
const std::string_view kUnknownStateText = "Stato sconosciuto: ";
const std::string_view kTextOrNullText = "TEXT o NULL";

// For example, column_fault_text("nome", wrong_type_text(kTextOrNullText, "INTEGER")) gives
// "colonna `nome`: atteso TEXT o NULL, trovato INTEGER".
std::string column_fault_text(std::string_view column, std::string_view fault) {
  return "colonna `" + std::string(column) + "`: " + std::string(fault);
}

std::string wrong_type_text(std::string_view expected, std::string_view found) {
  return "atteso " + std::string(expected) + ", trovato " + std::string(found);
}

// For example, "titolo" gives "testo non UTF-8 nel campo `titolo`".
std::string non_utf8_field_text(std::string_view field) {
  return "testo non UTF-8 nel campo `" + std::string(field) + "`";
}

namespace {

// The kinds spelt as in the code, for debug_text. An unlisted value falls back to "Database".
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

// The user-facing text: a fixed Italian prefix per kind, then the detail.
std::string StorageError::message() const {
  switch (kind) {
    case Kind::Database: return "Errore nel database: " + text;
    case Kind::Cifratura: return "Errore di cifratura: " + text;
    case Kind::ChiaveNonDisponibile: return "Impossibile accedere alla chiave: " + text;
    case Kind::NonTrovato: return "Documento non trovato: " + text;
  }
  return text;  // only a cast can produce another kind
}

// The kind's name followed by the text, passed through utf8::debug_quoted, inside brackets, for
// logs rather than users.
std::string StorageError::debug_text() const { return std::string(name_of(kind)) + "(" + utf8::debug_quoted(text) + ")"; }

namespace {

// The prefixes of the four members, in their order.
using MemberPrefixes = std::array<std::string_view, 4>;
// Indexed by the kind's numeric value, so the entries must follow the declaration order of
// PreferencesError::Kind. Reordering either side attaches the wrong prefix to every message.
constexpr MemberPrefixes kPreferencesPrefixes = {
    "Errore nella lettura delle preferenze: ", "Errore nella scrittura delle preferenze: ",
    "Errore di cifratura/de-cifratura: ", "Preferenze corrotte o manomesse: "};
constexpr MemberPrefixes kVocabularyPrefixes = {
    "Errore nella lettura del vocabolario: ", "Errore nella scrittura del vocabolario: ",
    "Errore di cifratura/de-cifratura del vocabolario: ", "Vocabolario corrotto o manomesso: "};

// For example, a kind whose value is 2 with text "x" gives "Errore di cifratura/de-cifratura: x".
// A value of 4 or more returns the bare text.
std::string prefixed(const PreferencesError& error, const MemberPrefixes& prefixes) {
  const auto member = static_cast<std::size_t>(error.kind);
  if (member >= prefixes.size()) return error.text;  // only a cast can produce another kind
  return std::string(prefixes[member]) + error.text;
}

}  // namespace

std::string PreferencesError::message() const { return prefixed(*this, kPreferencesPrefixes); }

// The same failure as message(), worded for the vocabulary file.
std::string PreferencesError::vocabulary_message() const { return prefixed(*this, kVocabularyPrefixes); }

// File passes on the underlying file failure's cause unchanged; InUse has a fixed text.
std::string DataFolderLockError::message() const {
  switch (kind) {
    case Kind::File: return file.cause;
    case Kind::InUse: return "cartella dati in uso da un'altra istanza di Zandrelo";
  }
  return file.cause;  // only a cast can produce another kind
}

// For example, an InUse lock failure becomes a WriteFailed error with the text "Impossibile
// bloccare la cartella dati: cartella dati in uso da un'altra istanza di Zandrelo". Its message()
// then puts the write prefix in front of that as well.
PreferencesError edit_lock_failure(const DataFolderLockError& cause) {
  return PreferencesError{PreferencesError::Kind::WriteFailed, std::string(kFolderNotLockedText) + cause.message()};
}

// Three kinds return the text alone because it already holds the GError message or its fallback.
// Kinds with a fixed text ignore `text` entirely.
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

// Internal delegates to the crypto error's own message. An unlisted kind gives an empty string.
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
