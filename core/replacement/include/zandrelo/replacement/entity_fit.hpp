// zandrelo/replacement/entity_fit.hpp — whether entities still describe the
// text they are about to be cut out of.
//
// Entities carry byte offsets into the text they were found in. A text
// edited after its scan (a document saved while its scan was out of date,
// then reopened) keeps entities whose offsets now point at other bytes:
// replacing them would hide the wrong words and leave the right ones in
// clear. An entity fits a text when
//   - start <= end <= the text's length,
//   - start and end are character boundaries of the text (utf8::is_boundary),
//   - bytes start..end of the text are exactly its `original_value`.
//
//   auto fit = replacement::check_entities_fit(text, entities);
//   if (!fit) refuse(fit.error().count);   // how many do not fit
//
// Nothing else is compared (category, source, review status play no part);
// overlapping entities each fit on their own.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/records/entity.hpp"

namespace zandrelo::replacement {

// Some entities do not fit the text; `count` of them (at least one).
struct EntitiesDoNotFit {
  std::size_t count = 0;
  friend bool operator==(const EntitiesDoNotFit&, const EntitiesDoNotFit&) = default;
};

[[nodiscard]] bool entity_fits(std::string_view text, const records::DetectedEntity& entity);

// Every entity fits, or how many do not.
[[nodiscard]] tl::expected<void, EntitiesDoNotFit> check_entities_fit(std::string_view text,
                                                                      std::span<const records::DetectedEntity> entities);

}  // namespace zandrelo::replacement
