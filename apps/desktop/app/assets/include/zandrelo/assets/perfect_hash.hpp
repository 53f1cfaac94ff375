// zandrelo/assets/perfect_hash.hpp — the read-only perfect-hash map of the
// embedded asset table, and the one index function that both the host tool
// placing the keys and the lookup use.
//
// A key is hashed once with SipHash-1-3 in its 128-bit form under the key
// pair (0, hash key); the halves h1, h2 give
//   g  = high 32 bits of h1   (which displacement pair: g mod pairs)
//   f1 = low 32 bits of h1
//   f2 = low 32 bits of h2
// and the entry index is (d2 + f1 * d1 + f2) mod 2^32, then mod the number
// of entries. Exactly one entry is examined: the key is present only if that
// entry's key has the same bytes. There is one displacement pair for every
// five entries, rounded up.
//
//   const CompressedBytes* stream = map.find("/index.html");  // nullptr when absent
//
// The map never changes and never allocates; any thread may read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zandrelo::assets {

struct Displacement {
  std::uint32_t d1 = 0;
  std::uint32_t d2 = 0;
};

// The three numbers a key contributes to its placement.
struct PlacementHash {
  std::uint32_t g = 0;
  std::uint32_t f1 = 0;
  std::uint32_t f2 = 0;
};

// Keys per displacement pair: the number of pairs is ceil(entries / 5).
inline constexpr std::size_t kKeysPerDisplacement = 5;

[[nodiscard]] PlacementHash placement_hash(std::string_view key, std::uint64_t hash_key);

// The entry index of a key with this hash under this pair, for a map of
// `entry_count` (> 0) entries.
[[nodiscard]] std::size_t displaced_index(const PlacementHash& hash, Displacement pair, std::size_t entry_count);

// Where the map keeps `key` if it holds it: nothing when the map is empty.
[[nodiscard]] std::optional<std::size_t> entry_index(std::string_view key, std::uint64_t hash_key,
                                                     std::span<const Displacement> displacements,
                                                     std::size_t entry_count);

template <class V>
struct PerfectHashEntry {
  std::string_view key;
  V value;
};

template <class V>
struct PerfectHashMap {
  std::uint64_t hash_key = 0;
  std::span<const Displacement> displacements;
  std::span<const PerfectHashEntry<V>> entries;

  [[nodiscard]] const V* find(std::string_view key) const {
    const auto index = entry_index(key, hash_key, displacements, entries.size());
    if (!index) return nullptr;
    const PerfectHashEntry<V>& entry = entries[*index];
    return entry.key == key ? &entry.value : nullptr;
  }
};

}  // namespace zandrelo::assets
