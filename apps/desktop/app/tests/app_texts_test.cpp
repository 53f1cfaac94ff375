// Every text of the app layer's table, byte for byte: the display texts of
// its errors, the framework's answers, the details and the stderr lines.
// Some (an archive row with no readable id, a sidecar that could not be
// started during the final check) are out of the command tests' reach.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "error_texts.hpp"
#include "zandrelo/app/dispatcher.hpp"
#include "zandrelo/app/export_gate.hpp"
#include "zandrelo/app/protect.hpp"
#include "zandrelo/app/restore_response.hpp"
#include "zandrelo/app/session_state.hpp"
#include "zandrelo/app/storage_state.hpp"

namespace zandrelo::app {
namespace {

// One table row: the production call runs when the table is built, so `text` already holds the
// produced string and the test body only compares it with `expected`; `name` becomes the suffix of
// the generated test name.
struct TextCase {
  // Printing only the name lets a failing row be identified by its table name rather than by a
  // byte dump of the whole struct.
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
  std::string_view name;
  std::string text;
  std::string_view expected;
};

// One parameterised suite serves all three tables below; each instantiation's prefix (Errors,
// Answers, Lines) keeps the generated test names apart.
class AppTexts : public ::testing::TestWithParam<TextCase> {};

// This is plain string equality, so any byte difference fails, including accents, the em dash and
// a trailing space or colon.
TEST_P(AppTexts, Text) { EXPECT_EQ(GetParam().text, GetParam().expected); }

using Store = StoreUseError::Kind;
using Setup = StorageSetupError::Kind;
using Protect = ProtectError::Kind;
using Gate = ExportGateError::Kind;
using NerKind = ner::NerError::Kind;

// Three rows share this one storage error. They show that a store use error, a local key setup
// error and a store setup error all render the database cause with the same "Errore nel database:
// " prefix.
const storage::StorageError kDatabaseLocked{storage::StorageError::Kind::Database, "database is locked"};

// Each row is an error type's message() for one of its kinds. The two gate_blocked rows pin the
// wording that depends on the count: 3 gives "dati sensibili ancora presenti" and 1 gives "dato
// sensibile ancora presente". The unknown mode is quoted exactly as given, capital letter
// included. Causes from lower layers ("permesso negato", "x", "spazio esaurito sul dispositivo")
// are appended after a colon, unchanged.
const TextCase kErrors[] = {
    {"store_lock_failed", StoreUseError{Store::LockFailed, {}}.message(), "Blocco mutex fallito"},
    {"store_absent", StoreUseError{Store::StoreAbsent, {}}.message(), "Archivio locale non disponibile."},
    {"store_storage", StoreUseError{Store::Storage, kDatabaseLocked}.message(),
     "Errore nel database: database is locked"},
    {"setup_no_data_folder", StorageSetupError{Setup::NoDataFolder, {}, {}}.message(),
     "Impossibile determinare la cartella dati dell'applicazione."},
    {"setup_no_folder_made", StorageSetupError{Setup::NoFolderMade, {"permesso negato"}, {}}.message(),
     "Impossibile creare la cartella dati: permesso negato"},
    {"setup_local_key", StorageSetupError{Setup::LocalKey, {}, kDatabaseLocked}.message(),
     "Errore nel database: database is locked"},
    {"setup_store", StorageSetupError{Setup::Store, {}, kDatabaseLocked}.message(),
     "Errore nel database: database is locked"},
    {"protect_unknown_mode", ProtectError{Protect::UnknownMode, "Anonymize", {}}.message(),
     "Modalità 'Anonymize' non riconosciuta. Usa 'pseudonymize' o 'anonymize'."},
    {"protect_no_local_key", ProtectError{Protect::NoLocalKey, {}, {}}.message(),
     "Chiave locale non disponibile: il mapping non potrebbe essere ripristinato dopo la chiusura."},
    {"protect_encryption",
     ProtectError{Protect::Encryption, {}, {storage::PreferencesError::Kind::CryptoFailed, "x"}}.message(),
     "Errore di cifratura/de-cifratura: x"},
    {"protect_session_id", ProtectError{Protect::SessionIdFailed, {}, {}}.message(),
     "Errore nel generare l'ID sessione"},
    {"protect_lock_failed", ProtectError{Protect::LockFailed, {}, {}}.message(), "Blocco mutex fallito"},
    {"protect_stale_entities", ProtectError{Protect::StaleEntities, {}, {}, 3}.message(),
     "Protezione rifiutata: 3 elementi non corrispondono più al testo. Rileva di nuovo i dati sensibili."},
    {"gate_blocked", ExportGateError{Gate::Blocked, 3, "Alto", {}}.message(),
     "Esportazione impedita: il controllo finale ha trovato 3 dati sensibili ancora presenti nel testo protetto "
     "(rischio Alto). Risolverli prima di esportare."},
    {"gate_blocked_one", ExportGateError{Gate::Blocked, 1, "Alto", {}}.message(),
     "Esportazione impedita: il controllo finale ha trovato 1 dato sensibile ancora presente nel testo protetto "
     "(rischio Alto). Risolverli prima di esportare."},
    {"gate_unknown_format", ExportGateError{Gate::UnknownFormat, 0, "odt", {}}.message(),
     "Formato di esportazione non riconosciuto: odt"},
    {"gate_written",
     ExportGateError{Gate::Written, 0, {}, {export_::ExportError::Code::WriteFailed, "spazio esaurito sul dispositivo"}}
         .message(),
     "Scrittura del file fallita: spazio esaurito sul dispositivo"},
};

// Test names come from each row's `name`. gtest needs them unique within an instantiation and made
// only of letters, digits and underscores, which the snake_case names satisfy.
INSTANTIATE_TEST_SUITE_P(Errors, AppTexts, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

const TextCase kAnswers[] = {
    {"lock_failed", std::string(kLockFailedText), "Blocco mutex fallito"},
    {"unknown_command", std::string(kUnknownCommandText), "Comando sconosciuto: "},
    {"arguments_not_json", std::string(kArgumentsNotJsonText), "Argomenti non validi (JSON non leggibile): "},
    {"missing_argument", missing_argument_text("save_document", "doc"),
     "Comando save_document: argomento doc mancante"},
    {"invalid_argument", invalid_argument_text("max", "max", italian_reader_message("invalid value: integer `-1`, expected u64")),
     "Comando max: argomento max non valido: valore non valido: l'intero `-1`, atteso un intero senza segno (u64)"},
    {"reader_syntax", italian_reader_text({"EOF while parsing a string", 1, 7}), "testo finito dentro una stringa alla riga 1, colonna 7"},
    {"reader_length", italian_reader_message("invalid length 2, expected struct NuovaVoce with 8 elements"),
     "lunghezza non valida: 2, attesa struct NuovaVoce con 8 elementi"},
    {"reader_duplicate", italian_reader_message("duplicate field `id`"), "campo `id` ripetuto"},
    {"reader_unknown_kept", italian_reader_message("qualcosa di nuovo"), "qualcosa di nuovo"},
    {"state_not_registered", state_not_registered_text("save_document", "state"),
     "Comando save_document: stato non registrato per il parametro state"},
    {"internal_error", internal_error_text("mutex dizionari"), "Errore interno: mutex dizionari"},
    {"session_not_found", std::string(kSessionNotFoundText), "Sessione non trovata."},
    {"ner_not_active", std::string(kNerNotActiveText), "NER non attivo in questa build (solo regole deterministiche)."},
    {"no_local_key", std::string(kNoLocalKeyText), "Chiave locale non disponibile."},
    {"no_preferences_path", std::string(kNoPreferencesPathText), "Percorso delle preferenze non disponibile."},
};

// Second instantiation over the same suite, for the framework's answers.
INSTANTIATE_TEST_SUITE_P(Answers, AppTexts, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// These are the lines written to stderr. The two unreadable-row cases show two things. Dropping a
// quoted string also steps over its escaped quotes: "Rossi \"M\"" leaves only "string at 3". An
// empty id switches to the "senza id leggibile" wording. ner_no_answer_text names the failure by
// its kind's enumerator, and unusable_mapping_line puts the status code in parentheses before its
// explanation.
const TextCase kLines[] = {
    // The JSON strings a cause quotes, the user's values among them, stay out.
    {"vocabulary_unreadable",
     vocabulary_unreadable_line(R"(Contenuto non interpretabile: invalid type: string "Mario Rossi", expected u8)"),
     "vocabolario personale non leggibile: Contenuto non interpretabile: invalid type: string, expected u8"},
    {"row_unreadable", unreadable_row_line("d1", R"(testo non UTF-8: string "Rossi \"M\"" at 3)"),
     "documento d1 lasciato fuori dall'elenco: testo non UTF-8: string at 3"},
    {"row_without_id", unreadable_row_line("", "colonna `id`: atteso TEXT, trovato NULL"),
     "documento senza id leggibile lasciato fuori dall'elenco: colonna `id`: atteso TEXT, trovato NULL"},
    {"selection_not_saved", selection_not_saved_line("Chiave locale non disponibile."),
     "impossibile salvare la selezione dei dizionari: Chiave locale non disponibile."},
    {"preferences_unreadable", preferences_unreadable_line("Decifratura fallita"),
     "preferenze illeggibili, si riparte dai valori predefiniti: Decifratura fallita"},
    {"unsigned_dictionary", unsigned_dictionary_line("/d/sanita.json"),
     "dizionario non firmato ignorato in build di release: /d/sanita.json"},
    {"package_unreadable", package_unreadable_line("/d/a.pkg.json", "EOF while parsing a value at line 1 column 0"),
     "pacchetto non interpretabile (/d/a.pkg.json): EOF while parsing a value at line 1 column 0"},
    {"dictionary_refused", dictionary_refused_line("/d/a.pkg.json", "firma non valida"),
     "dizionario RIFIUTATO (/d/a.pkg.json): firma non valida"},
    {"dictionary_ignored", dictionary_ignored_line("/d/a.pkg.json", "riga 3"),
     "dizionario ignorato (/d/a.pkg.json): riga 3"},
    {"no_dictionary", std::string(kNoDictionaryLine),
     "ATTENZIONE: nessun dizionario caricato. L'analisi userà solo le regole deterministiche, il vocabolario "
     "personale e il NER."},
    {"dictionaries_loaded", dictionaries_loaded_line(12), "dizionari caricati: 12"},
    {"names_active", names_active_line("variabile d'ambiente", "/opt/zandrelo-ner"),
     "riconoscimento nomi: attivo (variabile d'ambiente) \u2014 /opt/zandrelo-ner"},
    {"names_absent", names_absent_line("archivio assente"),
     "riconoscimento nomi: ATTESO MA ASSENTE (archivio assente). L'analisi sarà incompleta e l'uscita del testo "
     "verrà bloccata."},
    {"names_not_expected", std::string(kNamesNotExpectedLine), "riconoscimento nomi: non previsto in questo ambiente"},
    {"final_check", final_check_line("x"), "controllo finale: x, blocco"},
    {"ner_spawn_failed", ner_no_answer_text(NerKind::ProcessSpawnFailed), "il NER non ha risposto (ProcessSpawnFailed)"},
    {"ner_invalid_output", ner_no_answer_text(NerKind::InvalidOutput), "il NER non ha risposto (InvalidOutput)"},
    {"ner_sidecar_error", ner_no_answer_text(NerKind::SidecarError), "il NER non ha risposto (SidecarError)"},
    {"ner_timeout", ner_no_answer_text(NerKind::Timeout), "il NER non ha risposto (Timeout)"},
    {"mapping_local_key_unavailable", unusable_mapping_line(restore_status::kLocalKeyUnavailable),
     "mapping persistente non utilizzabile (local_key_unavailable): La chiave di questo dispositivo non è "
     "disponibile: il portachiavi di sistema non è raggiungibile. I dati non sono persi — riprovare dopo aver "
     "sbloccato la sessione."},
    {"mapping_decryption_error", unusable_mapping_line(restore_status::kDecryptionError),
     "mapping persistente non utilizzabile (decryption_error): Il mapping è stato cifrato con una chiave diversa da "
     "quella di questo dispositivo. Il ripristino è possibile solo sul computer che ha protetto il documento."},
    {"mapping_corrupt", unusable_mapping_line(restore_status::kMappingCorrupt),
     "mapping persistente non utilizzabile (mapping_corrupt): Il mapping è stato decifrato ma il contenuto non è "
     "leggibile: il file è stato alterato o si è danneggiato."},
};

// Third instantiation. Row names only need to be unique within it, not across the three tables.
INSTANTIATE_TEST_SUITE_P(Lines, AppTexts, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandrelo::app
