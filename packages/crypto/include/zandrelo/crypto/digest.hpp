// zandrelo/crypto/digest.hpp — SHA-256 and HKDF-SHA256 (RFC 5869).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/errors.hpp"

namespace zandrelo::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

[[nodiscard]] Sha256Digest sha256(std::span<const std::uint8_t> bytes);

// Extract-then-expand HKDF with SHA-256. An empty salt means HashLen zero
// bytes, as RFC 5869 says. `out_len` must be 1 to 255 * 32; anything else, or
// OpenSSL failing, gives KeyDerivationFailed.
[[nodiscard]] tl::expected<std::vector<std::uint8_t>, InternalError> hkdf_sha256(
    std::span<const std::uint8_t> ikm, std::span<const std::uint8_t> salt,
    std::span<const std::uint8_t> info, std::size_t out_len);

}  // namespace zandrelo::crypto
