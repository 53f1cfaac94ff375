// zandrelo/storage/user_data_protection.hpp — the Linux per-user protection
// of `local.key`.
//
// Protected bytes are
//   "\x89ZDPU1\r\n"  (8 bytes; not UTF-8, so a protected file is never taken
//                     for a bare base64 key)
//   nonce (12 bytes) ciphertext + tag (AES-256-GCM)
// under a key derived with HKDF-SHA256 from the machine id (the first of
// /etc/machine-id and /var/lib/dbus/machine-id that holds one, white space
// around it dropped) and the numeric user id.
//
// What it does: the file is useless on another machine or to another user
// id, and any change to it is detected. What it does not do: protect against
// the same user (or root) on the same machine, who can read the machine id
// and derive the same key. It stands in for a per-user secret the platform
// does not give without a keyring; the key file is only used when the
// keyring cannot serve.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <vector>

#include "zandrelo/storage/data_protection.hpp"

namespace zandrelo::storage {

class UserDataProtection final : public DataProtection {
 public:
  // The machine id is read from the first of `machine_id_files` that holds
  // one, at each call; when none does, the call fails
  // ("identificativo della macchina non disponibile: ..." with the first
  // file's cause, or "identificativo della macchina vuoto").
  UserDataProtection(std::vector<std::filesystem::path> machine_id_files, uid_t user);
  UserDataProtection(std::filesystem::path machine_id_file, uid_t user)
      : UserDataProtection(std::vector<std::filesystem::path>{std::move(machine_id_file)}, user) {}
  // /etc/machine-id (else /var/lib/dbus/machine-id) and getuid().
  static UserDataProtection for_current_user();

  [[nodiscard]] tl::expected<std::string, DataProtectionFailure> protect(std::string_view bytes) override;
  [[nodiscard]] tl::expected<std::string, DataProtectionFailure> unprotect(std::string_view bytes) override;

 private:
  std::vector<std::filesystem::path> machine_id_files_;
  uid_t user_;
};

}  // namespace zandrelo::storage
