// A package is made the way the application reads it, and then read back
// through the application's own check: a package this tool hands out is one
// the application accepts under the signer's public key.
#include <utility>
#include <vector>

#include "error_texts.hpp"
#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/compiled.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/json/value.hpp"
#include "zandrelo/records/json_fields.hpp"
#include "zandrelo/sign/sign.hpp"
#include "zandrelo/utf8/utf8.hpp"

namespace zandrelo::sign {
namespace {

tl::unexpected<SignError> fail(SignError::Kind kind, std::string detail = {}) {
  return tl::unexpected(SignError{kind, std::move(detail)});
}

// The manifest with its fingerprint put in (replacing any given).
tl::expected<records::ManifestPacchetto, SignError> manifest_with(std::string_view json, std::string fingerprint) {
  auto value = json::parse_value(json);
  if (!value) return fail(SignError::Kind::ManifestInvalid, value.error().text());
  if (!value->is_object()) return fail(SignError::Kind::ManifestInvalid, std::string(kManifestNotObjectText));
  std::vector<json::Member> members;
  for (const auto& [key, member] : value->as_object())
    if (key != "impronta_contenuto") members.push_back({key, member});
  members.push_back({"impronta_contenuto", json::Value::string(std::move(fingerprint))});
  auto manifest = records::record_from_value<records::ManifestPacchetto>(json::Value::object(json::Object(members)));
  if (!manifest) return fail(SignError::Kind::ManifestInvalid, manifest.error().text());
  return std::move(*manifest);
}

}  // namespace

tl::expected<records::PacchettoDizionario, SignError> make_package(std::string_view manifest_json, std::string content,
                                                                  const crypto::Ed25519Seed& seed) {
  if (!utf8::is_valid(content)) return fail(SignError::Kind::ContentNotUtf8);
  if (auto compiled = dictionaries::parse_dictionary_source(content); !compiled)
    return fail(SignError::Kind::ContentRefused, compiled.error().message());

  auto manifest = manifest_with(manifest_json, dictionaries::content_fingerprint(content));
  if (!manifest) return tl::unexpected(manifest.error());
  records::PacchettoDizionario package{std::move(*manifest), std::move(content), {}};

  const auto message = crypto::signing_message(crypto::SigningContext::Dictionaries,
                                               dictionaries::canonical_manifest_bytes(package));
  auto signature = crypto::ed25519_sign(seed, message);
  if (!signature) return fail(SignError::Kind::SigningFailed, signature.error().message());
  package.firma = crypto::hex_encode(*signature);

  auto public_key = crypto::ed25519_public_key(seed);
  if (!public_key) return fail(SignError::Kind::SigningFailed, public_key.error().message());
  const crypto::Ed25519PublicKey keys[] = {*public_key};
  // Checked as the oldest application it is meant for would check it: a
  // package for a later version is not this build's to refuse.
  const std::string oldest = package.manifest.app_minima;
  if (auto ok = dictionaries::verify_dictionary_package(package, keys, oldest, false); !ok)
    return fail(SignError::Kind::PackageRefused, ok.error().message());
  return package;
}

std::string package_file_text(const records::PacchettoDizionario& package) {
  std::string out;
  package.to_json(out);
  out.push_back('\n');
  return out;
}

}  // namespace zandrelo::sign
