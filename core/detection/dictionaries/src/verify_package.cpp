/*
 * Checks a dictionary package in a fixed order and stops at the first failure: format version,
 * minimum app version, content fingerprint, presence of a signature, then the signature against
 * each trusted key in turn. Each refusal returns a PackageError whose kind decides which of its
 * fields message() later reads.
 */
#include <utility>

#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::dictionaries {

tl::expected<void, PackageError> verify_dictionary_package(const records::PacchettoDizionario& package,
                                                           std::span<const crypto::Ed25519PublicKey> trusted_keys,
                                                           std::string_view app_version, bool allow_unsigned) {
  const records::ManifestPacchetto& m = package.manifest;
  PackageError error;

  if (m.versione_formato != kPackageFormatVersion) {
    error.kind = PackageError::Kind::UnsupportedFormat;
    error.found_format = m.versione_formato;
    error.expected_format = kPackageFormatVersion;
    return tl::unexpected(std::move(error));
  }

  // Versions compare as parsed triples, so unparsable pieces count as zero; e.g. app 0.9.0 against
  // a minimum of 1.0.0 is refused.
  if (parse_app_version(app_version) < parse_app_version(m.app_minima)) {
    error.kind = PackageError::Kind::AppTooOld;
    error.required_version = m.app_minima;
    error.current_version = std::string(app_version);
    return tl::unexpected(std::move(error));
  }

  // Exact comparison: a fingerprint declared in upper-case digits never matches.
  if (content_fingerprint(package.contenuto) != m.impronta_contenuto) {
    error.kind = PackageError::Kind::ContentAltered;
    return tl::unexpected(std::move(error));
  }

  // A signature of only blanks counts as absent, and allow_unsigned accepts the package only here,
  // after the content check has passed.
  if (utf8::trim(package.firma).empty()) {
    if (allow_unsigned) return {};
    error.kind = PackageError::Kind::Unsigned;
    return tl::unexpected(std::move(error));
  }

  const std::vector<std::uint8_t> message = canonical_manifest_bytes(package);
  // With no key at all the refusal is a plain invalid signature.
  crypto::SignatureError last{crypto::SignatureError::Kind::InvalidSignature, {}};
  for (const crypto::Ed25519PublicKey& key : trusted_keys) {
    // The stored text, untrimmed: blanks around the digits are malformed.
    auto verified = crypto::verify_with_context(crypto::SigningContext::Dictionaries, key, message, package.firma);
    if (verified) return {};
    // Only the last key's failure is kept, so the reported reason comes from the final key tried.
    last = std::move(verified.error());
  }
  error.kind = PackageError::Kind::SignatureRejected;
  error.signature = std::move(last);
  return tl::unexpected(std::move(error));
}

}  // namespace zandrelo::dictionaries
