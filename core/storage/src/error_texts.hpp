// The details that the library's checks put into the text of its errors;
// they are written, with every other error text of the library, in
// storage_error.cpp.
#pragma once

#include <string>
#include <string_view>

namespace zandrelo::storage {

// Before the cause of a lock not taken, in an edit's error and the key's.
extern const std::string_view kFolderNotLockedText;

// CredentialStoreFailure::text when the desktop library gave no message.
extern const std::string_view kNoAnswerText;            // Unreachable
extern const std::string_view kNoDefaultCollectionText;  // NoDefaultCollection
extern const std::string_view kSearchFailedText;         // SearchFailed
extern const std::string_view kWriteRefusedText;         // WriteRefused

// Text that is not UTF-8: this, then the offset of the first ill-formed byte.
extern const std::string_view kInvalidSequenceText;

// The local key (StorageError). Prefixes come before a cause.
extern const std::string_view kKeyFileNotReadText;      // prefix
extern const std::string_view kKeyFileNotWrittenText;   // prefix
extern const std::string_view kKeyWrongLengthText;      // Cifratura: the file could never have held a key
extern const std::string_view kKeyBase64Text;           // prefix, Cifratura: the unprotected key
extern const std::string_view kDataNotCheckedText;      // prefix
extern const std::string_view kKeychainDownWithDataText;
extern const std::string_view kKeychainWriteUnconfirmedText;
// LocalKey::notice when a dead key file gave way to a new key.
extern const std::string_view kKeyFileReplacedText;

// Writing and reading an encrypted file (PreferencesError); the folder's
// prefix also serves the key file's folder.
extern const std::string_view kDirectoryNotMadeText;     // prefix
extern const std::string_view kTemporaryNotWrittenText;  // prefix
extern const std::string_view kNoFolderText;
extern const std::string_view kWriteNotCompletedText;    // prefix
extern const std::string_view kFileNotReadText;          // prefix
// Decrypted preferences whose JSON does not read: before the reader's text.
extern const std::string_view kUnreadableContentText;

// What each reader of the encrypted-text form says of a failed step
// (FormFault::Step); the base64 and UTF-8 ones are prefixes of the cause.
struct FormFaultTexts {
  std::string_view parts;
  std::string_view nonce_base64;
  std::string_view nonce_length;
  std::string_view ciphertext_base64;
  std::string_view decryption;
  std::string_view utf8;
};
extern const FormFaultTexts kFileFormTexts;   // read_encrypted_file
extern const FormFaultTexts kTextFormTexts;   // decrypt_text
extern const FormFaultTexts kFieldFormTexts;  // decrypt_field

// The documents database (StorageError). Prefixes come before SQLite's
// message or a detail below.
extern const std::string_view kDatabaseNotOpenedText;  // prefix
extern const std::string_view kPathWithNulText;
extern const std::string_view kPathNotUtf8Text;
extern const std::string_view kSchemaNotMadeText;       // prefix
extern const std::string_view kLoadNotPreparedText;     // prefix
extern const std::string_view kListNotPreparedText;     // prefix
extern const std::string_view kLoadContextText;         // before ": " and a row's failure
extern const std::string_view kListRowContextText;      // before ": " and a row's failure
extern const std::string_view kSaveFailedText;          // prefix
extern const std::string_view kDeleteFailedText;        // prefix
extern const std::string_view kRenameFailedText;        // prefix
extern const std::string_view kUnknownStateText;        // prefix of the stored state
extern const std::string_view kTextOrNullText;          // the type an optional text column expects

// "colonna `<column>`: <fault>", a row's column that cannot be read.
[[nodiscard]] std::string column_fault_text(std::string_view column, std::string_view fault);
// "atteso <expected>, trovato <found>", SQLite type names.
[[nodiscard]] std::string wrong_type_text(std::string_view expected, std::string_view found);
// "testo non UTF-8 nel campo `<field>`", a record refused before it is written.
[[nodiscard]] std::string non_utf8_field_text(std::string_view field);

}  // namespace zandrelo::storage
