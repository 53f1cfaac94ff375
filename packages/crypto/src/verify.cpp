// Signature check under a signing context.
#include <algorithm>

#include "error_texts.hpp"
#include "zandrelo/crypto/crypto.hpp"

namespace zandrelo::crypto {
namespace {

// Builds the error from a kind and a detail; InvalidSignature passes no detail, since its message
// does not use text.
tl::unexpected<SignatureError> refuse(SignatureError::Kind kind, std::string text = {}) {
  return tl::unexpected(SignatureError{.kind = kind, .text = std::move(text)});
}

}  // namespace

tl::expected<void, SignatureError> verify_with_context(SigningContext context,
                                                       const Ed25519PublicKey& public_key,
                                                       std::span<const std::uint8_t> message,
                                                       std::string_view signature_hex) {
  // The key goes first, so a bad key is reported even beside a bad signature.
  if (!edwards_point_decompresses(public_key)) {
    return refuse(SignatureError::Kind::InvalidKey, std::string(kKeyNotOnCurveText));
  }
  const auto decoded = hex_decode(signature_hex);
  // A failed hex decode keeps the decoder's own message as the detail, such as "Odd number of
  // digits".
  if (!decoded) return refuse(SignatureError::Kind::MalformedSignature, decoded.error().message());
  Ed25519Signature signature{};
  // Valid hex of the wrong length, 63 bytes for example, counts as malformed rather than invalid.
  if (decoded->size() != signature.size()) {
    return refuse(SignatureError::Kind::MalformedSignature, std::string(kSignatureLengthText));
  }
  std::copy(decoded->begin(), decoded->end(), signature.begin());
  // The signature must cover the context text, a zero byte and then the message, so a signature
  // over the bare message or under another context fails here.
  if (!ed25519_verify(public_key, signing_message(context, message), signature)) {
    return refuse(SignatureError::Kind::InvalidSignature);
  }
  return {};
}

}  // namespace zandrelo::crypto
