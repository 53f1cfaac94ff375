// From answer elements to entities: the label table, the ids, and the check
// that every hit can be cut out of the text it was found in.
#include <optional>
#include <string>

#include "error_texts.hpp"
#include "zandrelo/detection/labels.hpp"
#include "zandrelo/ner/sidecar_call.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

using records::EntityCategory;

std::optional<EntityCategory> category_of(std::string_view label) {
  if (label == "PER") return EntityCategory::NomeCompleto;
  if (label == "LOC") return EntityCategory::Citta;
  if (label == "ORG") return EntityCategory::Azienda;
  return std::nullopt;
}

bool fits(const GenericNerEntity& e, std::string_view text) {
  return e.start <= e.end && e.end <= text.size() && utf8::is_boundary(text, e.start) &&
         utf8::is_boundary(text, e.end);
}

}  // namespace

tl::expected<std::vector<records::DetectedEntity>, NerError> entities_from_answer(
    const std::vector<GenericNerEntity>& elements, std::string_view text) {
  // Only the kept elements are checked: a label we ignore cannot switch
  // recognition off, whatever its offsets.
  for (const GenericNerEntity& e : elements) {
    if (!category_of(e.label) || fits(e, text)) continue;
    return tl::unexpected(NerError{NerError::Kind::InvalidOutput, bad_offsets_text(e.start, e.end, text.size())});
  }
  std::vector<records::DetectedEntity> out;
  for (const GenericNerEntity& e : elements) {
    const auto category = category_of(e.label);
    if (!category) continue;
    records::DetectedEntity entity;
    entity.id = "ner_" + std::string(detection::placeholder_label(*category)) + "_" + std::to_string(out.size());
    entity.category = *category;
    // The text's own bytes, not the sidecar's copy of them: protection
    // refuses an entity whose value is not what its offsets hold.
    entity.original_value = std::string(text.substr(e.start, e.end - e.start));
    entity.start = e.start;
    entity.end = e.end;
    entity.source = records::DetectionSource::GenericNer;
    entity.confidence = records::ConfidenceLevel::Medium;
    entity.deterministically_validated = false;
    entity.review_status = records::ReviewStatus::Pending;
    out.push_back(std::move(entity));
  }
  return out;
}

}  // namespace zandrelo::ner
