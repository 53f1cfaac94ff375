// The detail the server puts into DevServerError::text when the HTTP
// library gives none; written, with the error's texts, in server_error.cpp.
#pragma once

#include <string_view>

namespace zandrelo::devserver {

extern const std::string_view kUnknownListenError;  // ListenFailed without a message

}  // namespace zandrelo::devserver
