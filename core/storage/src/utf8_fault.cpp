/*
 * Takes the offset that utf8::first_invalid reports, if any, and appends it in decimal digits to
 * the fixed storage error text.
 */
#include "utf8_fault.hpp"

#include "error_texts.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::storage {

std::optional<std::string> utf8_fault(std::string_view bytes) {
  const auto at = utf8::first_invalid(bytes);
  if (!at) return std::nullopt;
  return std::string(kInvalidSequenceText) + std::to_string(*at);
}

}  // namespace zandrelo::storage
