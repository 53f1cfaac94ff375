/*
 * Computes where a key must sit in a perfect-hash map. The placing tool and every lookup must
 * agree on this bit for bit, or keys that are present land on the wrong entry and are reported
 * absent.
 */
#include "zandrelo/assets/perfect_hash.hpp"

#include "zandrelo/detection/siphash.hpp"

namespace zandrelo::assets {

PlacementHash placement_hash(std::string_view key, std::uint64_t hash_key) {
  const auto h = detection::siphash128(key, detection::SipKey{0, hash_key}, detection::kSipHash13);
  return PlacementHash{static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1),
                       static_cast<std::uint32_t>(h.h2)};
}

std::size_t displaced_index(const PlacementHash& hash, Displacement pair, std::size_t entry_count) {
  // Unsigned 32-bit arithmetic wraps: the sum is taken mod 2^32 first.
  const std::uint32_t mixed = pair.d2 + hash.f1 * pair.d1 + hash.f2;
  // For example, d1 2, d2 1, f1 3 and f2 4 give 1 + 6 + 4 = 11; with 5 entries the index is 1.
  return mixed % entry_count;
}

std::optional<std::size_t> entry_index(std::string_view key, std::uint64_t hash_key,
                                       std::span<const Displacement> displacements, std::size_t entry_count) {
  // This guard keeps both modulos from dividing by zero.
  if (displacements.empty() || entry_count == 0) return std::nullopt;
  const PlacementHash hash = placement_hash(key, hash_key);
  return displaced_index(hash, displacements[hash.g % displacements.size()], entry_count);
}

}  // namespace zandrelo::assets
