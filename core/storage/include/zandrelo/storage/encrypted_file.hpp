// zandrelo/storage/encrypted_file.hpp — files whose whole content is one
// encrypted text (encrypted_text.hpp), written atomically.
//
// `preferenze.enc` and `vocabolario.enc` are such files: the encrypted text
// of a JSON document, no line break at the end.
//
// Writing (`write_encrypted_file`), invariants:
//   1. The target holds either its whole old content or the whole new one:
//      the new content goes to a temporary of its own beside it,
//      "<name>.<16 random hex digits>.tmp", created with O_EXCL, is flushed,
//      and is renamed over the target; then the folder is flushed so the
//      rename survives a crash. Two writers of one path, in two processes,
//      therefore never mix their bytes: the last rename wins whole.
//   2. A failure never changes the target. The temporary is removed after a
//      failed write or rename; only a failure to remove it can leave it.
//   3. A failure to flush the folder after the rename is reported, although
//      the target then already holds the new content (it may not survive a
//      crash, and the caller should know).
//   4. New folders get mode 0700 and the file 0600 (file_system.hpp).
// All write failures are WriteFailed:
//   the path has no folder (empty, or a bare root)  "Il percorso non ha una directory"
//   the folder cannot be created                    "Impossibile creare la directory: " + cause
//   the temporary cannot be written                 "Scrittura del temporaneo fallita: " + cause
//   the rename (or the folder flush) fails          "Impossibile completare la scrittura: " + cause
// A bare file name lies in the current folder; a path ending in ".." has no
// name of its own, and its temporary is "dati.<hex>.tmp".
//
// Reading (`read_encrypted_file`): no content when nothing exists at the
// path ("not found" only: any other failure to look is ReadFailed, so a file
// that could not be examined is never taken for a missing one and replaced).
// Then, the first failure deciding:
//   the file cannot be read, or is not UTF-8   ReadFailed "Lettura fallita: " + cause
//   no "."                                     Corrupt "Formato del file non riconosciuto"
//   nonce part not base64                      Corrupt "Nonce non decodificabile: " + base64 fault
//   nonce not 12 bytes                         Corrupt "Nonce di lunghezza errata"
//   ciphertext part not base64                 Corrupt "Contenuto non decodificabile: " + base64 fault
//   it does not decrypt under the key          CryptoFailed "Decifratura fallita"
//   the plaintext is not UTF-8                 Corrupt "Contenuto non UTF-8: " + where
// Nothing is trimmed: a line break added at the end fails in the base64.
//
// A read-modify-write (load, change, save) must hold the data folder's
// lock (data_folder_lock.hpp) from the read to the save, or a change made
// by another process in between is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/key.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/preferences_error.hpp"

namespace zandrelo::storage {

// Encrypts `content` (UTF-8 JSON from the callers) under a fresh nonce and
// puts it at `path` as described above.
[[nodiscard]] tl::expected<void, PreferencesError> write_encrypted_file(
    const std::filesystem::path& path, const crypto::Key& key, std::string_view content,
    FileSystem& files = system_file_system());

// No content (the file does not exist), the decrypted text, or the failure.
[[nodiscard]] tl::expected<std::optional<std::string>, PreferencesError> read_encrypted_file(
    const std::filesystem::path& path, const crypto::Key& key, FileSystem& files = system_file_system());

}  // namespace zandrelo::storage
