/*
 * Maps SQLite result codes to short Italian meanings. A specific extended meaning is looked up
 * first, and the primary table is the fallback. A code known to neither table ends up as its bare
 * number after the file's name.
 */
#include "sqlite_text.hpp"

#include <sqlite3.h>

namespace zandrelo::storage {

namespace {

// Only extended codes whose meaning says more than their primary code are listed. An empty result
// tells the caller to fall back to the primary table.
std::string_view extended_meaning(int code) {
  switch (code) {
    case SQLITE_READONLY_DBMOVED: return "il file del database è stato spostato o eliminato";
    case SQLITE_READONLY_DIRECTORY: return "cartella del database in sola lettura";
    case SQLITE_IOERR_NOMEM: return "memoria insufficiente";
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE: return "scrittura sul disco fallita";
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: return "lettura dal disco fallita";
    case SQLITE_CANTOPEN_ISDIR: return "il percorso del database è una cartella";
    case SQLITE_CANTOPEN_NOTEMPDIR: return "nessuna cartella temporanea disponibile";
    default: return {};
  }
}

std::string_view primary_meaning(int code) {
  switch (code) {
    case SQLITE_ERROR: return "istruzione non valida per la struttura del database";
    case SQLITE_INTERNAL: return "errore interno di SQLite";
    case SQLITE_PERM: return "accesso negato";
    case SQLITE_ABORT: return "operazione annullata";
    case SQLITE_BUSY: return "database occupato da un altro processo";
    case SQLITE_LOCKED: return "tabella bloccata";
    case SQLITE_NOMEM: return "memoria insufficiente";
    case SQLITE_READONLY: return "database in sola lettura";
    case SQLITE_INTERRUPT: return "operazione interrotta";
    case SQLITE_IOERR: return "errore di ingresso/uscita sul disco";
    case SQLITE_CORRUPT: return "file del database danneggiato";
    case SQLITE_NOTFOUND: return "operazione sconosciuta";
    case SQLITE_FULL: return "database o disco pieno";
    case SQLITE_CANTOPEN: return "impossibile aprire il file del database";
    case SQLITE_PROTOCOL: return "errore nel protocollo di blocco del file";
    case SQLITE_SCHEMA: return "la struttura del database è cambiata";
    case SQLITE_TOOBIG: return "dato troppo grande";
    case SQLITE_CONSTRAINT: return "vincolo violato";
    case SQLITE_MISMATCH: return "tipo di dato errato";
    case SQLITE_MISUSE: return "uso scorretto della libreria";
    case SQLITE_NOLFS: return "file troppo grande per questo sistema";
    case SQLITE_AUTH: return "autorizzazione negata";
    case SQLITE_RANGE: return "parametro fuori intervallo";
    case SQLITE_NOTADB: return "il file non è un database";
    default: return {};
  }
}

}  // namespace

std::string sqlite_failure_text(std::string_view file_name, int extended_code) {
  std::string_view meaning = extended_meaning(extended_code);
  // The low byte of an extended code is its primary code. For example, SQLITE_IOERR_LOCK (3850) is
  // not in the extended table, 3850 & 0xFF = 10 is SQLITE_IOERR, and the text becomes "errore di
  // ingresso/uscita sul disco".
  if (meaning.empty()) meaning = primary_meaning(extended_code & 0xFF);
  std::string text(file_name);
  text += ": ";
  // A code in neither table, for example SQLITE_ROW (100), gives "documenti.db: errore SQLite
  // 100". The full extended value is printed, not its low byte.
  if (meaning.empty()) return text + "errore SQLite " + std::to_string(extended_code);
  return text + std::string(meaning);
}

}  // namespace zandrelo::storage
