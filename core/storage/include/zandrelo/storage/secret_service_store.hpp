// zandrelo/storage/secret_service_store.hpp — the credential store on Linux:
// the Secret Service (GNOME Keyring, KeePassXC, ...) through libsecret.
//
// Items carry the attributes service=<service> and user=<user> (the schema
// name is not matched, so `secret-tool lookup service zandrelo user
// local-encryption-key` finds the local key), live in the default
// collection, and hold the secret as text.
//
// "Missing" is told only when it is certain: the default collection exists
// and is unlocked, and no item, locked or not, has the attributes. Anything
// else is a failure: no session bus, no Secret Service, no default
// collection, a locked one, a locked item, a secret that is not text.
// Nothing here unlocks or prompts.
//
// Every call has a time-out (a few seconds): with no session bus but a
// DISPLAY, or a service waiting on an unlock prompt, libsecret can block
// for ever. The call then runs on a worker thread that is asked to stop and
// left to finish alone; a timed-out read is a failure, and a timed-out write
// may still land later (callers look again; see local_key.hpp).
#pragma once

#include <chrono>

#include "zandrelo/storage/credential_store.hpp"

namespace zandrelo::storage {

class SecretServiceStore final : public CredentialStore {
 public:
  explicit SecretServiceStore(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  [[nodiscard]] tl::expected<std::optional<std::string>, CredentialStoreFailure> read(std::string_view service,
                                                                                    std::string_view user) override;
  [[nodiscard]] tl::expected<void, CredentialStoreFailure> write(std::string_view service, std::string_view user,
                                                                 std::string_view secret) override;

 private:
  std::chrono::milliseconds timeout_;
};

}  // namespace zandrelo::storage
