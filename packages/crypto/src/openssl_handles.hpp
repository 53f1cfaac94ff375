// Owning handles for the OpenSSL objects this library creates, so every
// early return frees them. Private to the library.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

namespace zandrelo::crypto::detail {

struct OpenSslFree {
  void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
  void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
  void operator()(EVP_KDF* p) const { EVP_KDF_free(p); }
  void operator()(EVP_KDF_CTX* p) const { EVP_KDF_CTX_free(p); }
  void operator()(BN_CTX* p) const { BN_CTX_free(p); }
};

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, OpenSslFree>;
using DigestCtx = std::unique_ptr<EVP_MD_CTX, OpenSslFree>;
using PKey = std::unique_ptr<EVP_PKEY, OpenSslFree>;
using Kdf = std::unique_ptr<EVP_KDF, OpenSslFree>;
using KdfCtx = std::unique_ptr<EVP_KDF_CTX, OpenSslFree>;
using BnCtx = std::unique_ptr<BN_CTX, OpenSslFree>;

// An empty span may carry a null pointer, which some OpenSSL entry points
// treat as "no buffer" rather than "zero bytes".
inline const unsigned char* bytes_or_empty(std::span<const std::uint8_t> bytes) {
  static constexpr unsigned char kNothing = 0;
  return bytes.empty() ? &kNothing : bytes.data();
}

}  // namespace zandrelo::crypto::detail
