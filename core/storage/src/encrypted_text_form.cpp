/*
 * Builds and parses the encrypted-text form. open_encrypted_text checks the parts, then decodes
 * and size-checks the nonce, decodes the ciphertext, decrypts with AES-256-GCM and checks the
 * result for UTF-8. It stops at the first step that fails and records that step as a FormFault.
 * form_fault_text and form_fault_error turn that fault into one caller's wording, and seal_text
 * produces the text that open_encrypted_text reads.
 */
#include "encrypted_text_form.hpp"

#include <algorithm>

#include "error_texts.hpp"
#include "utf8_fault.hpp"

namespace zandrelo::storage {

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

tl::unexpected<FormFault> fault(FormFault::Step step) { return tl::unexpected(FormFault{step, {}, {}}); }

}  // namespace

tl::expected<std::string, FormFault> open_encrypted_text(const crypto::Key& key, std::string_view text,
                                                         Split split) {
  // find gives the first '.', so "AAA.BBB.CCC" splits into the nonce part "AAA" and the ciphertext
  // part "BBB.CCC".
  const auto point = text.find('.');
  if (point == std::string_view::npos) return fault(FormFault::Step::Parts);
  // Only ExactlyTwoParts counts the points, so "a.b.c" passes the find but counts 2 and fails here
  // as Parts.
  if (split == Split::ExactlyTwoParts && std::count(text.begin(), text.end(), '.') != 1)
    return fault(FormFault::Step::Parts);

  const auto nonce = crypto::base64_decode(text.substr(0, point));
  if (!nonce) return tl::unexpected(FormFault{FormFault::Step::NonceBase64, nonce.error(), {}});
  // This check must come before the copy below, which writes nonce->size() bytes into the
  // fixed-size payload.nonce.
  if (nonce->size() != crypto::kGcmNonceSize) return fault(FormFault::Step::NonceLength);

  // point + 1 is at most text.size(), so substr stays valid when '.' is the last character, and
  // the ciphertext part is then empty.
  auto ciphertext = crypto::base64_decode(text.substr(point + 1));
  if (!ciphertext) return tl::unexpected(FormFault{FormFault::Step::CiphertextBase64, ciphertext.error(), {}});

  crypto::EncryptedPayload payload;
  payload.ciphertext = std::move(*ciphertext);
  std::copy(nonce->begin(), nonce->end(), payload.nonce.begin());
  const auto plain = crypto::decrypt_aes256_gcm(key, payload);
  // The crypto error is dropped, so a wrong key and an altered text both report the same
  // Decryption step.
  if (!plain) return fault(FormFault::Step::Decryption);

  std::string out(plain->begin(), plain->end());
  // The check runs only after authentication has passed, so a Utf8 fault means the key did open
  // the text but the plaintext is not UTF-8.
  if (auto where = utf8_fault(out)) return tl::unexpected(FormFault{FormFault::Step::Utf8, {}, std::move(*where)});
  return out;
}

std::string form_fault_text(const FormFault& fault, const FormFaultTexts& texts) {
  using Step = FormFault::Step;
  switch (fault.step) {
    case Step::Parts: return std::string(texts.parts);
    // The decoder's message is appended right after the reader's prefix, with no separator added
    // here.
    case Step::NonceBase64: return std::string(texts.nonce_base64) + fault.base64.message();
    case Step::NonceLength: return std::string(texts.nonce_length);
    case Step::CiphertextBase64: return std::string(texts.ciphertext_base64) + fault.base64.message();
    case Step::Decryption: return std::string(texts.decryption);
    case Step::Utf8: return std::string(texts.utf8) + fault.utf8;
  }
  return std::string(texts.parts);  // only a cast can produce another step
}

PreferencesError form_fault_error(const FormFault& fault, const FormFaultTexts& texts) {
  using Kind = PreferencesError::Kind;
  const auto kind = fault.step == FormFault::Step::Decryption ? Kind::CryptoFailed : Kind::Corrupt;
  return {kind, form_fault_text(fault, texts)};
}

tl::expected<std::string, crypto::InternalError> seal_text(const crypto::Key& key, std::string_view plaintext) {
  const auto sealed = crypto::encrypt_aes256_gcm(key, bytes_of(plaintext));
  if (!sealed) return tl::unexpected(sealed.error());
  // The nonce comes first and then a single '.', the order open_encrypted_text expects. Base64
  // output contains no '.', so this point is the only one and either Split reads it.
  std::string out = crypto::base64_encode(sealed->nonce);
  out.push_back('.');
  out += crypto::base64_encode(sealed->ciphertext);
  return out;
}

}  // namespace zandrelo::storage
