#include "rule_entity.hpp"

#include <string>

namespace zandrelo::detection {

records::DetectedEntity rule_entity(const RuleIdentity& rule, std::string_view text, std::size_t start,
                                    std::size_t end, std::size_t n, bool validated) {
  records::DetectedEntity e;
  e.id.reserve(rule.id_prefix.size() + 4);
  e.id.append(rule.id_prefix).append("_").append(std::to_string(n));
  e.category = rule.category;
  e.original_value.assign(text.substr(start, end - start));
  e.start = start;
  e.end = end;
  e.source = records::DetectionSource::DeterministicRule;
  e.confidence = records::ConfidenceLevel::High;
  e.deterministically_validated = validated;
  e.review_status = records::ReviewStatus::Pending;
  std::string placeholder;
  placeholder.reserve(rule.placeholder_word.size() + 6);
  placeholder.append("[").append(rule.placeholder_word).append("_").append(std::to_string(n + 1)).append("]");
  e.placeholder = std::move(placeholder);
  return e;
}

}  // namespace zandrelo::detection
