// Zeroing through OpenSSL, whose cleanse the compiler cannot elide.
#include "zandrelo/crypto/wipe.hpp"

#include <openssl/crypto.h>

namespace zandrelo::crypto {

void wipe(std::span<std::uint8_t> bytes) {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace zandrelo::crypto
