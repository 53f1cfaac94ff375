// Ed25519 (RFC 8032) through OpenSSL's one-shot EVP_DigestSign/Verify.
//
// OpenSSL's verifier is the non-strict one we need: it refuses S >= l,
// decodes A with y reduced mod p, computes [S]B - [k]A with k over the key
// bytes as given, and compares the encoding with R byte for byte. It does not
// refuse small-order A or R.
#include "zandrelo/crypto/ed25519.hpp"

#include <openssl/evp.h>

#include "openssl_handles.hpp"
#include "zandrelo/crypto/random.hpp"

namespace zandrelo::crypto {
namespace {

tl::unexpected<InternalError> signer_failed() {
  return tl::unexpected(InternalError{InternalError::Kind::SigningFailed});
}

}  // namespace

bool ed25519_verify(const Ed25519PublicKey& public_key, std::span<const std::uint8_t> message,
                    const Ed25519Signature& signature) {
  const detail::PKey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                     public_key.data(), public_key.size()));
  const detail::DigestCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx) return false;
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(),
                          detail::bytes_or_empty(message), message.size()) == 1;
}

tl::expected<Ed25519PublicKey, InternalError> ed25519_public_key(const Ed25519Seed& seed) {
  const detail::PKey key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
  if (!key) return signer_failed();
  Ed25519PublicKey out{};
  std::size_t len = out.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), out.data(), &len) != 1 || len != out.size()) {
    return signer_failed();
  }
  return out;
}

tl::expected<Ed25519Signature, InternalError> ed25519_sign(const Ed25519Seed& seed,
                                                           std::span<const std::uint8_t> message) {
  const detail::PKey key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
  const detail::DigestCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx) return signer_failed();
  if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return signer_failed();
  }
  Ed25519Signature out{};
  std::size_t len = out.size();
  if (EVP_DigestSign(ctx.get(), out.data(), &len, detail::bytes_or_empty(message),
                     message.size()) != 1 ||
      len != out.size()) {
    return signer_failed();
  }
  return out;
}

tl::expected<Ed25519KeyPair, InternalError> ed25519_keypair() {
  Ed25519KeyPair pair;
  if (auto drawn = random_bytes(pair.seed); !drawn) return tl::unexpected(drawn.error());
  auto public_key = ed25519_public_key(pair.seed);
  if (!public_key) return tl::unexpected(public_key.error());
  pair.public_key = *public_key;
  return pair;
}

}  // namespace zandrelo::crypto
