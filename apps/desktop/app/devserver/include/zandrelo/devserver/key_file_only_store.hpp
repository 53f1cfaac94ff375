// zandrelo/devserver/key_file_only_store.hpp — a credential store that never
// serves, so the development server keeps its local key in `local.key` of
// the data folder it is given and never touches the user's keyring.
#pragma once

#include "zandrelo/storage/credential_store.hpp"

namespace zandrelo::devserver {

class KeyFileOnlyStore final : public storage::CredentialStore {
 public:
  [[nodiscard]] tl::expected<std::optional<std::string>, storage::CredentialStoreFailure> read(std::string_view,
                                                                                 std::string_view) override {
    return tl::unexpected(storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::NotUsed, {}});
  }
  [[nodiscard]] tl::expected<void, storage::CredentialStoreFailure> write(std::string_view, std::string_view,
                                                            std::string_view) override {
    return tl::unexpected(storage::CredentialStoreFailure{storage::CredentialStoreFailure::Kind::NotUsed, {}});
  }
};

}  // namespace zandrelo::devserver
