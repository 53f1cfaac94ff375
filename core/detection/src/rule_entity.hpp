// The entity a deterministic rule makes from one match: the fields every
// rule fills the same way, numbered by the rule's own count.
#pragma once

#include <cstddef>
#include <string_view>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::detection {

struct RuleIdentity {
  std::string_view id_prefix;         // "cf" gives ids cf_0, cf_1, ...
  std::string_view placeholder_word;  // "CODICE_FISCALE" gives [CODICE_FISCALE_1], ...
  records::EntityCategory category;
};

// n: the number of entities this call of the rule has already produced.
records::DetectedEntity rule_entity(const RuleIdentity& rule, std::string_view text, std::size_t start,
                                    std::size_t end, std::size_t n, bool validated);

}  // namespace zandrelo::detection
