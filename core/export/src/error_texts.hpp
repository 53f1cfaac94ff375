// The detail the export library puts into its errors where the archive
// library gives none; written, with the error's texts, in export_error.cpp.
#pragma once

#include <string_view>

namespace zandrelo::export_ {

extern const std::string_view kUnknownArchiveErrorText;  // libzip without a message

}  // namespace zandrelo::export_
