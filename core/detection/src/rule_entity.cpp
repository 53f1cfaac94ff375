/*
 * Builds the DetectedEntity for one rule match. It copies the matched bytes from text and makes an
 * id from the rule's prefix and n. It adds a bracketed placeholder numbered n + 1 and marks the
 * entity pending, high confidence and from a deterministic rule.
 */
#include "rule_entity.hpp"

#include <charconv>
#include <string>

namespace zandrelo::detection {

records::DetectedEntity rule_entity(const RuleIdentity& rule, std::string_view text, std::size_t start,
                                    std::size_t end, std::size_t n, bool validated) {
  // Every rule makes one of these per match: the numbers are written in
  // place, with no temporary strings.
  char digits[24];
  const auto number = [&](std::size_t value) {
    const auto [last, ec] = std::to_chars(digits, digits + sizeof digits, value);
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room.
    static_cast<void>(ec);  // 24 bytes hold any 64-bit value
    return std::string_view(digits, static_cast<std::size_t>(last - digits));
  };
  records::DetectedEntity e;
  const std::string_view id_number = number(n);
  e.id.reserve(rule.id_prefix.size() + 1 + id_number.size());
  e.id.append(rule.id_prefix).append("_").append(id_number);
  e.category = rule.category;
  e.original_value.assign(text.substr(start, end - start));
  e.start = start;
  e.end = end;
  e.source = records::DetectionSource::DeterministicRule;
  e.confidence = records::ConfidenceLevel::High;
  e.deterministically_validated = validated;
  e.review_status = records::ReviewStatus::Pending;
  // This reuses digits, so id_number must already be appended; with n = 0 the id ends in "_0" and
  // the placeholder in "_1]".
  const std::string_view counter = number(n + 1);
  std::string& placeholder = e.placeholder.emplace();
  placeholder.reserve(rule.placeholder_word.size() + counter.size() + 3);
  placeholder.append("[").append(rule.placeholder_word).append("_").append(counter).append("]");
  return e;
}

}  // namespace zandrelo::detection
