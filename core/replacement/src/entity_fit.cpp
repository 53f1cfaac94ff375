/*
 * Checks that detected entities still match the text they are about to be cut from. entity_fits
 * tests one entity by offsets, character boundaries and exact bytes, and check_entities_fit counts
 * every entity that fails.
 */
#include "zandrelo/replacement/entity_fit.hpp"

#include <algorithm>

#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::replacement {

bool entity_fits(std::string_view text, const records::DetectedEntity& entity) {
  // The order check comes first, so end - start below cannot wrap; together with end <= size it
  // also keeps start within the text.
  if (entity.start > entity.end || entity.end > text.size()) return false;
  const auto start = static_cast<std::size_t>(entity.start);
  const auto end = static_cast<std::size_t>(entity.end);
  if (!utf8::is_boundary(text, start) || !utf8::is_boundary(text, end)) return false;
  return text.substr(start, end - start) == entity.original_value;
}

tl::expected<void, EntitiesDoNotFit> check_entities_fit(std::string_view text,
                                                        std::span<const records::DetectedEntity> entities) {
  // Every entity is tested, so the error reports the total number of misfits rather than stopping
  // at the first.
  const auto misfits = static_cast<std::size_t>(
      std::count_if(entities.begin(), entities.end(),
                    [text](const records::DetectedEntity& e) { return !entity_fits(text, e); }));
  if (misfits > 0) return tl::unexpected(EntitiesDoNotFit{misfits});
  return {};
}

}  // namespace zandrelo::replacement
