// Every text of the app layer: the display texts of its errors, the
// framework's answers, the details of the commands' answers and every line
// the layer writes on stderr.
#include "error_texts.hpp"
#include "zandrelo/app/diagnostics.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/export_gate.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/app/restore_response.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"
#include "zandrelo/app/text_limit.hpp"

namespace zandrelo::app {

// Shared by StoreUseError and ProtectError, so a failed lock reads the same whichever of them
// reports it.
const std::string_view kLockFailedText = "Blocco mutex fallito";

// Only a prefix: handle_command appends the command name exactly as it arrived, and failure_answer
// then makes the whole text valid UTF-8.
const std::string_view kUnknownCommandText = "Comando sconosciuto: ";
// A prefix: handle_command appends the JSON reader's message, rendered by italian_reader_text.
const std::string_view kArgumentsNotJsonText = "Argomenti non validi (JSON non leggibile): ";

// Command and key are inserted unchanged: for command save_document and key doc the text is
// "Comando save_document: argomento doc mancante".
std::string missing_argument_text(std::string_view command, std::string_view key) {
  std::string text = "Comando ";
  text.append(command).append(": argomento ").append(key).append(" mancante");
  return text;
}

// Same shape as the missing-argument text, with the reader's message appended after the key.
std::string invalid_argument_text(std::string_view command, std::string_view key, std::string_view reader_message) {
  std::string text = "Comando ";
  text.append(command).append(": argomento ").append(key).append(" non valido: ").append(reader_message);
  return text;
}

// Names the handler's state parameter rather than a JSON key, because states come from the
// registered ManagedStates and not from the arguments.
std::string state_not_registered_text(std::string_view command, std::string_view parameter) {
  std::string text = "Comando ";
  text.append(command).append(": stato non registrato per il parametro ").append(parameter);
  return text;
}

// The detail is appended unchanged; internal_error_answer passes a lock or error message here.
std::string internal_error_text(std::string_view detail) {
  std::string text = "Errore interno: ";
  text.append(detail);
  return text;
}

const std::string_view kSessionNotFoundText = "Sessione non trovata.";

// The cause passes through without_quoted_strings, which turns every `string "..."` span into the
// bare word `string`, so quoted contents of the reader's message are not written on stderr.
std::string vocabulary_unreadable_line(std::string_view cause) {
  return "vocabolario personale non leggibile: " + without_quoted_strings(cause);
}

// An empty id gets a fixed placeholder so the line still names something; the cause is stripped of
// quoted strings as in the vocabulary line.
std::string unreadable_row_line(std::string_view id, std::string_view cause) {
  return "documento " + (id.empty() ? std::string("senza id leggibile") : std::string(id)) +
         " lasciato fuori dall'elenco: " + without_quoted_strings(cause);
}

// The stderr wording; selection_not_saved_text carries the user-facing wording for the same
// failure.
std::string selection_not_saved_line(std::string_view cause) {
  return "impossibile salvare la selezione dei dizionari: " + std::string(cause);
}

// Megabytes round up, so any excess shows as at least one: 1048577 bytes gives (1048577 + 1048575)
// >> 20 = 2. The limit itself is shown with a plain shift, which rounds down.
std::string text_too_large_text(std::size_t bytes) {
  const std::size_t megabytes = (bytes + (std::size_t{1} << 20) - 1) >> 20;
  return "Il testo è troppo grande (" + std::to_string(megabytes) + " MB): Zandrelo elabora testi fino a " +
         std::to_string(kMaxTextBytes >> 20) + " MB.";
}

std::string temporaries_not_removed_line(std::string_view cause) {
  return "file temporanei rimasti nella cartella dati non rimossi: " + std::string(cause);
}

// Shown to the user: the selection is already applied in memory, and only its saving failed.
std::string selection_not_saved_text(std::string_view cause) {
  return "Selezione dei dizionari applicata fino alla chiusura, ma non salvata: " + std::string(cause);
}

const std::string_view kNoLocalKeyText = "Chiave locale non disponibile.";
const std::string_view kNoPreferencesPathText = "Percorso delle preferenze non disponibile.";

std::string preferences_unreadable_line(std::string_view cause) {
  return "preferenze illeggibili, si riparte dai valori predefiniti: " + std::string(cause);
}

std::string unsigned_dictionary_line(std::string_view file) {
  return "dizionario non firmato ignorato in build di release: " + std::string(file);
}

std::string package_unreadable_line(std::string_view file, std::string_view cause) {
  return "pacchetto non interpretabile (" + std::string(file) + "): " + std::string(cause);
}

std::string dictionary_refused_line(std::string_view file, std::string_view cause) {
  return "dizionario RIFIUTATO (" + std::string(file) + "): " + std::string(cause);
}

std::string dictionary_ignored_line(std::string_view file, std::string_view cause) {
  return "dizionario ignorato (" + std::string(file) + "): " + std::string(cause);
}

const std::string_view kNoDictionaryLine =
    "ATTENZIONE: nessun dizionario caricato. L'analisi userà solo le regole deterministiche, il vocabolario "
    "personale e il NER.";

std::string dictionaries_loaded_line(std::size_t count) { return "dizionari caricati: " + std::to_string(count); }

// kind and program are joined with an em dash (U+2014).
std::string names_active_line(std::string_view kind, std::string_view program) {
  return "riconoscimento nomi: attivo (" + std::string(kind) + ") \u2014 " + std::string(program);
}

std::string names_absent_line(std::string_view reason) {
  return "riconoscimento nomi: ATTESO MA ASSENTE (" + std::string(reason) +
         "). L'analisi sarà incompleta e l'uscita del testo verrà bloccata.";
}

const std::string_view kNamesNotExpectedLine = "riconoscimento nomi: non previsto in questo ambiente";

namespace {

// Only for the stderr line: the front end gets the code alone.
std::string_view explanation(std::string_view code) {
  // Matches the two known restore codes exactly; any other code gets the damaged-content
  // explanation at the end.
  if (code == restore_status::kLocalKeyUnavailable) {
    return "La chiave di questo dispositivo non è disponibile: il portachiavi di sistema non è raggiungibile. I "
           "dati non sono persi — riprovare dopo aver sbloccato la sessione.";
  }
  if (code == restore_status::kDecryptionError) {
    return "Il mapping è stato cifrato con una chiave diversa da quella di questo dispositivo. Il ripristino è "
           "possibile solo sul computer che ha protetto il documento.";
  }
  return "Il mapping è stato decifrato ma il contenuto non è leggibile: il file è stato alterato o si è "
         "danneggiato.";
}

}  // namespace

// The code appears both raw, in parentheses, and explained, so the stderr line also carries what
// the front end receives.
std::string unusable_mapping_line(std::string_view code) {
  return "mapping persistente non utilizzabile (" + std::string(code) + "): " + std::string(explanation(code));
}

// Each kind maps to one text; Storage defers to the wrapped storage error's message.
std::string StoreUseError::message() const {
  switch (kind) {
    case Kind::LockFailed: return std::string(kLockFailedText);
    case Kind::StoreAbsent: return "Archivio locale non disponibile.";
    case Kind::Storage: return storage.message();
  }
  return "Archivio locale non disponibile.";  // only a cast can produce another kind
}

// NoFolderMade appends the file error's cause; LocalKey and Store both defer to the storage error.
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
      // The rejected mode is echoed between quotes next to the two accepted names.
      return "Modalità '" + mode + "' non riconosciuta. Usa 'pseudonymize' o 'anonymize'.";
    case Kind::NoLocalKey:
      return "Chiave locale non disponibile: il mapping non potrebbe essere ripristinato dopo la chiusura.";
    case Kind::Encryption: return encryption.message();
    case Kind::SessionIdFailed: return "Errore nel generare l'ID sessione";
    case Kind::LockFailed: return std::string(kLockFailedText);
    // misfits is the number of entities that no longer match the text, printed as a plain number.
    case Kind::StaleEntities:
      return "Protezione rifiutata: " + std::to_string(misfits) +
             " elementi non corrispondono più al testo. Rileva di nuovo i dati sensibili.";
  }
  return {};  // only a cast can produce another kind
}

std::string ExportGateError::message() const {
  switch (kind) {
    // text holds the risk level for Blocked, the format for UnknownFormat and the whole message
    // for Original; residual_count picks the singular wording only when it is exactly 1.
    case Kind::Blocked:
      return "Esportazione impedita: il controllo finale ha trovato " + std::to_string(residual_count) +
             (residual_count == 1 ? " dato sensibile ancora presente" : " dati sensibili ancora presenti") +
             " nel testo protetto (rischio " + text + "). Risolverli prima di esportare.";
    case Kind::UnknownFormat: return "Formato di esportazione non riconosciuto: " + text;
    case Kind::Written: return written.message();
    case Kind::Original: return text;
  }
  return {};  // only a cast can produce another kind
}

}  // namespace zandrelo::app
