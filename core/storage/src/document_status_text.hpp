// The state of a stored document as the database keeps it.
#pragma once

#include <optional>
#include <string_view>

#include "zandrelo/records/stored_document.hpp"

namespace zandrelo::storage {

// The member whose stored text is exactly `text` (case-sensitive), if any.
std::optional<records::DocumentStatus> status_from_text(std::string_view text);

}  // namespace zandrelo::storage
