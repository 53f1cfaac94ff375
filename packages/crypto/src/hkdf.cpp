// HKDF-SHA256 (RFC 5869) through OpenSSL's EVP_KDF.
#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include "openssl_handles.hpp"
#include "zandrelo/crypto/digest.hpp"

namespace zandrelo::crypto {
namespace {

constexpr std::size_t kMaxOutput = 255 * 32;

// OSSL_PARAM wants non-const pointers; OpenSSL only reads them here.
OSSL_PARAM octets(const char* name, std::span<const std::uint8_t> bytes) {
  return OSSL_PARAM_construct_octet_string(
      name, const_cast<unsigned char*>(detail::bytes_or_empty(bytes)), bytes.size());
}

}  // namespace

tl::expected<std::vector<std::uint8_t>, InternalError> hkdf_sha256(
    std::span<const std::uint8_t> ikm, std::span<const std::uint8_t> salt,
    std::span<const std::uint8_t> info, std::size_t out_len) {
  const auto failed = [] {
    return tl::unexpected(InternalError{InternalError::Kind::KeyDerivationFailed});
  };
  if (out_len == 0 || out_len > kMaxOutput) return failed();
  const detail::Kdf kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
  if (!kdf) return failed();
  const detail::KdfCtx ctx(EVP_KDF_CTX_new(kdf.get()));
  if (!ctx) return failed();

  char digest[] = "SHA256";
  OSSL_PARAM params[5];
  OSSL_PARAM* p = params;
  *p++ = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
  *p++ = octets(OSSL_KDF_PARAM_KEY, ikm);
  // Left out, the salt is HashLen zero bytes, which is what RFC 5869 means
  // by an absent salt; an empty HMAC key is padded to the same thing.
  if (!salt.empty()) *p++ = octets(OSSL_KDF_PARAM_SALT, salt);
  if (!info.empty()) *p++ = octets(OSSL_KDF_PARAM_INFO, info);
  *p = OSSL_PARAM_construct_end();

  std::vector<std::uint8_t> out(out_len);
  if (EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) != 1) return failed();
  return out;
}

}  // namespace zandrelo::crypto
