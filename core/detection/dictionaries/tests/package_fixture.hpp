// Signed packages for tests, made with a key pair of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "zandrelo/crypto/crypto.hpp"
#include "zandrelo/dictionaries/package.hpp"

namespace zandrelo::dictionaries::testing {

inline crypto::Ed25519KeyPair new_key_pair() {
  auto pair = crypto::ed25519_keypair();
  EXPECT_TRUE(pair);
  return pair ? *pair : crypto::Ed25519KeyPair{};
}

// The signature of `message` in the dictionaries context, as hex.
inline std::string signature_hex(const crypto::Ed25519Seed& seed, std::span<const std::uint8_t> message) {
  const auto signed_bytes = crypto::signing_message(crypto::SigningContext::Dictionaries, message);
  auto signature = crypto::ed25519_sign(seed, signed_bytes);
  EXPECT_TRUE(signature);
  return signature ? crypto::hex_encode(*signature) : std::string();
}

// The package with its fingerprint set and signed over its canonical bytes.
inline records::PacchettoDizionario signed_package(records::PacchettoDizionario package,
                                                   const crypto::Ed25519Seed& seed) {
  package.manifest.impronta_contenuto = content_fingerprint(package.contenuto);
  package.firma = signature_hex(seed, canonical_manifest_bytes(package));
  return package;
}

// An unsigned package of this application's version with `content` as it is.
inline records::PacchettoDizionario unsigned_package(std::string id, std::string name, std::string sector,
                                                     std::string content) {
  records::PacchettoDizionario p;
  auto& m = p.manifest;
  m.versione_formato = 1;
  m.id = std::move(id);
  m.nome = std::move(name);
  m.versione = "1.0.0";
  m.lingua = "it";
  m.settore = std::move(sector);
  m.pubblicato_il = "2026-01-15";
  m.app_minima = "0.1.0";
  m.canale = records::DictionaryChannel::Stable;
  m.licenza = "CC-BY-4.0";
  p.contenuto = std::move(content);
  return p;
}

inline records::PacchettoDizionario sample_package() {
  return unsigned_package(
      "sanita", "Sanità", "sanitario",
      R"({"id":"sanita","name":"Sanità","version":"1.0.0","language":"it","description":"Termini clinici",)"
      R"("patterns":[{"id":"cc","label":"Cartella","category":"CartellaClinica","regex":"CC-\\d{6}","confidence":"High"}]})");
}

}  // namespace zandrelo::dictionaries::testing
