// How storage errors describe text that is not UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zandrelo::storage {

// Nothing for UTF-8 text; otherwise "sequenza non valida dal byte N" with
// the zero-based offset of the first ill-formed byte. Never the bytes
// themselves: they may be user data.
std::optional<std::string> utf8_fault(std::string_view bytes);

}  // namespace zandrelo::storage
