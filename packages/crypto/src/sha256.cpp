// SHA-256.
#include <cstdlib>

#include <openssl/sha.h>

#include "openssl_handles.hpp"
#include "zandrelo/crypto/digest.hpp"

namespace zandrelo::crypto {

Sha256Digest sha256(std::span<const std::uint8_t> bytes) {
  Sha256Digest out{};
  // The one-shot form hashes on the stack and has no failure path; a null
  // result would mean a broken OpenSSL, and a wrong digest must not pass as
  // a right one.
  if (SHA256(detail::bytes_or_empty(bytes), bytes.size(), out.data()) == nullptr) std::abort();
  return out;
}

}  // namespace zandrelo::crypto
