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

#include "merge_by_comparing_all.hpp"
#include "zandrelo/ner/second_pass.hpp"
#include "zandrelo/ner/sidecar_call.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo::ner;
  using zandrelo::records::DetectedEntity;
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
  if (merge_second_pass(*hits, second, text) != reference::merge_by_comparing_all(*hits, second, text)) std::abort();
  return 0;
}
