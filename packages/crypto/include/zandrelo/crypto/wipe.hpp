// zandrelo/crypto/wipe.hpp — overwriting secrets before their memory is let go.
//
// A key held in memory outlives its use unless it is overwritten: freed
// memory keeps its bytes until reused, and a core dump or swap can show
// them. `wipe` zeroes the bytes in a way the optimiser may not drop, as it
// may drop a plain memset of memory that is about to die (OPENSSL_cleanse).
//
//   ~Session() { crypto::wipe(key_); }
#pragma once

#include <cstdint>
#include <span>

#include "zandrelo/crypto/key.hpp"

namespace zandrelo::crypto {

// Zeroes every byte of `bytes`.
void wipe(std::span<std::uint8_t> bytes);

inline void wipe(Key& key) { wipe(std::span<std::uint8_t>(key)); }

}  // namespace zandrelo::crypto
