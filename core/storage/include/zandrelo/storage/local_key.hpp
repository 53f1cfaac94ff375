// zandrelo/storage/local_key.hpp — the one key everything local is
// encrypted under.
//
// 32 random bytes, kept outside memory as their base64 text (44 characters,
// ending in "="): in the credential store (service "zandrelo", user
// "local-encryption-key"), or, when the store can neither give nor take a
// key, in `local.key` in the data folder, protected for this user on this
// machine (data_protection.hpp). Obtained once per run, at start-up.
//
//   SecretServiceStore keyring;
//   auto protection = UserDataProtection::for_current_user();
//   auto key = load_or_create_local_key(data_folder, keyring, protection);
//   if (!key) show(key.error().message());  // "Impossibile accedere alla chiave: ..."
//   key_source_text(key->source);           // "keychain" or "file-locale"
//
// Invariants:
//   1. A stored key is never replaced or deleted: the store is written only
//      after it answered "missing" and no key file exists, the key file only
//      when it does not exist, or when it could never have held a key
//      (empty, or of another length) and nothing is encrypted in the data
//      folder yet. A new key file is written whole to a temporary of its
//      own (mode 0600, flushed), moved into place without replacing
//      anything, and flushed with its folder (removed again if that fails):
//      a process killed half-way leaves no cut key file, and when two
//      processes make one at once the first placed wins and the other
//      takes its key. Making or replacing it holds the data folder's lock
//      (data_folder_lock.hpp).
//   2. The key never forks. A new key is minted only where no data can
//      already depend on another one, and an existing key file always wins:
//      - `local.key` exists: its key is used, whatever the store answers (the
//        file is only made where no data existed, and every later run uses
//        it, so all data is under its key; a store that comes back, with no
//        entry or with an older key, must not take over);
//      - the store cannot serve and there is no `local.key`: a new key file
//        is made only when the data folder holds no encrypted data (no row in
//        `documenti.db`, no *.enc file); otherwise ChiaveNonDisponibile for
//        this run, and the next run tries the store again;
//      - a store write that failed (or timed out) is checked by one more
//        read: the key just written means it landed; "missing" means it did
//        not; anything else is ChiaveNonDisponibile rather than a guess.
//   3. A store entry that is not base64 of 32 bytes is left as it is.
//
// Steps (the first that yields a key ends the call):
//   1. Read the store. A failure or a text that is not base64 of exactly 32
//      bytes (not trimmed): go to 3. Base64 of 32 bytes: `local.key` exists
//      -> 3.1; else that is the key, `Keychain`.
//   2. "Missing": `local.key` exists -> 3.1. Else draw a key and write it to
//      the store; success: `Keychain`. Else look again (invariant 2).
//   3. The key file:
//      1. It exists: its content, if UTF-8 that trimmed of Unicode white space
//         decodes from base64, is a bare key; else it is unprotected and its
//         result read the same way. `KeyFile`.
//      2. It does not, or it is empty or of another length than a key's:
//         create the folder, take its lock, look again; then invariant 2,
//         draw a key, protect its base64 and place the file (invariant 1).
//         `KeyFile`; a replaced file is told in `notice`.
//
// Failures (StorageError):
//   ChiaveNonDisponibile "Impossibile leggere il file della chiave: " + cause
//       the file cannot be examined or read, or not unprotected by this user
//   Cifratura "Decodifica base64 fallita: " + base64 fault   (unprotected content)
//   Cifratura "Chiave con lunghezza errata nel file"         (bare or unprotected
//                                                             content of another length)
//   ChiaveNonDisponibile "Impossibile creare la directory: " + cause
//   ChiaveNonDisponibile "Impossibile scrivere il file della chiave: " + cause
//   ChiaveNonDisponibile "portachiavi non disponibile e dati cifrati già presenti
//       nella cartella dati"   (or "impossibile verificare i dati cifrati
//       presenti: " + cause when the folder cannot be examined)
//   ChiaveNonDisponibile "scrittura nel portachiavi non confermata"
//   ChiaveNonDisponibile + the random source's text when no key can be drawn
//   ChiaveNonDisponibile "Impossibile bloccare la cartella dati: " + cause
// A key file that cannot be used is left unchanged, but for one that could
// never have held a key in a folder holding no encrypted data (1.).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/storage_error.hpp"

namespace zandrelo::storage {

inline constexpr std::string_view kCredentialService = "zandrelo";
inline constexpr std::string_view kCredentialUser = "local-encryption-key";
inline constexpr std::string_view kKeyFileName = "local.key";

enum class KeySource : std::uint8_t {
  Keychain,  // the credential store
  KeyFile,   // local.key
};

// "keychain" or "file-locale", as the storage state shows it.
[[nodiscard]] std::string_view key_source_text(KeySource source);

struct LocalKey {
  crypto::Key key{};
  KeySource source = KeySource::Keychain;
  // When not empty, a line for stderr: what was done that the user may
  // want to know (a dead key file replaced). Never holds key material.
  std::string notice;
};

// Called once per run, after the data folder was created.
[[nodiscard]] tl::expected<LocalKey, StorageError> load_or_create_local_key(
    const std::filesystem::path& data_folder, CredentialStore& credentials, DataProtection& protection,
    FileSystem& files = system_file_system());

}  // namespace zandrelo::storage
