#include "zandrelo/pseudonymization/pseudonymise.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zandrelo/detection/labels.hpp"
#include "zandrelo/replacement/entity_replacement.hpp"
#include "zandrelo/unicode/unicode.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::pseudonymization {
namespace {

// Whether the entity can be replaced in the untouched text. Entities that do
// not overlap are replaced exactly when this holds; an overlapping one may
// still be skipped at its turn, and then simply leaves its number unused.
bool fits_text(std::string_view text, const records::DetectedEntity& e) {
  return e.start <= e.end && e.start < text.size() && e.end <= text.size() &&
         utf8::is_boundary(text, static_cast<std::size_t>(e.start)) &&
         utf8::is_boundary(text, static_cast<std::size_t>(e.end));
}

// One placeholder per label and value as a reader sees it: "Mario Rossi",
// "MARIO ROSSI" and "Mario  Rossi" are one person.
std::string value_key(std::string_view label, std::string_view value) {
  std::string key(label);
  key += '\x1F';
  bool blank = false;
  for (std::size_t at = 0; at < value.size();) {
    const utf8::Decoded d = utf8::decode(value, at);
    at += d.length;
    if (d.valid && utf8::is_white_space(d.code_point)) {
      blank = true;
      continue;
    }
    if (blank && key.back() != '\x1F') key += ' ';
    blank = false;
    unicode::append_lower_full(key, d.code_point);
  }
  return key;
}

struct Given {
  std::string placeholder;
  std::string first_value;  // as first written in reading order
  bool used = false;
};

}  // namespace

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
  // Numbers are given in reading order before anything is replaced; the
  // replacement itself still runs from the end.
  std::vector<std::size_t> reading(entities.size());
  std::iota(reading.begin(), reading.end(), std::size_t{0});
  std::stable_sort(reading.begin(), reading.end(),
                   [&](std::size_t a, std::size_t b) { return entities[a].start < entities[b].start; });

  PlaceholderCounters counters;
  std::vector<Given> given;                           // in the order numbers were given
  std::unordered_map<std::string, std::size_t> by_key;  // value key -> position in `given`
  std::vector<std::size_t> given_of(entities.size(), SIZE_MAX);
  const auto give = [&](const records::DetectedEntity& e) {
    const auto [it, fresh] = by_key.try_emplace(value_key(detection::placeholder_label(e.category), e.original_value),
                                                given.size());
    if (fresh) given.push_back({next_placeholder(counters, e.category), e.original_value});
    return it->second;
  };
  for (const std::size_t i : reading) {
    if (fits_text(text, entities[i])) given_of[i] = give(entities[i]);
  }

  PseudonymisedText result;
  result.protected_text =
      replacement::replace_entities_from_end(text, entities, [&](const records::DetectedEntity& e) {
        std::size_t& g = given_of[static_cast<std::size_t>(&e - entities.data())];
        if (g == SIZE_MAX) g = give(e);  // only an overlapping entity lands here
        given[g].used = true;
        return given[g].placeholder;
      });
  for (Given& g : given) {
    if (g.used) result.mapping.mappings.push_back({std::move(g.placeholder), std::move(g.first_value)});
  }
  return result;
}

}  // namespace zandrelo::pseudonymization
