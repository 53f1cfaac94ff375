// zandrelo/dictionaries/package.hpp — the check a dictionary package must
// pass before its content is read.
//
// `verify_dictionary_package` runs these steps in order; the first failure
// ends it and the package is refused whole:
//   1. `versione_formato` must be 1                         else UnsupportedFormat(found, 1)
//   2. parse_app_version(app version) must not be below
//      parse_app_version(`app_minima`)                     else AppTooOld
//   3. content_fingerprint(`contenuto`) must equal
//      `impronta_contenuto` byte for byte (upper case fails) else ContentAltered
//   4. `firma` trimmed of white space must not be empty    else Unsigned, or
//      success without any signature check when `allow_unsigned`
//   5. the trusted keys in order: the first under which `firma`, untrimmed,
//      verifies canonical_manifest_bytes in the dictionaries signing context
//      ("zandrelo/dizionari/v1", then 0x00, then the message) ends the check
//      with success                                         else SignatureRejected
//      carrying the last key's SignatureError (InvalidSignature when there
//      are no keys).
// Since step 5 takes `firma` as stored, a signature with a blank or a line
// break around its 128 digits is malformed, while a blank `firma` is absent.
//
// The signed message, canonical_manifest_bytes: "{", the twelve manifest
// fields in declared order as "key":value with "," between and no white
// space (versione_formato in decimal, canale as its name, note a string or
// null, so an absent and an empty note differ), "}", one 0x00 byte, then the
// content bytes as they are. Strings escape `"` and `\`, \b \t \n \f \r, the
// other controls as \u00XX (lower-case hex), and nothing else: "/", U+007F
// and non-ASCII are their UTF-8 bytes. The signing tool builds the same
// bytes with this function.
//
// The content fingerprint is 64-bit FNV-1a (basis 0xcbf29ce484222325, prime
// 0x100000001b3) over the content bytes, as exactly 16 lower-case hex digits.
//
//   auto ok = verify_dictionary_package(*package, TRUSTED_PACKAGE_KEYS, APP_VERSION, false);
//   if (!ok) std::cerr << "dizionario RIFIUTATO (" << path << "): " << ok.error().message() << "\n";
//
// Pure: no state, no output; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/records/dictionary_package.hpp"
#include "zandrelo/version.hpp"

namespace zandrelo::dictionaries {

// The application's own version for the `app_minima` test.
inline constexpr std::string_view APP_VERSION = kAppVersion;

// The trusted package-signing public keys: the project's publisher key only.
// There is no way to add one at run time.
extern const std::array<crypto::Ed25519PublicKey, 1> TRUSTED_PACKAGE_KEYS;

// The format version this build reads.
inline constexpr std::uint32_t kPackageFormatVersion = 1;

struct PackageError {
  enum class Kind : std::uint8_t {
    UnsupportedFormat,  // found_format, expected_format
    AppTooOld,          // required_version (`app_minima` as written), current_version (as given)
    ContentAltered,     // the fingerprint differs
    SignatureRejected,  // signature: the last trusted key's refusal
    Unsigned,           // `firma` is empty or blank and unsigned packages are refused
  };

  Kind kind = Kind::Unsigned;
  std::uint32_t found_format = 0;
  std::uint32_t expected_format = 0;
  std::string required_version;
  std::string current_version;
  crypto::SignatureError signature;

  // "Formato del pacchetto non supportato: trovato 2, atteso 1", ...; for
  // SignatureRejected the SignatureError's text alone.
  [[nodiscard]] std::string message() const;

  bool operator==(const PackageError&) const = default;
};

[[nodiscard]] tl::expected<void, PackageError> verify_dictionary_package(
    const records::PacchettoDizionario& package, std::span<const crypto::Ed25519PublicKey> trusted_keys,
    std::string_view app_version, bool allow_unsigned);

// The message that the signature covers (see above). Cannot fail.
[[nodiscard]] std::vector<std::uint8_t> canonical_manifest_bytes(const records::PacchettoDizionario& package);

// 16 lower-case hex digits of FNV-1a-64 over the bytes.
[[nodiscard]] std::string content_fingerprint(std::string_view content);

struct VersionTriple {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  friend auto operator<=>(const VersionTriple&, const VersionTriple&) = default;
};

// The first three "."-separated pieces, each trimmed of white space and read
// as a decimal u32 with one optional leading "+"; a piece that is missing,
// empty, not all digits or above 2^32-1 is 0. Further pieces are ignored.
// "0.1.0" -> 0.1.0, "2" -> 2.0.0, "1.x.5" -> 1.0.5, "1.2.3.4" -> 1.2.3.
[[nodiscard]] VersionTriple parse_app_version(std::string_view text);

}  // namespace zandrelo::dictionaries
