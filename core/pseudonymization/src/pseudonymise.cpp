#include "zandrelo/pseudonymization/pseudonymise.hpp"

#include "zandrelo/detection/labels.hpp"
#include "zandrelo/replacement/entity_replacement.hpp"

namespace zandrelo::pseudonymization {

std::string next_placeholder(PlaceholderCounters& counters, records::EntityCategory category) {
  const std::string_view label = detection::placeholder_label(category);
  auto it = counters.find(label);
  if (it == counters.end()) it = counters.emplace(std::string(label), 0).first;
  const std::string number = std::to_string(++it->second);
  std::string out;
  out.reserve(label.size() + number.size() + 3);
  out += '[';
  out += label;
  out += '_';
  out += number;
  out += ']';
  return out;
}

PseudonymisedText pseudonymise_text(std::string_view text, std::span<const records::DetectedEntity> entities) {
  PseudonymisedText result;
  PlaceholderCounters counters;
  // Called only for entities that are replaced, in replacement order: the
  // numbering and the mapping follow that order.
  result.protected_text =
      replacement::replace_entities_from_end(text, entities, [&](const records::DetectedEntity& e) {
        std::string placeholder = next_placeholder(counters, e.category);
        result.mapping.mappings.push_back({placeholder, e.original_value});
        return placeholder;
      });
  return result;
}

}  // namespace zandrelo::pseudonymization
