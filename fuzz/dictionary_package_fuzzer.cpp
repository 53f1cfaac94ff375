// The package reader and verifier on arbitrary bytes. A package that reads
// is verified as found (refused: no trusted key signed it), then again with
// its fingerprint mended and signed by the fuzzer's own key, which must
// pass; its content then goes to the source reader as start-up would do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/crypto/ed25519.hpp"
#include "zandrelo/crypto/hex.hpp"
#include "zandrelo/dictionaries/dictionaries.hpp"
#include "zandrelo/dictionaries/package.hpp"
#include "zandrelo/records/dictionary_package.hpp"

namespace {

const zandrelo::crypto::Ed25519KeyPair& fuzzer_key() {
  static const zandrelo::crypto::Ed25519KeyPair pair = [] {
    auto made = zandrelo::crypto::ed25519_keypair();
    if (!made) std::abort();
    return *made;
  }();
  return pair;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrelo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto package = records::PacchettoDizionario::from_json_text(text);
  if (!package) return 0;
  if (auto as_found = dictionaries::verify_dictionary_package(*package, dictionaries::TRUSTED_PACKAGE_KEYS,
                                                               dictionaries::APP_VERSION, false);
      !as_found) {
    (void)as_found.error().message();
  }
  (void)dictionaries::verify_dictionary_package(*package, dictionaries::TRUSTED_PACKAGE_KEYS, dictionaries::APP_VERSION,
                                                true);

  records::PacchettoDizionario mended = *package;
  mended.manifest.impronta_contenuto = dictionaries::content_fingerprint(mended.contenuto);
  mended.manifest.versione_formato = dictionaries::kPackageFormatVersion;
  mended.manifest.app_minima = "0.0.0";
  const auto message =
      crypto::signing_message(crypto::SigningContext::Dictionaries, dictionaries::canonical_manifest_bytes(mended));
  auto signature = crypto::ed25519_sign(fuzzer_key().seed, message);
  if (!signature) std::abort();
  mended.firma = crypto::hex_encode(*signature);
  const crypto::Ed25519PublicKey keys[] = {fuzzer_key().public_key};
  if (!dictionaries::verify_dictionary_package(mended, keys, dictionaries::APP_VERSION, false)) std::abort();
  (void)dictionaries::parse_dictionary_source(mended.contenuto);
  return 0;
}
