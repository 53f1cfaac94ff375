// zandrelo/crypto/key.hpp — the 32-byte symmetric key.
#pragma once

#include <array>
#include <cstdint>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {

// An AES-256 key. A fixed-size value, so no other length can reach the cipher.
using Key = std::array<std::uint8_t, 32>;

// A new key: 32 bytes from OpenSSL's random source (RAND_bytes).
// Fails only when the random source does (RandomSourceUnavailable).
[[nodiscard]] tl::expected<Key, InternalError> generate_key();

}  // namespace zandrelo::crypto
