/*
 * Checks the texts the storage layer shows for its failures. A table of StorageError values is
 * paired with the user message and the debug text each must give. A second table does the same for
 * the lock, credential-store and data-protection causes, whose messages are built while the table
 * is initialised. A last test checks the short names of the key sources. The Case and CauseCase
 * rows carry a name, which becomes the test's name and its printed form.
 */
#include <gtest/gtest.h>

#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {
namespace {

using Kind = StorageError::Kind;
using namespace std::string_view_literals;

// One row: a StorageError of some kind and detail, with the exact message() and debug_text() it
// must produce.
struct Case {
  std::string_view name;
  StorageError error;
  std::string_view message;
  std::string_view debug;
};
// Lets gtest print a failing row by its name rather than dumping the error's bytes.
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class StorageErrorTexts : public ::testing::TestWithParam<Case> {};

// Both texts of the same error are checked in one test, so a row covers both shapes. message() is
// a translated prefix plus the detail. debug_text() is the kind's name with the detail quoted.
TEST_P(StorageErrorTexts, MessageAndDebugText) {
  EXPECT_EQ(GetParam().error.message(), GetParam().message);
  EXPECT_EQ(GetParam().error.debug_text(), GetParam().debug);
}

const Case kCases[] = {
    {"database", {Kind::Database, "database is locked"}, "Errore nel database: database is locked",
     R"(Database("database is locked"))"},
    {"cifratura", {Kind::Cifratura, "Decrittazione fallita"}, "Errore di cifratura: Decrittazione fallita",
     R"(Cifratura("Decrittazione fallita"))"},
    {"chiave", {Kind::ChiaveNonDisponibile, "x"}, "Impossibile accedere alla chiave: x",
     R"(ChiaveNonDisponibile("x"))"},
    {"non_trovato", {Kind::NonTrovato, "d1"}, "Documento non trovato: d1", R"(NonTrovato("d1"))"},
    {"escapes", {Kind::NonTrovato, std::string("a\"b\\c\n\t\r\0\x01\x7f" "è", 13)},
     "Documento non trovato: a\"b\\c\n\t\r\0\x01\x7f" "è"sv,
     R"(NonTrovato("a\"b\\c\n\t\r\0\u{1}\u{7f})" "è\")"},
};

// The row name becomes the test's name, so names must stay unique and made of letters, digits and
// '_'.
INSTANTIATE_TEST_SUITE_P(StorageError, StorageErrorTexts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The causes the storage errors carry: every kind of the lock's, the
// credential store's and the data protection's failures, text for text.
struct CauseCase {
  // Row name, message already computed from a cause, and the text it must equal.
  std::string_view name;
  std::string message;
  std::string_view expected;
};
void PrintTo(const CauseCase& row, std::ostream* os) { *os << row.name; }

class CauseTexts : public ::testing::TestWithParam<CauseCase> {};

TEST_P(CauseTexts, Message) { EXPECT_EQ(GetParam().message, GetParam().expected); }

using Lock = DataFolderLockError::Kind;
using Store = CredentialStoreFailure::Kind;
using Protection = DataProtectionFailure::Kind;

// The shown kinds shape their text differently. Unreachable and CallNotStarted put a fixed prefix
// before the detail. NoDefaultCollection, SearchFailed and WriteRefused give the detail alone.
// Kinds built with empty detail give a fixed sentence. edit_lock_failure puts two prefixes before
// the lock's own message.
const CauseCase kCauses[] = {
    {"lock_file", DataFolderLockError{Lock::File, {"è una cartella"}}.message(), "è una cartella"},
    {"lock_in_use", DataFolderLockError{Lock::InUse, {}}.message(),
     "cartella dati in uso da un'altra istanza di Zandrelo"},
    {"edit_lock", edit_lock_failure(DataFolderLockError{Lock::InUse, {}}).message(),
     "Errore nella scrittura delle preferenze: Impossibile bloccare la cartella dati: cartella dati in uso da "
     "un'altra istanza di Zandrelo"},
    {"store_unreachable", CredentialStoreFailure{Store::Unreachable, "nessuna risposta"}.message(),
     "Secret Service non raggiungibile: nessuna risposta"},
    {"store_no_collection", CredentialStoreFailure{Store::NoDefaultCollection, "nessuna raccolta predefinita"}.message(),
     "nessuna raccolta predefinita"},
    {"store_collection_locked", CredentialStoreFailure{Store::CollectionLocked, {}}.message(),
     "raccolta predefinita bloccata"},
    {"store_search_failed", CredentialStoreFailure{Store::SearchFailed, "ricerca fallita"}.message(), "ricerca fallita"},
    {"store_secret_not_loaded", CredentialStoreFailure{Store::SecretNotLoaded, {}}.message(), "segreto non caricato"},
    {"store_secret_not_text", CredentialStoreFailure{Store::SecretNotText, {}}.message(), "il segreto non è testo"},
    {"store_item_locked", CredentialStoreFailure{Store::ItemLocked, {}}.message(), "voce bloccata"},
    {"store_write_refused", CredentialStoreFailure{Store::WriteRefused, "scrittura rifiutata"}.message(),
     "scrittura rifiutata"},
    {"store_call_not_started", CredentialStoreFailure{Store::CallNotStarted, "Resource temporarily unavailable"}.message(),
     "impossibile avviare la chiamata: Resource temporarily unavailable"},
    {"store_timed_out", CredentialStoreFailure{Store::TimedOut, {}}.message(),
     "nessuna risposta dal Secret Service entro il tempo limite"},
    {"store_not_used", CredentialStoreFailure{Store::NotUsed, {}}.message(),
     "portachiavi non usato dal server di sviluppo"},
    {"protection_machine_id_unreadable",
     DataProtectionFailure{Protection::MachineIdUnreadable, {"permesso negato"}, {}}.message(),
     "identificativo della macchina non disponibile: permesso negato"},
    {"protection_machine_id_empty", DataProtectionFailure{Protection::MachineIdEmpty, {}, {}}.message(),
     "identificativo della macchina vuoto"},
    {"protection_internal",
     DataProtectionFailure{Protection::Internal, {}, {crypto::InternalError::Kind::RandomSourceUnavailable}}.message(),
     "sorgente casuale non disponibile"},
    {"protection_not_protected", DataProtectionFailure{Protection::NotProtected, {}, {}}.message(),
     "il contenuto non è protetto per l'utente"},
    {"protection_foreign_or_altered", DataProtectionFailure{Protection::ForeignOrAltered, {}, {}}.message(),
     "contenuto protetto da un altro utente o su un'altra macchina, o alterato"},
};

INSTANTIATE_TEST_SUITE_P(StorageCauses, CauseTexts, ::testing::ValuesIn(kCauses),
                         [](const auto& info) { return std::string(info.param.name); });

// Each KeySource has a fixed short name: Keychain gives "keychain" and KeyFile gives
// "file-locale".
TEST(KeySource, Texts) {
  EXPECT_EQ(key_source_text(KeySource::Keychain), "keychain");
  EXPECT_EQ(key_source_text(KeySource::KeyFile), "file-locale");
}

}  // namespace
}  // namespace zandrelo::storage
