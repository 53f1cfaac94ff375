// zandrelo/storage/storage.hpp — local encrypted storage.
//
// Everything the system keeps on the machine, all of it under one local key:
//   * local_key.hpp       the key: the credential store first, else a key
//                         file protected for this user; never forked, never
//                         replaced (but a key file that could never have held
//                         a key, where nothing is encrypted yet).
//   * encrypted_text.hpp  the one text form of encrypted data
//                         (base64 nonce "." base64 ciphertext), with base64.hpp.
//   * encrypted_file.hpp  files holding one encrypted text, written
//                         atomically (temporary, flush, rename, flush folder).
//   * preferences.hpp     `Preferenze` in `preferenze.enc`.
//   * document_store.hpp  the SQLite documents database, name and texts
//                         encrypted; StorageError in storage_error.hpp.
//   * credential_store.hpp, data_protection.hpp, file_system.hpp: the
//     interfaces to the platform, with the Linux implementations in
//     secret_service_store.hpp, user_data_protection.hpp and
//     system_file_system().
//
// What it refuses: to take a file it could not examine for a missing one; to
// mint a key where data may already be encrypted under another; to encrypt
// when the random source fails; to store texts that are not UTF-8.
// Errors are values: PreferencesError for the files and the mapping,
// StorageError for the database and the key; each has one message().
//   * data_folder_lock.hpp  one edit at a time in a data folder, across
//                         processes (a second instance may share it).
// Nothing here starts a thread of its own but the Secret Service calls (for
// their time-outs), or writes to stderr; the one lock it takes is the data
// folder's, while it makes or replaces the key file.
//
//   SecretServiceStore keyring;
//   auto protection = UserDataProtection::for_current_user();
//   auto key = load_or_create_local_key(folder, keyring, protection);
//   auto store = open_document_store(folder / kDatabaseFileName, key->key);
//   auto prefs = load_preferences(folder / kPreferencesFileName, key->key);
//   auto sealed = encrypt_text(key->key, mapping_json);
#pragma once

#include "zandrelo/crypto/base64.hpp"
#include "zandrelo/storage/credential_store.hpp"
#include "zandrelo/storage/data_folder_lock.hpp"
#include "zandrelo/storage/data_protection.hpp"
#include "zandrelo/storage/document_store.hpp"
#include "zandrelo/storage/encrypted_file.hpp"
#include "zandrelo/storage/encrypted_text.hpp"
#include "zandrelo/storage/file_system.hpp"
#include "zandrelo/storage/local_key.hpp"
#include "zandrelo/storage/preferences.hpp"
#include "zandrelo/storage/preferences_error.hpp"
#include "zandrelo/storage/secret_service_store.hpp"
#include "zandrelo/storage/storage_error.hpp"
#include "zandrelo/storage/user_data_protection.hpp"
