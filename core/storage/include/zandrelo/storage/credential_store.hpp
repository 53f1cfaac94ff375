// zandrelo/storage/credential_store.hpp — where the local key is kept first.
//
// An entry is named by a service and a user; its secret is a text. The
// local key uses service "zandrelo", user "local-encryption-key"
// (local_key.hpp). On Linux the store is the Secret Service
// (secret_service_store.hpp); tests use fakes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace zandrelo::storage {

// The store could not serve: why, in words fit for a diagnostic (never the
// secret).
struct CredentialStoreFailure {
  std::string cause;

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
