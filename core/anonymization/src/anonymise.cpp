/*
 * Builds a category's bracketed placeholder from the detection label, and has the shared
 * from-the-end replacement put it in place of each entity given, keeping nothing between calls.
 */
#include "zandrelo/anonymization/anonymization.hpp"

#include "zandrelo/detection/labels.hpp"

namespace zandrelo::anonymization {

std::string bare_label(records::EntityCategory category) {
  const std::string_view label = detection::placeholder_label(category);
  std::string out;
  // Room for the label and its two brackets, so the three appends need no reallocation.
  out.reserve(label.size() + 2);
  out += '[';
  out += label;
  out += ']';
  return out;
}

std::string anonymise_text(std::string_view text, std::span<const records::DetectedEntity> entities) {
  return replacement::replace_entities_from_end(text, entities,
                                                [](const records::DetectedEntity& e) { return bare_label(e.category); });
}

}  // namespace zandrelo::anonymization
