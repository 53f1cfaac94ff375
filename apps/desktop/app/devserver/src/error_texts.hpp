// The texts the development server answers with and stops with, beside
// its error's; they are written, with DevServerError's texts, in
// server_error.cpp.
#pragma once

#include <string_view>

namespace zandrelo::devserver {

extern const std::string_view kUnknownListenError;  // ListenFailed without a message

// The refusals of a call (request_checks.hpp gives the order).
extern const std::string_view kBadTokenText;
extern const std::string_view kHostNotAllowedText;
extern const std::string_view kOriginNotAllowedText;
extern const std::string_view kMethodRefusedText;  // also a file asked for by another method than GET or HEAD
extern const std::string_view kNoBodyLengthText;
extern const std::string_view kBodyTooLargeText;

// A path that names no file and no call.
extern const std::string_view kNotFoundText;
// A platform operation that answered nothing (the scripted ones always answer).
extern const std::string_view kNoAnswerText;
// A dialog script without its list of answers.
extern const std::string_view kBadScriptText;

// Before the error the server stops with; the usage line on bad options.
extern const std::string_view kStopPrefix;
extern const std::string_view kUsageLine;

}  // namespace zandrelo::devserver
