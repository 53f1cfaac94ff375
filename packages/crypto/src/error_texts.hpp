// The details that the library's checks put into SignatureError::text;
// they are written, with every other text of the library, in errors.cpp.
#pragma once

#include <string_view>

namespace zandrelo::crypto {

extern const std::string_view kKeyNotOnCurveText;    // SignatureError::Kind::InvalidKey
extern const std::string_view kSignatureLengthText;  // MalformedSignature, a decoded length other than 64

}  // namespace zandrelo::crypto
