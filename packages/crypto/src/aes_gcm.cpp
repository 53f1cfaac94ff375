// AES-256-GCM over OpenSSL's EVP cipher interface, nonce and AAD given.
#include "zandrelo/crypto/aes_gcm.hpp"

#include <algorithm>
#include <cstddef>
#include <tuple>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "openssl_handles.hpp"

namespace zandrelo::crypto {
namespace {

// The key type fixes the length, so setting up AES-256 cannot be handed a
// short key at run time.
static_assert(std::tuple_size_v<Key> == 32, "chiave AES-256 non valida");

// EVP update calls take an int length; longer inputs go in pieces.
constexpr std::size_t kChunk = std::size_t{1} << 30;

tl::unexpected<InternalError> cipher_failed() {
  return tl::unexpected(InternalError{InternalError::Kind::CipherFailed});
}

bool set_up(EVP_CIPHER_CTX* ctx, bool encrypt, const Key& key, const Nonce& nonce) {
  const int enc = encrypt ? 1 : 0;
  return EVP_CipherInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceSize),
                             nullptr) == 1 &&
         EVP_CipherInit_ex(ctx, nullptr, nullptr, key.data(), nonce.data(), enc) == 1;
}

bool feed_aad(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> aad) {
  for (std::size_t done = 0; done < aad.size();) {
    const std::size_t n = std::min(kChunk, aad.size() - done);
    int ignored = 0;
    if (EVP_CipherUpdate(ctx, nullptr, &ignored, aad.data() + done, static_cast<int>(n)) != 1) {
      return false;
    }
    done += n;
  }
  return true;
}

// GCM is a stream mode: every update writes exactly as many bytes as it reads.
bool transform(EVP_CIPHER_CTX* ctx, std::span<const std::uint8_t> in, std::uint8_t* out) {
  for (std::size_t done = 0; done < in.size();) {
    const std::size_t n = std::min(kChunk, in.size() - done);
    int written = 0;
    if (EVP_CipherUpdate(ctx, out + done, &written, in.data() + done, static_cast<int>(n)) != 1 ||
        static_cast<std::size_t>(written) != n) {
      return false;
    }
    done += n;
  }
  return true;
}

}  // namespace

tl::expected<std::vector<std::uint8_t>, InternalError> aes256_gcm_seal(
    const Key& key, const Nonce& nonce, std::span<const std::uint8_t> aad,
    std::span<const std::uint8_t> plaintext) {
  if (plaintext.size() > kGcmMaxPlaintextSize) return cipher_failed();
  const detail::CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !set_up(ctx.get(), true, key, nonce) || !feed_aad(ctx.get(), aad)) {
    return cipher_failed();
  }
  std::vector<std::uint8_t> out(plaintext.size() + kGcmTagSize);
  int tail = 0;
  if (!transform(ctx.get(), plaintext, out.data()) ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + plaintext.size(), &tail) != 1 || tail != 0 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize),
                          out.data() + plaintext.size()) != 1) {
    return cipher_failed();
  }
  return out;
}

tl::expected<std::vector<std::uint8_t>, DecryptionError> aes256_gcm_open(
    const Key& key, const Nonce& nonce, std::span<const std::uint8_t> aad,
    std::span<const std::uint8_t> ciphertext_and_tag) {
  if (ciphertext_and_tag.size() < kGcmTagSize ||
      ciphertext_and_tag.size() - kGcmTagSize > kGcmMaxPlaintextSize) {
    return tl::unexpected(DecryptionError{});
  }
  const auto body = ciphertext_and_tag.first(ciphertext_and_tag.size() - kGcmTagSize);
  // The tag ctrl takes a non-const pointer; hand it a copy.
  std::array<std::uint8_t, kGcmTagSize> tag{};
  std::copy(ciphertext_and_tag.end() - kGcmTagSize, ciphertext_and_tag.end(), tag.begin());

  const detail::CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx || !set_up(ctx.get(), false, key, nonce) || !feed_aad(ctx.get(), aad)) {
    return tl::unexpected(DecryptionError{});
  }
  std::vector<std::uint8_t> out(body.size());
  int tail = 0;
  const bool ok =
      transform(ctx.get(), body, out.data()) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize),
                          tag.data()) == 1 &&
      EVP_CipherFinal_ex(ctx.get(), out.data() + out.size(), &tail) == 1 && tail == 0;
  if (!ok) {
    // The bytes were decrypted before the tag was checked: wipe them.
    OPENSSL_cleanse(out.data(), out.size());
    return tl::unexpected(DecryptionError{});
  }
  return out;
}

}  // namespace zandrelo::crypto
