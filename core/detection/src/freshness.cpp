#include "zandrelo/detection/freshness.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zandrelo::detection {
namespace {

// Views of the ids, sorted by their bytes, one of each. std::string_view
// compares as unsigned bytes (char_traits<char>::compare is memcmp), a proper
// prefix first.
std::vector<std::string_view> id_set(std::span<const std::string> first, std::span<const std::string> second = {}) {
  std::vector<std::string_view> ids;
  ids.reserve(first.size() + second.size());
  ids.insert(ids.end(), first.begin(), first.end());
  ids.insert(ids.end(), second.begin(), second.end());
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

bool coverage_matches(const records::CoperturaScansione& coverage, std::uint64_t fingerprint,
                      std::span<const std::string> active_ids, std::uint64_t enabled_vocabulary_count) {
  if (coverage.impronta_testo != fingerprint) return false;
  if (coverage.voci_vocabolario != enabled_vocabulary_count) return false;
  return id_set(active_ids) == id_set(coverage.dizionari_usati, coverage.dizionari_mancanti);
}

}  // namespace zandrelo::detection
