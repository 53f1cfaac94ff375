// zandrelo/crypto/random.hpp — bytes and identifiers from the random source.
//
// Both draw from OpenSSL's RAND_bytes, which is seeded by the operating
// system. Neither keeps state between calls.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {

// Fills `out` with random bytes. On failure (RandomSourceUnavailable) `out`
// is zeroed and must not be used.
[[nodiscard]] tl::expected<void, InternalError> random_bytes(std::span<std::uint8_t> out);

// A random UUID, version 4 with the RFC 4122 variant, as 36 lower-case
// characters: "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx" with V one of 8, 9, a, b.
[[nodiscard]] tl::expected<std::string, InternalError> uuid_v4();

}  // namespace zandrelo::crypto
