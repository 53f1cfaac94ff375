// Random bytes from OpenSSL's generator.
#include "zandrelo/crypto/random.hpp"

#include <algorithm>
#include <cstddef>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace zandrelo::crypto {

tl::expected<void, InternalError> random_bytes(std::span<std::uint8_t> out) {
  // RAND_bytes takes an int count.
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t n = std::min(kChunk, out.size() - done);
    if (RAND_bytes(out.data() + done, static_cast<int>(n)) != 1) {
      // Whatever was drawn before the failure is not handed out.
      OPENSSL_cleanse(out.data(), out.size());
      return tl::unexpected(InternalError{InternalError::Kind::RandomSourceUnavailable});
    }
    done += n;
  }
  return {};
}

}  // namespace zandrelo::crypto
