// The details that the library's checks put into the text of its errors;
// they are written, with every other error text of the library, in
// storage_error.cpp.
#pragma once

#include <string_view>

namespace zandrelo::storage {

// Before the cause of a lock not taken, in an edit's error and the key's.
extern const std::string_view kFolderNotLockedText;

// CredentialStoreFailure::text when the desktop library gave no message.
extern const std::string_view kNoAnswerText;            // Unreachable
extern const std::string_view kNoDefaultCollectionText;  // NoDefaultCollection
extern const std::string_view kSearchFailedText;         // SearchFailed
extern const std::string_view kWriteRefusedText;         // WriteRefused

}  // namespace zandrelo::storage
