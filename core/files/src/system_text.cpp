/*
 * Maps an errno to a fixed Italian phrase through one switch, with a numbered fallback for any
 * value it does not list; ReadFailure::text and SystemError::text both end here.
 */
#include "zandrelo/files/system_text.hpp"

#include <cerrno>

namespace zandrelo::files {

std::string system_error_text(int error) {
  switch (error) {
    // 0 is not a failure but still gets a phrase, so a default SystemError prints something
    // readable.
    case 0: return "nessun errore";
    // These are the words a missing file shows when read_regular_file cannot open it, as the
    // regular-file tests expect.
    case ENOENT: return "file o cartella inesistente";
    case ENOTDIR: return "un elemento del percorso non è una cartella";
    // This is also the text of a ReadFailure of kind Directory, which carries EISDIR.
    case EISDIR: return "è una cartella";
    case EACCES: return "permesso negato";
    case EPERM: return "operazione non permessa";
    case EROFS: return "file system in sola lettura";
    case ENOSPC: return "spazio esaurito sul dispositivo";
    case EDQUOT: return "quota del disco superata";
    case EFBIG: return "file troppo grande";
    case EEXIST: return "il file esiste già";
    case ENOTEMPTY: return "cartella non vuota";
    case EBUSY: return "risorsa occupata";
    case EXDEV: return "spostamento tra file system diversi non consentito";
    case ELOOP: return "troppi collegamenti simbolici nel percorso";
    case ENAMETOOLONG: return "nome del file troppo lungo";
    case EMFILE: return "troppi file aperti dal programma";
    case ENFILE: return "troppi file aperti nel sistema";
    case EIO: return "errore di ingresso/uscita";
    case EINVAL: return "argomento non valido";
    case ENOMEM: return "memoria insufficiente";
    case EAGAIN: return "risorsa temporaneamente non disponibile";
    case EINTR: return "chiamata interrotta";
    case EBADF: return "descrittore di file non valido";
    case ENXIO: return "dispositivo o indirizzo inesistente";
    case ENODEV: return "dispositivo inesistente";
    case ETXTBSY: return "file eseguibile in uso";
    case EMLINK: return "troppi collegamenti";
    case ENOSYS: return "funzione non disponibile";
    case ENOTSUP: return "operazione non supportata";
    case ESPIPE: return "posizionamento non consentito";
    case EPIPE: return "canale interrotto";
    case ECONNRESET: return "connessione interrotta dall'altro capo";
    case ETIMEDOUT: return "tempo scaduto";
    case EOVERFLOW: return "valore troppo grande per il tipo di dato";
    case ESTALE: return "riferimento al file non più valido";
    default: break;
  }
  // Any other value, negative ones included, becomes "errore di sistema" and its decimal number:
  // for example, 9999 gives "errore di sistema 9999".
  return "errore di sistema " + std::to_string(error);
}

}  // namespace zandrelo::files
