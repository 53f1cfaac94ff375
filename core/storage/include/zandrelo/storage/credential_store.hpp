// zandrelo/storage/credential_store.hpp — where the local key is kept first.
//
// An entry is named by a service and a user; its secret is a text. The
// local key uses service "zandrelo", user "local-encryption-key"
// (local_key.hpp). On Linux the store is the Secret Service
// (secret_service_store.hpp); tests use fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

// The store could not serve: why, in words fit for a diagnostic (never the
// secret). `text` is the desktop library's own message where a kind takes
// one; message() gives the whole cause.
struct CredentialStoreFailure {
  enum class Kind : std::uint8_t {
    // No connection to the Secret Service: "Secret Service non raggiungibile: " + text.
    Unreachable,
    // The default collection could not be looked up: text (or
    // "nessuna raccolta predefinita" when the library gave none).
    NoDefaultCollection,
    // "raccolta predefinita bloccata": a locked collection hides its items.
    CollectionLocked,
    // The search failed: text (or "ricerca fallita").
    SearchFailed,
    // An open item whose secret did not load: "segreto non caricato".
    SecretNotLoaded,
    // "il segreto non è testo".
    SecretNotText,
    // Every item found is locked: "voce bloccata".
    ItemLocked,
    // The store refused the write: text (or "scrittura rifiutata").
    WriteRefused,
    // No worker thread: "impossibile avviare la chiamata: " + text.
    CallNotStarted,
    // "nessuna risposta dal Secret Service entro il tempo limite".
    TimedOut,
    // A store that is off by design (the development server's):
    // "portachiavi non usato dal server di sviluppo".
    NotUsed,
  };

  Kind kind = Kind::Unreachable;
  std::string text;

  [[nodiscard]] std::string message() const;

  friend bool operator==(const CredentialStoreFailure&, const CredentialStoreFailure&) = default;
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Three outcomes: the secret; nothing, when the store is working and
  // certainly holds no such entry; or a failure for everything else (no
  // store, a locked one, a time-out, a secret that is not text). Only a
  // certain "missing" may lead to a new key being stored.
  [[nodiscard]] virtual tl::expected<std::optional<std::string>, CredentialStoreFailure> read(
      std::string_view service, std::string_view user) = 0;

  // Creates the entry or replaces its secret. A failure (a time-out
  // included) does not prove that nothing was written.
  [[nodiscard]] virtual tl::expected<void, CredentialStoreFailure> write(std::string_view service,
                                                                         std::string_view user,
                                                                         std::string_view secret) = 0;
};

}  // namespace zandrelo::storage
