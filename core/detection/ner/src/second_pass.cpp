#include <algorithm>

#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::ner {
namespace {

using records::DetectedEntity;

bool fits(const DetectedEntity& h, std::string_view text) {
  return h.start <= h.end && h.end <= text.size() && utf8::is_boundary(text, h.start) &&
         utf8::is_boundary(text, h.end);
}

bool overlap(const DetectedEntity& a, const DetectedEntity& b) { return a.start < b.end && b.start < a.end; }
std::uint64_t length(const DetectedEntity& e) { return e.end - e.start; }

}  // namespace

std::vector<DetectedEntity> merge_second_pass(std::vector<DetectedEntity> first,
                                              const std::vector<DetectedEntity>& second, std::string_view text) {
  std::vector<DetectedEntity> current = std::move(first);
  for (std::size_t n = 0; n < second.size(); ++n) {
    const DetectedEntity& h = second[n];
    if (!fits(h, text)) continue;
    const bool beaten = std::any_of(current.begin(), current.end(), [&](const DetectedEntity& e) {
      // First-pass entries come from run_ner_sidecar, which refuses a start
      // above its end, so the lengths here do not wrap.
      return overlap(e, h) && length(e) >= length(h);
    });
    if (beaten) continue;
    std::erase_if(current, [&](const DetectedEntity& e) { return overlap(e, h); });
    DetectedEntity merged = h;
    merged.id = "ner_maiuscolo_" + std::to_string(n);
    merged.original_value = std::string(text.substr(h.start, h.end - h.start));
    current.push_back(std::move(merged));
  }
  return current;
}

tl::expected<std::vector<DetectedEntity>, NerError> ner_detect(const SidecarNerProvider& provider,
                                                               std::string_view text) {
  auto first = run_ner_sidecar(text, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!first) return first;
  const auto copy = title_case_upper_words(text);
  if (!copy) return first;
  auto second = run_ner_sidecar(*copy, provider.program(), provider.script(), provider.model(), provider.timeout());
  if (!second) return second;
  return merge_second_pass(std::move(*first), *second, text);
}

}  // namespace zandrelo::ner
