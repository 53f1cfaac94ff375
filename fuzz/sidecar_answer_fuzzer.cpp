// The sidecar's answer on arbitrary bytes, then its hits cut against a text,
// then the second pass's merge of the same hits into themselves, checked
// against the literal merge (every hit against every entry).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/ner/sidecar_call.hpp"

namespace {

using zandrelo::records::DetectedEntity;

std::vector<DetectedEntity> literal_merge(std::vector<DetectedEntity> current, const std::vector<DetectedEntity>& second,
                                          std::string_view text) {
  auto overlap = [](const DetectedEntity& a, const DetectedEntity& b) { return a.start < b.end && b.start < a.end; };
  auto length = [](const DetectedEntity& e) { return e.end - e.start; };
  for (std::size_t n = 0; n < second.size(); ++n) {
    const DetectedEntity& h = second[n];
    if (h.start > h.end || h.end > text.size()) continue;
    if (std::any_of(current.begin(), current.end(),
                    [&](const DetectedEntity& e) { return overlap(e, h) && length(e) >= length(h); }))
      continue;
    std::erase_if(current, [&](const DetectedEntity& e) { return overlap(e, h); });
    DetectedEntity merged = h;
    merged.id = "ner_maiuscolo_" + std::to_string(n);
    merged.original_value = std::string(text.substr(h.start, h.end - h.start));
    current.push_back(std::move(merged));
  }
  return current;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::ner;
  // ASCII, so every offset is a character boundary and the literal merge
  // needs no boundary test of its own.
  static const std::string text =
      "MARIO ROSSI abita a ROMA e lavora presso ACME S.P.A. con Giulia Bianchi di Milano, in via Garibaldi.";
  auto elements = parse_sidecar_answer(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!elements) {
    (void)elements.error().message();
    return 0;
  }
  auto hits = entities_from_answer(*elements, text);
  if (!hits) return 0;
  std::vector<DetectedEntity> second = *hits;
  std::reverse(second.begin(), second.end());
  if (merge_second_pass(*hits, second, text) != literal_merge(*hits, second, text)) std::abort();
  return 0;
}
