// zandrelo/sign/sign.hpp — making signed dictionary packages.
//
// The publisher's side of the package check: from a dictionary source and a
// manifest, a package file whose fingerprint and signature the application
// verifies. The private key is the caller's, read from wherever the caller
// keeps it; nothing here stores one.
//
//   auto seed = read_private_key(key_file_bytes);                 // PEM, hex or raw
//   auto package = make_package(manifest_json, content, *seed);   // checked, signed
//   std::string file = package_file_text(*package);               // the .pkg.json bytes
//
// make_package refuses, with the reason:
//   - a manifest that is not a ManifestPacchetto JSON object (its
//     `impronta_contenuto` may be left out: it is computed and replaces any
//     value given);
//   - a content that is not UTF-8, or that the application would not load
//     (not a dictionary source, an unknown category, a regex the dialect
//     refuses);
//   - a manifest the application would refuse (format version other than 1);
//     `app_minima` is not judged: the package may be meant for a later version;
// and it checks its own result with the application's verifier under the
// key's public half before handing it out.
//
// Key files: 32 raw bytes, 64 hex digits (white space around them allowed),
// or a PEM "PRIVATE KEY" (PKCS#8, RFC 8410, as `openssl genpkey -algorithm
// ed25519` writes it, also with the public key attached). `private_key_pem`
// writes the plain PKCS#8 form.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/records/dictionary_package.hpp"

namespace zandrelo::sign {

struct SignError {
  enum class Kind : std::uint8_t {
    KeyFormat,         // the key file is none of the accepted forms; `detail` says why
    ManifestInvalid,   // the manifest is not a manifest; `detail` is the reader's text
    ContentNotUtf8,    // the content has bytes that are not UTF-8
    ContentRefused,    // the content would not load; `detail` is the DictionaryError text
    PackageRefused,    // the application's check refuses the result; `detail` is the PackageError text
    SigningFailed,     // the signer could not run; `detail` is the crypto library's text
  };

  Kind kind = Kind::KeyFormat;
  std::string detail;

  [[nodiscard]] std::string message() const;
  bool operator==(const SignError&) const = default;
};

[[nodiscard]] tl::expected<crypto::Ed25519Seed, SignError> read_private_key(std::span<const std::uint8_t> file);

// "-----BEGIN PRIVATE KEY-----\n" base64 of the PKCS#8 form "\n-----END PRIVATE KEY-----\n".
[[nodiscard]] std::string private_key_pem(const crypto::Ed25519Seed& seed);

[[nodiscard]] tl::expected<records::PacchettoDizionario, SignError> make_package(std::string_view manifest_json,
                                                                                std::string content,
                                                                                const crypto::Ed25519Seed& seed);

// The package as compact JSON and a final line feed.
[[nodiscard]] std::string package_file_text(const records::PacchettoDizionario& package);

}  // namespace zandrelo::sign
